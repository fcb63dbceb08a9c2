/*
 * Reads and writes the saved overviews of a note through the backend client. Listing and the
 * existence check query the table by note_id, a restore calls a backend procedure, and a snapshot
 * inserts a row built from the note. Every request first checks that the client still exists, and
 * the rows that come back are turned into values by fromJson. Nothing is cached here, and
 * exceptions pass through the returned task to whoever awaits it.
 */
#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "domain/notes/summary_edits/overview_has_versions_notifier.h"
#include "domain/notes/summary_edits/overview_versions_notifier.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"
#include "core/session/session_providers.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTable = QStringLiteral("note_overview_versions");

// The QPointer turns null when the client is destroyed. The callers are coroutines, so the
// exception surfaces where their task is awaited.
BackendClient &requireClient(const QPointer<BackendClient> &client)
{
    if (!client)
        throw std::runtime_error("the backend client is gone");
    return *client;
}

} // namespace

// The match is exact: any origin but these two, including one that was missing and read as "ai",
// counts as not written by the user.
bool OverviewVersion::isUserWritten() const
{
    return origin == QLatin1String("edited") || origin == QLatin1String("restored");
}

OverviewVersion OverviewVersion::fromJson(const QJsonObject &row)
{
    const char *where = "OverviewVersion";
    OverviewVersion version;
    // The id is the one field a row cannot do without. An empty one is refused like a missing one.
    const std::optional<QString> id = jsonread::optionalText(row, QStringLiteral("id"), where);
    if (!id || id->isEmpty())
        throw JsonFormatException(QStringLiteral("OverviewVersion: id is missing"));
    version.id = *id;
    version.origin = jsonread::optionalText(row, QStringLiteral("origin"), where).value_or(QStringLiteral("ai"));
    version.summary = jsonread::optionalText(row, QStringLiteral("summary"), where);
    version.summaryLength = jsonread::optionalText(row, QStringLiteral("summary_length"), where);
    const QJsonValue created = row.value(QStringLiteral("created_at"));
    // A created_at that is not a string skips parsing and takes the same fallback as text that
    // cannot be parsed.
    const std::optional<Timestamp> parsed = created.isString() ? Timestamp::tryParse(created.toString()) : std::nullopt;
    version.createdAt = parsed ? parsed->toLocal() : Timestamp::now().toLocal();
    return version;
}

OverviewVersionsRepository::OverviewVersionsRepository(BackendClient *client)
    : m_client(client)
{ }

QCoro::Task<QList<OverviewVersion>> OverviewVersionsRepository::list(QString noteId)
{
    OrderOptions newestFirst;
    newestFirst.ascending = false;
    PostgrestQuery query = requireClient(m_client).from(kTable);
    query.select().eq(QStringLiteral("note_id"), noteId).order(QStringLiteral("created_at"), newestFirst);
    QCoro::Task<PostgrestResponse> sending = query.execute();
    const PostgrestResponse response = co_await std::move(sending);
    QList<OverviewVersion> versions;
    // One row that fromJson refuses fails the whole listing; no partial list is returned.
    for (const QJsonValue &row : response.rows())
        versions.append(OverviewVersion::fromJson(row.toObject()));
    co_return versions;
}

QCoro::Task<bool> OverviewVersionsRepository::hasAny(QString noteId)
{
    PostgrestQuery query = requireClient(m_client).from(kTable);
    // One id is enough to answer the question, so no texts are fetched. The row is not parsed
    // either.
    query.select(QStringLiteral("id")).eq(QStringLiteral("note_id"), noteId).limit(1);
    QCoro::Task<PostgrestResponse> sending = query.execute();
    const PostgrestResponse response = co_await std::move(sending);
    co_return !response.rows().isEmpty();
}

QCoro::Task<> OverviewVersionsRepository::restore(QString versionId)
{
    PostgrestQuery call = requireClient(m_client).rpc(QStringLiteral("restore_overview_version"),
                                                       QJsonObject{{"p_version_id", versionId}});
    QCoro::Task<PostgrestResponse> sending = call.execute();
    co_await std::move(sending);
}

QJsonObject OverviewVersionsRepository::snapshotRow(const Note &note)
{
    // An absent text is sent as an explicit JSON null, so the row has the same keys for every
    // note.
    auto textOrNull = [](const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); };
    return QJsonObject{
        {"note_id", note.id()},
        {"summary", textOrNull(note.summary())},
        {"outline", note.outlineJson()},
        {"extractions", note.extractions() ? QJsonValue(note.extractions()->raw()) : QJsonValue()},
        {"summary_length", textOrNull(note.summaryLength())},
        {"summary_language", textOrNull(note.summaryLanguage())},
        {"origin", "ai"},
    };
}

QCoro::Task<> OverviewVersionsRepository::insertSnapshot(Note note)
{
    PostgrestQuery insert = requireClient(m_client).from(kTable);
    insert.insert(snapshotRow(note));
    QCoro::Task<PostgrestResponse> sending = insert.execute();
    co_await std::move(sending);
}

const Provider<OverviewVersionsRepository> overviewVersionsRepositoryProvider{
    "overviewVersionsRepositoryProvider", [](ProviderScope &scope) {
        return std::make_unique<OverviewVersionsRepository>(&scope.read(supabaseClientProvider));
    }};

} // namespace corvella
