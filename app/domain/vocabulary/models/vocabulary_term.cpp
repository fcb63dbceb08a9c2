/*
 * Converts a vocabulary row between JSON and VocabularyTerm. Reading is lenient: apart from the
 * id, a column of the wrong type falls back to a default, an empty value or none instead of
 * failing the row. Writing turns absent optionals into JSON null, which reading turns back into
 * none. The two display helpers pass the term's own fields to the free functions of the rules
 * header.
 */
#include "vocabulary_term.h"

#include "domain/vocabulary/models/vocabulary_term_rules.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvella {

namespace {

// The text form of any JSON value, as a variant stored as a number still reads as a spelling.
QString vocabularyTextForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // QString::number keeps six significant digits by default, so 42 reads as "42" but 1234567 as
    // "1.23457e+06".
    case QJsonValue::Double: return QString::number(value.toDouble());
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default: return QStringLiteral("null");
    }
}

// Gives none for a missing key, a null and a value that is not text alike; callers cannot tell
// these apart.
std::optional<QString> vocabularyOptionalText(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QJsonValue vocabularyJsonOf(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

VocabularyTerm VocabularyTerm::fromJson(const QJsonObject &row)
{
    const QJsonValue id = row.value(QStringLiteral("id"));
    if (!id.isString())
        throw VocabularyTermError("vocabulary row without a text id");
    VocabularyTerm term;
    term.id = id.toString();
    // toString() gives an empty string when the column is missing or not text, so such a row still
    // loads, with an empty term.
    term.term = row.value(QStringLiteral("term")).toString();
    // toArray() is empty for a missing or non-array value, and the loop then adds nothing.
    for (const QJsonValue &variant : row.value(QStringLiteral("variants")).toArray())
        term.variants.append(vocabularyTextForm(variant));
    // Assigned only when there is text, so a null column leaves the "learning" set by the struct;
    // source below keeps its "fix" in the same way.
    if (const auto status = vocabularyOptionalText(row, "status"))
        term.status = *status;
    if (const auto source = vocabularyOptionalText(row, "source"))
        term.source = *source;
    const QJsonValue seen = row.value(QStringLiteral("seen_count"));
    // The conversion to int cuts off a fraction, so 3.7 is read as 3.
    if (seen.isDouble())
        term.seenCount = int(seen.toDouble());
    term.userId = vocabularyOptionalText(row, "user_id");
    term.noteId = vocabularyOptionalText(row, "note_id");
    term.lastSeenAt = vocabularyOptionalText(row, "last_seen_at");
    term.cleanedAt = vocabularyOptionalText(row, "cleaned_at");
    const QJsonValue meta = row.value(QStringLiteral("clean_meta"));
    if (meta.isObject())
        term.cleanMeta = meta.toObject();
    return term;
}

QJsonObject VocabularyTerm::toJson() const
{
    // QJsonObject keeps its keys sorted; the order of the table is kept where the row is written out as
    // text (the cache entry keeps the object as JSON, so readers never depend on key order).
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("term"), term},
        {QStringLiteral("variants"), QJsonArray::fromStringList(variants)},
        {QStringLiteral("status"), status},
        {QStringLiteral("source"), source},
        {QStringLiteral("seen_count"), seenCount},
        {QStringLiteral("user_id"), vocabularyJsonOf(userId)},
        {QStringLiteral("note_id"), vocabularyJsonOf(noteId)},
        {QStringLiteral("last_seen_at"), vocabularyJsonOf(lastSeenAt)},
        {QStringLiteral("cleaned_at"), vocabularyJsonOf(cleanedAt)},
        {QStringLiteral("clean_meta"), cleanMeta ? QJsonValue(*cleanMeta) : QJsonValue(QJsonValue::Null)},
    };
}

// The namespace must be spelled out: inside the class the plain name finds this member, which
// takes no arguments and hides the free function. The same goes for looksTooCommon() below.
QStringList VocabularyTerm::shownVariants() const { return corvella::shownVariants(term, variants); }

bool VocabularyTerm::looksTooCommon() const { return corvella::looksTooCommon(term); }

} // namespace corvella
