/*
 * Replays stored speaker renames: each operation is read back into a note id and a rename list,
 * then sent to a backend function. The request body comes from the shared payload builder, so its
 * keys are the ones read here. A file-level constant hands over the registering function while
 * statics are initialized.
 */
#include "domain/who_spoke/speaker_rename_outbox.h"

#include "backend_client/backend_client.h"

namespace corvella {

namespace {

QCoro::Task<OutboxReplayResult> replaySpeakerRename(OutboxReplayContext context, OutboxOp op)
{
    const QString noteId = op.payload.value(QStringLiteral("noteId")).toString();
    const QJsonValue renames = op.payload.value(QStringLiteral("renames"));
    // Checked before any request goes out. Only the type of the renames is tested, so an empty
    // array passes.
    if (noteId.isEmpty() || !renames.isArray())
        throw OutboxOpError("a speaker rename without its note or renames");
    FunctionInvokeOptions options;
    options.body = QJsonValue(speakerRenamePayload(noteId, renames.toArray()));
    // An error from the call leaves this coroutine, so the result below is reached only when the
    // call completed.
    co_await context.client->functions().invoke(QStringLiteral("apply-speaker-rename"), options);
    co_return OutboxReplayResult{};
}

const OutboxReplayerRegistration speakerRenameRegistration(registerSpeakerRenameOutboxReplayers);

} // namespace

QJsonObject speakerRenamePayload(const QString &noteId, const QJsonArray &renames)
{
    return QJsonObject{{QStringLiteral("noteId"), noteId}, {QStringLiteral("renames"), renames}};
}

void registerSpeakerRenameOutboxReplayers(OutboxReplayers &replayers)
{
    replayers.add(kSpeakerRenameOutboxEntity, OutboxReplayer{replaySpeakerRename, {}});
}

} // namespace corvella
