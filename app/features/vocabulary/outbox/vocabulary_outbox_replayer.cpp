/*
 * Carries queued vocabulary changes to the backend. A row is first turned into a plan, and the
 * plan's type then selects one procedure call, one table update, one delete or just a log line.
 * Nothing is caught here, so an exception from planning or from the client reaches whoever awaits
 * the replay.
 */
#include "features/vocabulary/outbox/vocabulary_outbox_replayer.h"

#include "backend_client/backend_client.h"
#include "features/vocabulary/models/vocabulary_replay.h"
#include "logging/log.h"

#include <QDateTime>

namespace corvella {
namespace {

QCoro::Task<OutboxReplayResult> replayVocabulary(OutboxReplayContext context, OutboxOp op)
{
    // An empty op must become none, which the planner reads as a capture; passed on as "" it would
    // be skipped as unknown.
    const std::optional<QString> queuedOp = op.op.isEmpty() ? std::nullopt : std::optional<QString>(op.op);
    const VocabularyReplay plan = planVocabularyReplay(queuedOp, op.noteId, op.payload);
    const QString table = QStringLiteral("vocabulary");
    if (const auto *capture = std::get_if<ReplayCapture>(&plan)) {
        // An absent variant or note is sent as an explicit null, so the call has the same four
        // parameters each time.
        const QJsonObject params{
            {QStringLiteral("p_term"), capture->term},
            {QStringLiteral("p_variant"), capture->variant ? QJsonValue(*capture->variant) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("p_note_id"), capture->noteId ? QJsonValue(*capture->noteId) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("p_source"), QStringLiteral("fix")},
        };
        co_await context.client->rpc(QStringLiteral("capture_vocabulary_term"), params).execute();
    } else if (const auto *rename = std::get_if<ReplayRename>(&plan)) {
        // The time is that of the replay, not of the moment the change was queued.
        const QJsonObject values{
            {QStringLiteral("term"), rename->term},
            {QStringLiteral("cleaned_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
            {QStringLiteral("clean_meta"), QJsonObject{{QStringLiteral("method"), QStringLiteral("user_edit")}}},
        };
        // The id filter confines the update to one term; the delete below depends on it in the
        // same way.
        co_await context.client->from(table).update(values).eq(QStringLiteral("id"), rename->id).execute();
    } else if (const auto *remove = std::get_if<ReplayRemove>(&plan)) {
        co_await context.client->from(table).remove().eq(QStringLiteral("id"), remove->id).execute();
    } else if (const auto *skip = std::get_if<ReplaySkip>(&plan)) {
        logLine(kOutboxLogTag, QStringLiteral("vocabulary op skipped: ") + skip->reason);
    }
    // A skipped row returns the same default result as one that was sent.
    co_return OutboxReplayResult{};
}

// Constructed during static initialization, which hands over the registering function without a
// call from elsewhere in this code.
const OutboxReplayerRegistration registration(registerVocabularyOutboxReplayers);

} // namespace

void registerVocabularyOutboxReplayers(OutboxReplayers &replayers)
{
    replayers.add(kVocabularyOutboxEntity, OutboxReplayer{replayVocabulary, {}});
}

} // namespace corvella
