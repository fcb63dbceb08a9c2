#pragma once

#include "domain/tasks/models/task.h"
#include "providers/provider_scope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

class BackendClient;
class LocalCacheDb;
class OfflineWriter;
class SerialSteps;

// The app's way to the backend table "tasks" and to the lists kept on this device. A write that fails for want
// of a connection while someone is signed in is applied to the kept lists and queued in the outbox, and the
// caller sees success; every other failure reaches the caller with nothing kept.
class TasksRepository : public QObject
{
    Q_OBJECT
public:
    // How many done to-dos the list keeps beside the open ones.
    static constexpr int kLatestCompleted = 50;
    // The outbox entity of queued to-do changes.
    static const QString kOutboxEntity;

    // None of the three is owned; all must outlive the repository.
    TasksRepository(BackendClient *client, LocalCacheDb *cache, OfflineWriter *writer, QObject *parent = nullptr);
    ~TasksRepository() override;

    // The open to-dos' rows, newest first.
    QCoro::Task<QJsonArray> fetchOpenRows();
    // The latest done to-dos' rows, latest done first.
    QCoro::Task<QJsonArray> fetchCompletedRows();
    // The to-dos made from one note's action items.
    QCoro::Task<QList<Task>> fetchForNote(QString noteId);

    // The lists kept for the user: none when there is no entry or it is not an object.
    QCoro::Task<std::optional<QJsonObject>> cachedLists(QString userId);
    // Keeps the lists for the user; a failure is logged.
    QCoro::Task<> storeLists(QString userId, QJsonArray open, QJsonArray completed);

    // Adds the row (with a new id unless it has one); gives the id.
    QCoro::Task<QString> insert(QJsonObject row);
    // Writes the patch's columns (null clears one).
    QCoro::Task<> update(QString id, QJsonObject patch);
    QCoro::Task<> remove(QString id);
    // Adds the rows, leaving out each that repeats a to-do its note already has (the table's rule on a note
    // and its item). Never queued.
    QCoro::Task<> upsertMany(QJsonArray rows);
    // Queues a delete without asking the server first, as an offline delete is (for when there is no time to
    // wait for the server: the app quitting).
    QCoro::Task<> queueRemove(QString id);

    // The rows read as to-dos; a row that cannot be read is left out and logged.
    static QList<Task> tasksOf(const QJsonArray &rows);

private:
    // Applies a change to the signed-in user's kept lists, after every earlier change has been applied.
    QCoro::Task<> patchCache(QString userId, std::function<QJsonObject(const QJsonObject &)> change);

    BackendClient *m_client;
    LocalCacheDb *m_cache;
    OfflineWriter *m_writer;
    SerialSteps *m_patches;
};

extern const Provider<TasksRepository> tasksRepositoryProvider;

} // namespace corvella
