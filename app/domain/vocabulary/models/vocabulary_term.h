#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvella {

// A row that cannot be a saved term: it has no text id.
class VocabularyTermError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One row of the table "vocabulary": a spelling transcription should get right, with the other spellings
// it was heard as.
struct VocabularyTerm
{
    QString id;
    QString term;
    QStringList variants;
    QString status = QStringLiteral("learning");
    // "manual" for a term the user typed, "fix" for one learned from a correction.
    QString source = QStringLiteral("fix");
    int seenCount = 1;
    std::optional<QString> userId;
    std::optional<QString> noteId;
    std::optional<QString> lastSeenAt;
    std::optional<QString> cleanedAt;
    std::optional<QJsonObject> cleanMeta;

    // Missing or null columns take the defaults above; throws VocabularyTermError without a text id.
    static VocabularyTerm fromJson(const QJsonObject &row);
    // All eleven columns in table order, nulls included: the form kept in the cache, read back unchanged.
    QJsonObject toJson() const;

    bool isManual() const { return source == QLatin1String("manual"); }
    QStringList shownVariants() const;
    bool looksTooCommon() const;

    bool operator==(const VocabularyTerm &) const = default;
};

} // namespace corvella
