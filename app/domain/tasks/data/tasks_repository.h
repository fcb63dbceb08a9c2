#pragma once

#include "domain/tasks/models/task.h"
#include "providers/provider_scope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvella {

class BackendClient;

// The app's way to the backend table "tasks". Every failure reaches the caller.
class TasksRepository
{
public:
    // How many done to-dos the list keeps beside the open ones.
    static constexpr int kLatestCompleted = 50;

    // The client is not owned and must outlive the repository.
    explicit TasksRepository(BackendClient *client);

    // The open to-dos, newest first.
    QCoro::Task<QList<Task>> fetchOpen();
    // The latest done to-dos, latest done first.
    QCoro::Task<QList<Task>> fetchLatestCompleted();
    // The to-dos made from one note.
    QCoro::Task<QList<Task>> fetchForNote(QString noteId);
    // Writes the columns; gives the stored row.
    QCoro::Task<Task> update(QString id, QJsonObject columns);
    // Adds the rows, leaving out each that repeats a to-do its note already has (the table's rule on a note
    // and its item).
    QCoro::Task<> insertFromNote(QJsonArray rows);

private:
    BackendClient *m_client;
};

extern const Provider<TasksRepository> tasksRepositoryProvider;

} // namespace corvella
