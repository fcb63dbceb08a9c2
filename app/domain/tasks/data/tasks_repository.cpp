#include "domain/tasks/data/tasks_repository.h"

#include "backend_client/backend_client.h"
#include "core/session/session_providers.h"

namespace corvella {

namespace {

const QString kTable = QStringLiteral("tasks");

QList<Task> tasksOf(const PostgrestResponse &response)
{
    QList<Task> tasks;
    for (const QJsonValue &row : response.rows())
        tasks.append(Task::fromJson(row.toObject()));
    return tasks;
}

} // namespace

TasksRepository::TasksRepository(BackendClient *client)
    : m_client(client)
{ }

QCoro::Task<QList<Task>> TasksRepository::fetchOpen()
{
    QCoro::Task<PostgrestResponse> reading = m_client->from(kTable).select().isNull(QStringLiteral("completed_at"))
                                                  .order(QStringLiteral("created_at"), OrderOptions{false}).execute();
    co_return tasksOf(co_await std::move(reading));
}

QCoro::Task<QList<Task>> TasksRepository::fetchLatestCompleted()
{
    QCoro::Task<PostgrestResponse> reading = m_client->from(kTable).select().notNull(QStringLiteral("completed_at"))
                                                  .order(QStringLiteral("completed_at"), OrderOptions{false})
                                                  .limit(kLatestCompleted).execute();
    co_return tasksOf(co_await std::move(reading));
}

QCoro::Task<QList<Task>> TasksRepository::fetchForNote(QString noteId)
{
    QCoro::Task<PostgrestResponse> reading = m_client->from(kTable).select().eq(QStringLiteral("note_id"), noteId)
                                                  .order(QStringLiteral("created_at")).execute();
    co_return tasksOf(co_await std::move(reading));
}

QCoro::Task<Task> TasksRepository::update(QString id, QJsonObject columns)
{
    QCoro::Task<PostgrestResponse> writing = m_client->from(kTable).update(columns).eq(QStringLiteral("id"), id)
                                                  .select().single().execute();
    const PostgrestResponse response = co_await std::move(writing);
    co_return Task::fromJson(response.data.toObject());
}

QCoro::Task<> TasksRepository::insertFromNote(QJsonArray rows)
{
    QCoro::Task<PostgrestResponse> writing =
        m_client->from(kTable).upsert(rows, QStringLiteral("note_id,dedupe_key"), true).execute();
    co_await std::move(writing);
}

const Provider<TasksRepository> tasksRepositoryProvider{"tasksRepositoryProvider", [](ProviderScope &scope) {
    return std::make_unique<TasksRepository>(&scope.read(supabaseClientProvider));
}};

} // namespace corvella
