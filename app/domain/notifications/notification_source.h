#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// Where older pages continue: below this row. The time stays the server's text, so that rows sharing a time
// down to the microsecond are told apart by their id.
struct NotificationCursor
{
    QString createdAt;
    QString id;
};

// A running follow of one user's newest notifications; it ends when destroyed.
class NotificationFollow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

// The server's side of the notification feed: the user's live window of newest rows, older pages and read
// marks. Rows are handed over as they came.
class NotificationSource
{
public:
    static constexpr int kWindowSize = 100;

    using Rows = std::function<void(const QList<QJsonObject> &rows)>;
    using Failed = std::function<void(std::exception_ptr error)>;

    virtual ~NotificationSource() = default;
    // Calls rows with the whole window (at most kWindowSize of the user's newest rows) at the start and after
    // every change; failed when the window cannot be followed (it may deliver again later).
    virtual std::unique_ptr<NotificationFollow> follow(const QString &userId, Rows rows, Failed failed) = 0;
    // The user's rows older than the cursor, newest first, at most limit. Throws on failure.
    virtual QCoro::Task<QList<QJsonObject>> olderPage(QString userId, NotificationCursor cursor, int limit) = 0;
    // Marks one of the caller's notifications read, or all of them without an id. Throws on failure.
    virtual QCoro::Task<> markRead(std::optional<QString> id) = 0;
};

} // namespace corvella
