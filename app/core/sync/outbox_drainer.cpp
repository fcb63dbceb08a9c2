#include "core/sync/outbox_drainer.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/sync/note_item_replay.h"
#include "features/vocabulary/models/vocabulary_replay.h"
#include "logging/log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QUuid>

#include <stdexcept>

namespace corvella {
namespace {

const QString kTag = QStringLiteral("Outbox");

// The columns whose change is the user's content: a conflict on them keeps both versions.
const QStringList &contentColumns()
{
    static const QStringList columns{QStringLiteral("original_text"), QStringLiteral("refined_text"), QStringLiteral("title"),
                                     QStringLiteral("summary"),       QStringLiteral("extractions"),  QStringLiteral("outline")};
    return columns;
}

// A queued row whose payload does not have the shape its entity and op need.
class MalformedOpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

bool isNoteEntity(const QString &entity)
{
    return entity != QLatin1String("note_item") && entity != QLatin1String("vocabulary") && entity != QLatin1String("task")
           && entity != QLatin1String("folder");
}

// Whether a server value and a queued value of one column are the same: the server may write times and
// ids in its own canonical form.
bool sameColumnValue(const QJsonValue &server, const QJsonValue &queued)
{
    if (server == queued)
        return true;
    if (!server.isString() || !queued.isString())
        return false;
    const QString a = server.toString();
    const QString b = queued.toString();
    const QUuid uuidA = QUuid::fromString(a);
    if (!uuidA.isNull() && uuidA == QUuid::fromString(b))
        return true;
    const QDateTime timeA = QDateTime::fromString(a, Qt::ISODateWithMs);
    const QDateTime timeB = QDateTime::fromString(b, Qt::ISODateWithMs);
    return timeA.isValid() && timeB.isValid() && timeA == timeB;
}

QString textOr(const QJsonValue &first, const QJsonValue &second)
{
    if (first.isString())
        return first.toString();
    if (second.isString())
        return second.toString();
    return {};
}

std::optional<QString> textOf(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Where the replay runs: copied into every step, so that no step reaches back into the drainer.
struct ReplayContext
{
    BackendClient *client = nullptr;
    LocalCacheDb *cache = nullptr;
    QString userId;
};

struct ReplayResult
{
    // The note's updated_at after a write that applied the queued change; later queued updates of the same
    // note were made on top of it.
    std::optional<QString> noteUpdatedAt;
};

QCoro::Task<> cacheRow(ReplayContext context, QJsonObject row)
{
    QJsonArray rows;
    rows.append(row);
    co_await context.cache->upsertNotes(rows);
}

std::optional<QJsonObject> rowOf(const PostgrestResponse &response)
{
    return response.data.isObject() ? std::optional<QJsonObject>(response.data.toObject()) : std::nullopt;
}

QCoro::Task<ReplayResult> replayNoteUpdate(ReplayContext context, OutboxOp op)
{
    QJsonObject columns;
    std::optional<QString> base;
    const QJsonValue queuedColumns = op.payload.value(QStringLiteral("columns"));
    if (op.payload.contains(QStringLiteral("columns"))) {
        if (!queuedColumns.isObject())
            throw MalformedOpError("note update whose columns are not an object");
        columns = queuedColumns.toObject();
        base = textOf(op.payload.value(QStringLiteral("base")));
    } else {
        columns = op.payload;
    }

    PostgrestQuery update = context.client->from(QStringLiteral("notes")).update(columns).eq(QStringLiteral("id"), op.noteId);
    if (base)
        update.eq(QStringLiteral("updated_at"), *base);
    const PostgrestResponse updated = co_await update.select().maybeSingle().execute();
    if (const std::optional<QJsonObject> row = rowOf(updated)) {
        co_await cacheRow(context, *row);
        co_return ReplayResult{textOf(row->value(QStringLiteral("updated_at")))};
    }

    const PostgrestResponse current =
        co_await context.client->from(QStringLiteral("notes")).select().eq(QStringLiteral("id"), op.noteId).maybeSingle().execute();
    const std::optional<QJsonObject> server = rowOf(current);
    if (!server) {
        // Deleted on the server: the queued change has nothing left to apply to.
        co_await context.cache->deleteNote(op.noteId);
        co_return ReplayResult{};
    }

    co_await cacheRow(context, *server);
    switch (settleNoteConflict(*server, columns)) {
    case NoteConflictOutcome::alreadyApplied:
        co_return ReplayResult{textOf(server->value(QStringLiteral("updated_at")))};
    case NoteConflictOutcome::keepBoth: {
        const QJsonObject copy =
            conflictCopyRow(op.noteId, base, *server, columns, l10nText(QStringLiteral(" (offline copy)"), QStringLiteral(" (အော့ဖ်လိုင်း မိတ္တူ)")));
        const PostgrestResponse stored =
            co_await context.client->from(QStringLiteral("notes")).upsert(copy, QStringLiteral("id")).select().single().execute();
        if (const std::optional<QJsonObject> row = rowOf(stored))
            co_await cacheRow(context, *row);
        logLine(kTag, QStringLiteral("note conflict %1 — kept both").arg(op.noteId));
        co_return ReplayResult{};
    }
    case NoteConflictOutcome::keepFiling: {
        QJsonObject filing;
        filing.insert(QStringLiteral("folder_id"), columns.value(QStringLiteral("folder_id")));
        const PostgrestResponse filed = co_await context.client->from(QStringLiteral("notes"))
                                            .update(filing)
                                            .eq(QStringLiteral("id"), op.noteId)
                                            .select()
                                            .maybeSingle()
                                            .execute();
        if (const std::optional<QJsonObject> row = rowOf(filed))
            co_await cacheRow(context, *row);
        logLine(kTag, QStringLiteral("note conflict %1 — kept the filing").arg(op.noteId));
        co_return ReplayResult{};
    }
    case NoteConflictOutcome::serverWins:
        logLine(kTag, QStringLiteral("note conflict %1 — server wins (metadata)").arg(op.noteId));
        co_return ReplayResult{};
    }
    co_return ReplayResult{};
}

QCoro::Task<ReplayResult> replayNote(ReplayContext context, OutboxOp op)
{
    if (op.op == QLatin1String("upsert")) {
        const PostgrestResponse stored =
            co_await context.client->from(QStringLiteral("notes")).upsert(op.payload, QStringLiteral("id")).select().single().execute();
        const std::optional<QJsonObject> row = rowOf(stored);
        if (!row)
            co_return ReplayResult{};
        co_await cacheRow(context, *row);
        co_return ReplayResult{textOf(row->value(QStringLiteral("updated_at")))};
    }
    if (op.op == QLatin1String("update")) {
        ReplayResult result = co_await replayNoteUpdate(context, op);
        co_return result;
    }
    if (op.op == QLatin1String("delete")) {
        co_await context.client->from(QStringLiteral("notes")).remove().eq(QStringLiteral("id"), op.noteId).execute();
        co_await context.cache->deleteNote(op.noteId);
    }
    co_return ReplayResult{};
}

QCoro::Task<ReplayResult> replayNoteItem(ReplayContext context, OutboxOp op)
{
    const PostgrestResponse current = co_await context.client->from(QStringLiteral("notes"))
                                          .select(QStringLiteral("extractions,summary"))
                                          .eq(QStringLiteral("id"), op.noteId)
                                          .maybeSingle()
                                          .execute();
    const std::optional<QJsonObject> server = rowOf(current);
    if (!server)
        co_return ReplayResult{};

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
            co_return ReplayResult{textOf(row->value(QStringLiteral("updated_at")))};
        }
    } else if (const auto *notice = std::get_if<ReplayKeepAsNotice>(&plan)) {
        logLine(kTag, QStringLiteral("item patch %1 — target gone (regenerated)").arg(op.noteId));
        if (!context.userId.isEmpty())
            co_await context.cache->recordDroppedEdit(op.noteId, notice->section, notice->text, context.userId);
    }
    co_return ReplayResult{};
}

QCoro::Task<ReplayResult> replayVocabulary(ReplayContext context, OutboxOp op)
{
    const std::optional<QString> queuedOp = op.op.isEmpty() ? std::nullopt : std::optional<QString>(op.op);
    const VocabularyReplay plan = planVocabularyReplay(queuedOp, op.noteId, op.payload);
    const QString table = QStringLiteral("vocabulary");
    if (const auto *capture = std::get_if<ReplayCapture>(&plan)) {
        const QJsonObject params{
            {QStringLiteral("p_term"), capture->term},
            {QStringLiteral("p_variant"), capture->variant ? QJsonValue(*capture->variant) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("p_note_id"), capture->noteId ? QJsonValue(*capture->noteId) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("p_source"), QStringLiteral("fix")},
        };
        co_await context.client->rpc(QStringLiteral("capture_vocabulary_term"), params).execute();
    } else if (const auto *rename = std::get_if<ReplayRename>(&plan)) {
        const QJsonObject values{
            {QStringLiteral("term"), rename->term},
            {QStringLiteral("cleaned_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
            {QStringLiteral("clean_meta"), QJsonObject{{QStringLiteral("method"), QStringLiteral("user_edit")}}},
        };
        co_await context.client->from(table).update(values).eq(QStringLiteral("id"), rename->id).execute();
    } else if (const auto *remove = std::get_if<ReplayRemove>(&plan)) {
        co_await context.client->from(table).remove().eq(QStringLiteral("id"), remove->id).execute();
    } else if (const auto *skip = std::get_if<ReplaySkip>(&plan)) {
        logLine(kTag, QStringLiteral("vocabulary op skipped: ") + skip->reason);
    }
    co_return ReplayResult{};
}

// To-dos and folders: plain writes by id, without conflict handling and without the note cache.
QCoro::Task<ReplayResult> replayRow(ReplayContext context, OutboxOp op, QString table)
{
    if (op.op == QLatin1String("upsert"))
        co_await context.client->from(table).upsert(op.payload, QStringLiteral("id")).execute();
    else if (op.op == QLatin1String("update"))
        co_await context.client->from(table).update(op.payload).eq(QStringLiteral("id"), op.noteId).execute();
    else if (op.op == QLatin1String("delete"))
        co_await context.client->from(table).remove().eq(QStringLiteral("id"), op.noteId).execute();
    co_return ReplayResult{};
}

QCoro::Task<ReplayResult> replayOne(ReplayContext context, OutboxOp op)
{
    if (op.entity == QLatin1String("note_item")) {
        ReplayResult result = co_await replayNoteItem(context, op);
        co_return result;
    }
    if (op.entity == QLatin1String("vocabulary")) {
        ReplayResult result = co_await replayVocabulary(context, op);
        co_return result;
    }
    if (op.entity == QLatin1String("task")) {
        ReplayResult result = co_await replayRow(context, op, QStringLiteral("tasks"));
        co_return result;
    }
    if (op.entity == QLatin1String("folder")) {
        ReplayResult result = co_await replayRow(context, op, QStringLiteral("folders"));
        co_return result;
    }
    ReplayResult result = co_await replayNote(context, op);
    co_return result;
}

bool namesRefusedToken(const PostgrestError &error)
{
    return error.code().startsWith(QLatin1String("PGRST30")) || error.message().contains(QLatin1String("JWT"), Qt::CaseInsensitive);
}

} // namespace

NoteConflictOutcome settleNoteConflict(const QJsonObject &serverRow, const QJsonObject &columns)
{
    bool allEqual = true;
    for (auto it = columns.begin(); it != columns.end() && allEqual; ++it) {
        if (it.key() == QLatin1String("updated_at"))
            continue;
        allEqual = serverRow.contains(it.key()) && sameColumnValue(serverRow.value(it.key()), it.value());
    }
    if (allEqual)
        return NoteConflictOutcome::alreadyApplied;
    for (const QString &column : contentColumns()) {
        if (columns.contains(column))
            return NoteConflictOutcome::keepBoth;
    }
    if (columns.contains(QStringLiteral("folder_id")))
        return NoteConflictOutcome::keepFiling;
    return NoteConflictOutcome::serverWins;
}

QString deterministicId(const QString &text)
{
    const QString h = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    return h.mid(0, 8) + QLatin1Char('-') + h.mid(8, 4) + QStringLiteral("-4") + h.mid(13, 3) + QStringLiteral("-8")
           + h.mid(17, 3) + QLatin1Char('-') + h.mid(20, 12);
}

QJsonObject conflictCopyRow(const QString &noteId, const std::optional<QString> &base, const QJsonObject &serverRow,
                            const QJsonObject &columns, const QString &titleSuffix)
{
    const QString id = deterministicId(QStringLiteral("conflict|") + noteId + QLatin1Char('|') + base.value_or(QStringLiteral("null")));
    const QString title = textOr(columns.value(QStringLiteral("title")), serverRow.value(QStringLiteral("title")));
    QJsonObject copy{
        {QStringLiteral("id"), id},
        {QStringLiteral("user_id"), serverRow.value(QStringLiteral("user_id"))},
        {QStringLiteral("title"), (title + titleSuffix).trimmed()},
        {QStringLiteral("original_text"),
         textOr(columns.value(QStringLiteral("original_text")), serverRow.value(QStringLiteral("original_text")))},
        {QStringLiteral("refined_text"), textOr(columns.value(QStringLiteral("refined_text")), serverRow.value(QStringLiteral("refined_text")))},
        {QStringLiteral("language"), serverRow.value(QStringLiteral("language"))},
        {QStringLiteral("style_id"), serverRow.value(QStringLiteral("style_id"))},
        {QStringLiteral("style_name"), serverRow.value(QStringLiteral("style_name"))},
    };
    // The copy is where the user's change survives, so an edited overview goes with it.
    for (const char *column : {"summary", "extractions", "outline"}) {
        const QString key = QLatin1String(column);
        if (columns.contains(key))
            copy.insert(key, columns.value(key));
    }
    for (auto it = copy.begin(); it != copy.end();) {
        if (it.value().isUndefined())
            it = copy.erase(it);
        else
            ++it;
    }
    return copy;
}

bool isTransientOutboxFailure(const std::exception_ptr &error)
{
    if (!error)
        return false;
    if (isTransientError(error))
        return true;
    try {
        std::rethrow_exception(error);
    } catch (const PostgrestError &rejected) {
        const int status = rejected.status();
        if (status >= 500 || status == 429 || status == 408 || status == 401)
            return true;
        return status == 403 && namesRefusedToken(rejected);
    } catch (...) {
    }
    return false;
}

OutboxDrainer::OutboxDrainer(BackendClient *client, LocalCacheDb *cache, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cache(cache)
{
}

OutboxDrainer::~OutboxDrainer() = default;

void OutboxDrainer::notifyChanged()
{
    if (m_hook)
        m_hook();
}

QCoro::Task<bool> OutboxDrainer::drain()
{
    const std::optional<User> user = m_client->auth().currentUser();
    if (!user || user->id.isEmpty())
        co_return true;
    const ReplayContext context{m_client, m_cache, user->id};
    QPointer<OutboxDrainer> self(this);

    QList<OutboxOp> ops = co_await context.cache->pendingOps(context.userId);
    if (!self)
        co_return false;
    if (ops.isEmpty())
        co_return true;

    for (qsizetype i = 0; i < ops.size(); ++i) {
        const OutboxOp op = ops.at(i);
        std::exception_ptr failure;
        ReplayResult result;
        try {
            result = co_await replayOne(context, op);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return false;

        if (!failure) {
            if (result.noteUpdatedAt) {
                // Later offline updates of this note were made on top of this change: move their base to the
                // row the server now holds, before this row goes, so that a crash in between only replays it.
                for (qsizetype j = i + 1; j < ops.size(); ++j) {
                    OutboxOp &later = ops[j];
                    if (!isNoteEntity(later.entity) || later.op != QLatin1String("update") || later.noteId != op.noteId
                        || !later.payload.value(QStringLiteral("columns")).isObject()
                        || !later.payload.value(QStringLiteral("base")).isString())
                        continue;
                    later.payload.insert(QStringLiteral("base"), *result.noteUpdatedAt);
                    co_await context.cache->rewriteOpPayload(later.seq, later.payload);
                }
            }
            co_await context.cache->removeOp(op.seq);
            if (!self)
                co_return false;
            notifyChanged();
            continue;
        }

        if (isTransientOutboxFailure(failure)) {
            co_await context.cache->bumpOpAttempts(op.seq);
            logLine(kTag, QStringLiteral("paused (transient): ") + safeErrorText(failure));
            co_return false;
        }

        logLine(kTag, QStringLiteral("dropping poison op %1 (%2): ").arg(op.seq).arg(op.entity) + safeErrorText(failure));
        co_await context.cache->removeOp(op.seq);
        if (!self)
            co_return false;
        notifyChanged();
    }

    const int left = co_await context.cache->pendingOpCount(context.userId);
    co_return left == 0;
}

} // namespace corvella
