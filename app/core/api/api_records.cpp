/*
 * Turns JSON replies into typed records and refuses those whose values have the wrong type. The
 * fromJson functions pass their keys to the replyread readers, which look up the value, check its
 * JSON type and throw ReplyTypeError through wrongType on a mismatch. For a missing key or null
 * the optional readers give nullopt, which a record either keeps or replaces with an empty text,
 * an empty object or zero. The readers do not convert between types, so the text "5" is not
 * accepted as a number.
 */
#include "core/api/api_records.h"

#include <cmath>
#include <limits>

namespace corvella {

ReplyTypeError::ReplyTypeError(const QString &what)
    : std::runtime_error(what.toStdString())
{
}

// The base class is initialised before the members, so the message is formatted from code before
// code is moved into m_code. Code "failed" with status 500 gives "TranslateException(failed,
// 500)".
TranslateException::TranslateException(QString code, int status)
    : std::runtime_error(QStringLiteral("TranslateException(%1, %2)").arg(code).arg(status).toStdString())
    , m_code(std::move(code))
    , m_status(status)
{
}

// Relies on the same order as TranslateException: the message must be built before code is moved
// from.
StudySetException::StudySetException(QString code, int status)
    : std::runtime_error(QStringLiteral("StudySetException(%1, %2)").arg(code).arg(status).toStdString())
    , m_code(std::move(code))
    , m_status(status)
{
}

namespace replyread {

namespace {

// Being noreturn, it lets the readers go straight on to the conversion after their type check. The
// message names the key and the expected type, but not the value received.
[[noreturn]] void wrongType(const QString &key, const char *expected)
{
    throw ReplyTypeError(QStringLiteral("Reply value \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

bool absent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

} // namespace

// JSON numbers arrive as doubles, so 3.0 counts as an integer and 3.5 does not. The bound keeps
// the later cast to int defined: 2147483647 passes, 2147483648 is refused, and so is -2147483648,
// because the limit is applied to the absolute value.
bool isInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::trunc(number) == number
        && std::abs(number) <= double(std::numeric_limits<int>::max());
}

QString requiredText(const QJsonObject &json, const QString &key)
{
    // A missing key yields an undefined value, which is not a string, so it throws just as null
    // does. An empty string is accepted.
    const QJsonValue value = json.value(key);
    if (!value.isString())
        wrongType(key, "text");
    return value.toString();
}

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    if (!value.isString())
        wrongType(key, "text");
    return value.toString();
}

std::optional<int> optionalInt(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    // The range check has to come before the cast below; a number too large for int throws here
    // instead of being cut down.
    if (!isInteger(value))
        wrongType(key, "an integer");
    return int(value.toDouble());
}

std::optional<double> optionalNumber(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    if (!value.isDouble())
        wrongType(key, "a number");
    return value.toDouble();
}

std::optional<bool> optionalBool(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    if (!value.isBool())
        wrongType(key, "true or false");
    return value.toBool();
}

std::optional<QJsonObject> optionalObject(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    if (!value.isObject())
        wrongType(key, "an object");
    return value.toObject();
}

QJsonArray requiredList(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isArray())
        wrongType(key, "a list");
    return value.toArray();
}

} // namespace replyread

using namespace replyread;

RefineResult RefineResult::fromJson(const QJsonObject &json)
{
    RefineResult result;
    result.text = optionalText(json, QStringLiteral("text")).value_or(QString());
    result.title = optionalText(json, QStringLiteral("title")).value_or(QString());
    result.styleId = optionalText(json, QStringLiteral("styleId"));
    // The second spelling is tried only when the first is missing or null. An empty "styleId"
    // counts as present, and one of the wrong type throws before "style_id" is looked at.
    if (!result.styleId)
        result.styleId = optionalText(json, QStringLiteral("style_id"));
    result.styleName = optionalText(json, QStringLiteral("styleName"));
    if (!result.styleName)
        result.styleName = optionalText(json, QStringLiteral("style_name"));
    return result;
}

SearchResult SearchResult::fromJson(const QJsonObject &json)
{
    SearchResult result;
    // The only key a hit must have; without it the whole hit is refused, while the others may be
    // absent.
    result.id = requiredText(json, QStringLiteral("id"));
    result.title = optionalText(json, QStringLiteral("title")).value_or(QString());
    result.originalText = optionalText(json, QStringLiteral("original_text")).value_or(QString());
    result.refinedText = optionalText(json, QStringLiteral("refined_text")).value_or(QString());
    result.summary = optionalText(json, QStringLiteral("summary"));
    result.similarity = optionalNumber(json, QStringLiteral("similarity")).value_or(0);
    result.matchType = optionalText(json, QStringLiteral("match_type"));
    return result;
}

ImagePageOutcome ImagePageOutcome::fromJson(const QJsonObject &json)
{
    ImagePageOutcome outcome;
    outcome.index = optionalInt(json, QStringLiteral("index"));
    outcome.ok = optionalBool(json, QStringLiteral("ok"));
    outcome.chars = optionalInt(json, QStringLiteral("chars"));
    outcome.reason = optionalText(json, QStringLiteral("reason"));
    outcome.rotated = optionalBool(json, QStringLiteral("rotated"));
    return outcome;
}

ImageBatchResult ImageBatchResult::fromJson(const QJsonObject &json)
{
    // Read for their types only: a reply that breaks them is refused as a whole.
    optionalText(json, QStringLiteral("scanId"));
    // Read as a plain number, so 2.5 passes here, whereas "pagesFailed" below must be an integer.
    optionalNumber(json, QStringLiteral("pagesRead"));
    const QJsonValue pages = json.value(QStringLiteral("pages"));
    // requiredList throws on a missing key or null, so this check is what makes the list optional.
    // Any other value that is not a list still throws.
    if (!pages.isUndefined() && !pages.isNull()) {
        for (const QJsonValue &page : requiredList(json, QStringLiteral("pages"))) {
            // Entries that are not objects are skipped without an error; an object with a wrongly
            // typed field makes the whole batch throw.
            if (page.isObject())
                ImagePageOutcome::fromJson(page.toObject());
        }
    }
    ImageBatchResult result;
    result.text = optionalText(json, QStringLiteral("text")).value_or(QString());
    result.pagesFailed = optionalInt(json, QStringLiteral("pagesFailed")).value_or(0);
    return result;
}

DocumentImportResult DocumentImportResult::fromJson(const QJsonObject &json)
{
    optionalText(json, QStringLiteral("kind"));
    DocumentImportResult result;
    result.noteId = requiredText(json, QStringLiteral("noteId"));
    result.note = optionalObject(json, QStringLiteral("note")).value_or(QJsonObject());
    result.pages = optionalInt(json, QStringLiteral("pages"));
    result.totalPages = optionalInt(json, QStringLiteral("totalPages"));
    // Compared directly instead of through optionalBool, so this flag cannot make the import fail:
    // a missing key, null, 1 or the text "true" all give false.
    result.truncated = json.value(QStringLiteral("truncated")) == QJsonValue(true);
    return result;
}

YouTubeImportResult YouTubeImportResult::fromJson(const QJsonObject &json)
{
    YouTubeImportResult result;
    result.noteId = requiredText(json, QStringLiteral("noteId"));
    result.note = optionalObject(json, QStringLiteral("note")).value_or(QJsonObject());
    return result;
}

GenerateDocumentResult GenerateDocumentResult::fromJson(const QJsonObject &json)
{
    // The values are checked and then dropped, since the result has no fields. A missing session
    // id throws; the four texts below may be absent but must be text when present.
    requiredText(json, QStringLiteral("sessionId"));
    for (const char *key : {"content", "styleName", "styleId", "actionKey"})
        optionalText(json, QLatin1String(key));
    return {};
}

} // namespace corvella
