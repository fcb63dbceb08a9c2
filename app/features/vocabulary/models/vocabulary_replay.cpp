#include "features/vocabulary/models/vocabulary_replay.h"

namespace corvella {
namespace {

// A payload value that is text and not blank, trimmed; anything else counts as missing.
std::optional<QString> textField(const QJsonObject &payload, const QString &key)
{
    const QJsonValue value = payload.value(key);
    if (!value.isString())
        return std::nullopt;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

VocabularyReplay planVocabularyReplay(const std::optional<QString> &op, const QString &noteId, const QJsonObject &payload)
{
    if (!op || *op == QLatin1String("capture")) {
        const std::optional<QString> term = textField(payload, QStringLiteral("term"));
        if (!term)
            return ReplaySkip{QStringLiteral("capture without a term")};
        const QJsonValue variantValue = payload.value(QStringLiteral("variant"));
        std::optional<QString> variant;
        if (variantValue.isString())
            variant = variantValue.toString();
        else if (!variantValue.isNull() && !variantValue.isUndefined())
            throw VocabularyReplayError("vocabulary capture with a variant that is not text");
        return ReplayCapture{*term, variant, noteId.isEmpty() ? std::nullopt : std::optional<QString>(noteId)};
    }
    if (*op == QLatin1String("rename")) {
        const std::optional<QString> id = textField(payload, QStringLiteral("id"));
        const std::optional<QString> term = textField(payload, QStringLiteral("term"));
        if (!id || !term)
            return ReplaySkip{QStringLiteral("rename without an id or a term")};
        return ReplayRename{*id, *term};
    }
    if (*op == QLatin1String("remove") || *op == QLatin1String("delete")) {
        const std::optional<QString> id = textField(payload, QStringLiteral("id"));
        if (!id)
            return ReplaySkip{QStringLiteral("remove without an id")};
        return ReplayRemove{*id};
    }
    return ReplaySkip{QStringLiteral("unknown vocabulary op \"%1\"").arg(*op)};
}

} // namespace corvella
