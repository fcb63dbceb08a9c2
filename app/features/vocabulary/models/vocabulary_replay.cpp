/*
 * Decides what a queued vocabulary row should do, without touching the network or any state. The
 * op picks the branch, the payload fills the action, and the caller carries it out.
 */
#include "features/vocabulary/models/vocabulary_replay.h"

#include "core/models/json_read.h"

namespace corvella {

VocabularyReplay planVocabularyReplay(const std::optional<QString> &op, const QString &noteId, const QJsonObject &payload)
{
    if (!op || *op == QLatin1String("capture")) {
        const std::optional<QString> term = jsonread::trimmedTextIfAny(payload, QStringLiteral("term"));
        // This check precedes the variant's, so a row with no term and an unreadable variant is
        // skipped and does not throw.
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
        const std::optional<QString> id = jsonread::trimmedTextIfAny(payload, QStringLiteral("id"));
        const std::optional<QString> term = jsonread::trimmedTextIfAny(payload, QStringLiteral("term"));
        if (!id || !term)
            return ReplaySkip{QStringLiteral("rename without an id or a term")};
        return ReplayRename{*id, *term};
    }
    if (*op == QLatin1String("remove") || *op == QLatin1String("delete")) {
        const std::optional<QString> id = jsonread::trimmedTextIfAny(payload, QStringLiteral("id"));
        if (!id)
            return ReplaySkip{QStringLiteral("remove without an id")};
        return ReplayRemove{*id};
    }
    // An op such as "merge" ends as a skip, not an error.
    return ReplaySkip{QStringLiteral("unknown vocabulary op \"%1\"").arg(*op)};
}

} // namespace corvella
