#pragma once

#include "domain/dictation/models/dictation_style.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// What dictated speech comes out as: in the language it was spoken in ("ORIGINAL") or translated into a code
// of the output-language table, worded as spoken or in one of the styles. A change makes a new value.
class DictationOutput
{
    Q_GADGET
    Q_PROPERTY(QString language READ language CONSTANT)
    Q_PROPERTY(int style READ styleIndex CONSTANT)
    Q_PROPERTY(bool translates READ translates CONSTANT)

public:
    DictationOutput() = default;
    DictationOutput(QString language, DictationStyle style);

    const QString &language() const { return m_language; }
    DictationStyle style() const { return m_style; }
    int styleIndex() const { return int(m_style); }
    bool translates() const;
    // The language as the transcription request carries it: none for "ORIGINAL".
    std::optional<QString> wireLanguage() const;

    DictationOutput withLanguage(QString language) const { return {std::move(language), m_style}; }
    DictationOutput withStyle(DictationStyle style) const { return {m_language, style}; }

    bool operator==(const DictationOutput &) const = default;

private:
    QString m_language = QStringLiteral("ORIGINAL");
    DictationStyle m_style = DictationStyle::asSpoken;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::DictationOutput)
