#pragma once

// The output language the re-summarize sheet returns: "ORIGINAL" (keep the note's language) or one language
// to translate into, with the translate target remembered while "Keep original" is selected.

#include <QString>

#include <optional>

namespace corvella {

class SummaryLengthChoice
{
public:
    explicit SummaryLengthChoice(const QString &startingLanguage);

    // The language the card starts the sheet on. From "Translate" on an untranslated summary: English when the
    // summary holds Burmese letters, else Burmese; otherwise the summary's own language, or "ORIGINAL".
    static QString startingLanguage(bool translate, const std::optional<QString> &summaryLanguage,
                                    const std::optional<QString> &summaryText);

    const QString &selected() const { return m_selected; }
    const QString &translateTarget() const { return m_target; }
    bool isTranslating() const;

    void keepOriginal();
    // A tap on the translate segment: selects the target; answers true when it was already selected, so the
    // picker opens instead.
    bool tapTranslate();
    // The picker's answer: "ORIGINAL" keeps the target for later.
    void picked(const QString &code);

private:
    QString m_selected;
    QString m_target;
};

} // namespace corvella
