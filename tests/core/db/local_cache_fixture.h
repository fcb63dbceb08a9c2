#pragma once

// What the local cache tests share: raw access to the database file, the folder it lives in, the log lines
// written meanwhile, and note rows.

#include "core/db/local_cache_db.h"
#include "core/db/sqlite_connection.h"
#include "logging/log.h"

#include <QJsonObject>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>
#include <sqlite3.h>

#include <memory>

namespace corvella::test {

// Direct access to the file, for building old-version fixtures and checking what was stored.
class RawDb
{
public:
    explicit RawDb(const QString &path) { sqlite3_open(path.toUtf8().constData(), &m_db); }
    ~RawDb() { sqlite3_close(m_db); }

    void exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const QByteArray message(error);
            sqlite3_free(error);
            QFAIL(message.constData());
        }
    }

    QStringList column(const char *sql)
    {
        QStringList values;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }

    qint64 number(const char *sql)
    {
        const QStringList values = column(sql);
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }

private:
    sqlite3 *m_db = nullptr;
};

// A temporary folder for the database file, and the log lines written while a test runs. Tests call setUp
// from init() and tearDown from cleanup().
class LocalCacheFixture
{
public:
    void setUp()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        {
            QMutexLocker lock(&m_logMutex);
            m_log.clear();
        }
        setLogSink([this](const QString &line) {
            QMutexLocker lock(&m_logMutex);
            m_log << line;
        });
    }

    void tearDown()
    {
        setLogSink({});
        m_dir.reset();
    }

    QString folder() const { return m_dir->path(); }
    QString dbPath() const { return m_dir->path() + QStringLiteral("/corvella_cache.db"); }
    std::unique_ptr<LocalCacheDb> openDb() const { return std::make_unique<LocalCacheDb>(m_dir->path()); }

    QStringList logged()
    {
        QMutexLocker lock(&m_logMutex);
        return m_log;
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QMutex m_logMutex;
    QStringList m_log;
};

// A note row as the backend gives it; created_at and title only when given.
inline QJsonObject note(const QString &id, const QString &userId, const QString &createdAt, const QString &title = {})
{
    QJsonObject object{{QStringLiteral("id"), id}, {QStringLiteral("user_id"), userId}};
    if (!createdAt.isEmpty())
        object.insert(QStringLiteral("created_at"), createdAt);
    if (!title.isEmpty())
        object.insert(QStringLiteral("title"), title);
    return object;
}

// The ids of the rows, in order.
inline QStringList ids(const QList<QJsonObject> &notes)
{
    QStringList result;
    for (const QJsonObject &n : notes)
        result << n.value(QStringLiteral("id")).toString();
    return result;
}

// The failure text of queuing a change; empty when it was queued.
inline QCoro::Task<QString> enqueueFailure(LocalCacheDb &db)
{
    try {
        auto task = db.outbox().enqueueOp(QStringLiteral("n1"), QStringLiteral("delete"), {}, QStringLiteral("u1"));
        co_await task;
    } catch (const LocalCacheError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace corvella::test
