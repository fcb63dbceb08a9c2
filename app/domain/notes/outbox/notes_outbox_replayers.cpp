/*
 * Replays queued note changes against the notes table and brings the local cache in line with the
 * rows that come back. replayNote handles whole rows and passes an update to replayNoteUpdate,
 * which tests for a conflict through updated_at and lets settleNoteConflict choose the outcome.
 * replayNoteItem reads the row first and carries out the plan from planNoteItemReplay. A result
 * holding updated_at reports a change that landed, and rebaseNoteUpdate puts such a stamp into a
 * later update of the same note.
 */
#include "domain/notes/outbox/notes_outbox_replayers.h"

#include "backend_client/backend_client.h"
#include "core/l10n/app_localizations.h"
#include "domain/notes/outbox/note_conflicts.h"
#include "domain/notes/outbox/note_item_replay.h"
#include "logging/log.h"

#include <QJsonArray>

namespace corvella {
namespace {

std::optional<QString> textOf(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Arguments are taken by value because a coroutine can resume after its caller's objects are gone.
// With notesToCache set, the row is just collected there and the cache isn't touched; without it,
// the row is upserted at once as a one-element array.
QCoro::Task<> cacheRow(OutboxReplayContext context, QJsonObject row)
{
    if (context.notesToCache) {
        context.notesToCache->append(row);
        co_return;
    }
    QJsonArray rows;
    rows.append(row);
    co_await context.cache->upsertNotes(rows);
}

std::optional<QJsonObject> rowOf(const PostgrestResponse &response)
{
    return response.data.isObject() ? std::optional<QJsonObject>(response.data.toObject()) : std::nullopt;
}

QCoro::Task<OutboxReplayResult> replayNoteUpdate(OutboxReplayContext context, OutboxOp op)
{
    QJsonObject columns;
    std::optional<QString> base;
    const QJsonValue queuedColumns = op.payload.value(QStringLiteral("columns"));
    // A payload comes in two shapes: columns wrapped beside their base, or the bare columns
    // themselves, which leave base empty. A wrapped value that isn't an object is refused, since
    // it can't serve as a set of columns.
    if (op.payload.contains(QStringLiteral("columns"))) {
        if (!queuedColumns.isObject())
            throw OutboxOpError("note update whose columns are not an object");
        columns = queuedColumns.toObject();
        base = textOf(op.payload.value(QStringLiteral("base")));
    } else {
        columns = op.payload;
    }

    // The filter on updated_at makes the check and the write one request: if the row changed after
    // base, nothing matches and no row comes back. Without a base the update goes by id alone, so
    // a conflict is considered only when that returned no row either.
    PostgrestQuery update = context.client->from(QStringLiteral("notes")).update(columns).eq(QStringLiteral("id"), op.noteId);
    if (base)
        update.eq(QStringLiteral("updated_at"), *base);
    const PostgrestResponse updated = co_await update.select().maybeSingle().execute();
    if (const std::optional<QJsonObject> row = rowOf(updated)) {
        co_await cacheRow(context, *row);
        co_return OutboxReplayResult{textOf(row->value(QStringLiteral("updated_at")))};
    }

    const PostgrestResponse current =
        co_await context.client->from(QStringLiteral("notes")).select().eq(QStringLiteral("id"), op.noteId).maybeSingle().execute();
    const std::optional<QJsonObject> server = rowOf(current);
    if (!server) {
        // Deleted on the server: the queued change has nothing left to apply to.
        co_await context.cache->deleteNote(op.noteId);
        co_return OutboxReplayResult{};
    }

    // The server's row is cached before the conflict is settled, so the cache gets it whichever
    // way the switch goes; a branch that writes then caches the row it receives.
    co_await cacheRow(context, *server);
    switch (settleNoteConflict(*server, columns)) {
    case NoteConflictOutcome::alreadyApplied:
        // The stamp is returned as if this replay had written the row, so later updates can be
        // based on it. The other outcomes return none.
        co_return OutboxReplayResult{textOf(server->value(QStringLiteral("updated_at")))};
    case NoteConflictOutcome::keepBoth: {
        // The copy's id is repeatable, so the upsert on id rewrites the same copy if this change
        // is replayed again.
        const QJsonObject copy =
            conflictCopyRow(op.noteId, base, *server, columns, l10nText(QStringLiteral(" (offline copy)"), QStringLiteral(" (အော့ဖ်လိုင်း မိတ္တူ)")));
        const PostgrestResponse stored =
            co_await context.client->from(QStringLiteral("notes")).upsert(copy, QStringLiteral("id")).select().single().execute();
        if (const std::optional<QJsonObject> row = rowOf(stored))
            co_await cacheRow(context, *row);
        logLine(kOutboxLogTag, QStringLiteral("note conflict %1 — kept both").arg(op.noteId));
        co_return OutboxReplayResult{};
    }
    case NoteConflictOutcome::keepFiling: {
        QJsonObject filing;
        // Only folder_id goes out, and without the updated_at filter, so the filing lands on the
        // changed row while its other columns aren't sent.
        filing.insert(QStringLiteral("folder_id"), columns.value(QStringLiteral("folder_id")));
        const PostgrestResponse filed = co_await context.client->from(QStringLiteral("notes"))
                                            .update(filing)
                                            .eq(QStringLiteral("id"), op.noteId)
                                            .select()
                                            .maybeSingle()
                                            .execute();
        if (const std::optional<QJsonObject> row = rowOf(filed))
            co_await cacheRow(context, *row);
        logLine(kOutboxLogTag, QStringLiteral("note conflict %1 — kept the filing").arg(op.noteId));
        co_return OutboxReplayResult{};
    }
    case NoteConflictOutcome::serverWins:
        logLine(kOutboxLogTag, QStringLiteral("note conflict %1 — server wins (metadata)").arg(op.noteId));
        co_return OutboxReplayResult{};
    }
    co_return OutboxReplayResult{};
}

QCoro::Task<OutboxReplayResult> replayNote(OutboxReplayContext context, OutboxOp op)
{
    if (op.op == QLatin1String("upsert")) {
        // An upsert goes by id with no check of updated_at, so it doesn't enter the conflict path.
        const PostgrestResponse stored =
            co_await context.client->from(QStringLiteral("notes")).upsert(op.payload, QStringLiteral("id")).select().single().execute();
        const std::optional<QJsonObject> row = rowOf(stored);
        if (!row)
            co_return OutboxReplayResult{};
        co_await cacheRow(context, *row);
        co_return OutboxReplayResult{textOf(row->value(QStringLiteral("updated_at")))};
    }
    if (op.op == QLatin1String("update")) {
        OutboxReplayResult result = co_await replayNoteUpdate(context, op);
        co_return result;
    }
    if (op.op == QLatin1String("delete")) {
        // The cached row is removed after the server request, so an exception from that request
        // leaves it in place.
        co_await context.client->from(QStringLiteral("notes")).remove().eq(QStringLiteral("id"), op.noteId).execute();
        co_await context.cache->deleteNote(op.noteId);
    }
    co_return OutboxReplayResult{};
}

QCoro::Task<OutboxReplayResult> replayNoteItem(OutboxReplayContext context, OutboxOp op)
{
    const PostgrestResponse current = co_await context.client->from(QStringLiteral("notes"))
                                          .select(QStringLiteral("extractions,summary"))
                                          .eq(QStringLiteral("id"), op.noteId)
                                          .maybeSingle()
                                          .execute();
    const std::optional<QJsonObject> server = rowOf(current);
    if (!server)
        co_return OutboxReplayResult{};

    const NoteItemReplay plan = planNoteItemReplay(*server, op.payload);
    if (const auto *write = std::get_if<ReplayWrite>(&plan)) {
        const PostgrestResponse updated = co_await context.client->from(QStringLiteral("notes"))
                                              .update(write->columns)
                                              .eq(QStringLiteral("id"), op.noteId)
                                              .select()
                                              .maybeSingle()
                                              .execute();
        if (const std::optional<QJsonObject> row = rowOf(updated)) {
            co_await cacheRow(context, *row);
            co_return OutboxReplayResult{textOf(row->value(QStringLiteral("updated_at")))};
        }
    } else if (const auto *notice = std::get_if<ReplayKeepAsNotice>(&plan)) {
        logLine(kOutboxLogTag, QStringLiteral("item patch %1 — target gone (regenerated)").arg(op.noteId));
        // The log line is written either way, but the text is recorded only when there is a user
        // id to file it under.
        if (!context.userId.isEmpty())
            co_await context.cache->droppedEdits().record(op.noteId, notice->section, notice->text, context.userId);
    }
    co_return OutboxReplayResult{};
}

// A later update of the same note was made on top of the change that just landed: its base moves to the row
// the server now holds, so that it replays as an edit of that row rather than as a conflict with it.
bool rebaseNoteUpdate(OutboxOp &later, const QString &target, const QString &updatedAt)
{
    // Say two updates were queued on stamp T1 and the first lands as T2: the second's base becomes
    // T2, so its filter can match. An update without a string base is left alone, as it runs
    // without that filter.
    if (later.op != QLatin1String("update") || later.noteId != target || !later.payload.value(QStringLiteral("columns")).isObject()
        || !later.payload.value(QStringLiteral("base")).isString())
        return false;
    later.payload.insert(QStringLiteral("base"), updatedAt);
    return true;
}

const OutboxReplayerRegistration registration(registerNotesOutboxReplayers);

} // namespace

void registerNotesOutboxReplayers(OutboxReplayers &replayers)
{
    const OutboxReplayer notes{replayNote, rebaseNoteUpdate};
    replayers.add(kNoteOutboxEntity, notes);
    replayers.add(kMemoOutboxEntity, notes);
    replayers.setFallback(notes);
    // Note items get no rebase function: the base in their payload is a summary text, and a stamp
    // put there would upset the comparison in planNoteItemReplay.
    replayers.add(kNoteItemOutboxEntity, OutboxReplayer{replayNoteItem, {}});
}

} // namespace corvella
