#include "backend_fixture.h"
#include "schema/migration.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

using corvella::backend::allMigrations;
using corvella::test::BackendFixture;

namespace {

constexpr qint64 kWeek = 7 * 24 * 3600;

// A table whose rows name a user, as the migrations declare it.
struct UserTable {
    QString name;
    QStringList userColumns;
    QString throughColumn;
    QString parentTable;
};

QList<UserTable> declaredUserTables()
{
    QList<UserTable> tables;
    for (const auto &migration : allMigrations()) {
        for (const auto &table : migration.tables) {
            if (!table.ownerColumn.isEmpty())
                tables.append({table.name, {table.ownerColumn}, table.ownedThrough.column, table.ownedThrough.parentTable});
        }
        for (const auto &table : migration.privateTables) {
            // The requests themselves: the test's own request fills it, and a made-up date would be due at once.
            if (table.name == QLatin1String("account_deletions"))
                continue;
            tables.append({table.name, table.userColumns, table.ownedThrough.column, table.ownedThrough.parentTable});
        }
    }
    return tables;
}

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

} // namespace

// Deleting an account: the request, the week's wait, and what goes when it is over.
class TestBackendAccountDelete : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("account-delete-check"));
        m_db.setDatabaseName(QDir(m_backend.dataDir()).filePath(QStringLiteral("backend.sqlite3")));
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        QVERIFY(m_db.open());
    }
    void init() { QVERIFY(m_backend.reset()); }

    void theFirstRequestSchedulesAWeekOutAndEndsTheOtherSessions()
    {
        // GIVEN Ada signed in on two computers
        const QJsonObject here = m_backend.signInSession(QStringLiteral("ada@example.com"));
        const QJsonObject there = m_backend.signInSession(QStringLiteral("ada@example.com"));
        const QString token = here.value(QStringLiteral("access_token")).toString();
        // WHEN she asks to delete her account on the first
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const auto first = m_backend.request("POST", QStringLiteral("/functions/v1/account-delete"), {}, token);
        // THEN the date is a week out, and it is her first request
        QCOMPARE(first.status, 200);
        const QString date = first.object().value(QStringLiteral("scheduled_for")).toString();
        const QDateTime scheduled = QDateTime::fromString(date, Qt::ISODateWithMs);
        QVERIFY2(scheduled.isValid(), qPrintable(date));
        QVERIFY(qAbs(before.secsTo(scheduled) - kWeek) < 60);
        QCOMPARE(first.object().value(QStringLiteral("already_pending")), QJsonValue(false));
        // AND the other computer is out at once: its refresh token and its access token are refused
        const auto refreshed = m_backend.requestJson(
            "POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
            QJsonObject{{"refresh_token", there.value(QStringLiteral("refresh_token"))}});
        QVERIFY2(refreshed.status >= 400, refreshed.body.constData());
        const QString otherToken = there.value(QStringLiteral("access_token")).toString();
        QCOMPARE(m_backend.request("GET", QStringLiteral("/rest/v1/notes?select=id"), {}, otherToken).status, 401);
        QCOMPARE(m_backend.request("GET", QStringLiteral("/rest/v1/notes?select=id"), {}, token).status, 200);
        // AND one mail tells her the date
        const QJsonArray notices = mailOfType(QStringLiteral("account_deletion"));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().toObject().value(QStringLiteral("to")).toString(), QStringLiteral("ada@example.com"));
        QCOMPARE(notices.first().toObject().value(QStringLiteral("scheduled_for")).toString(), date);

        // WHEN she asks again
        const auto again = m_backend.request("POST", QStringLiteral("/functions/v1/account-delete"), {}, token);
        // THEN the date stands, the request is already pending, and no second mail goes out
        QCOMPARE(again.object().value(QStringLiteral("scheduled_for")).toString(), date);
        QCOMPARE(again.object().value(QStringLiteral("already_pending")), QJsonValue(true));
        QCOMPARE(mailOfType(QStringLiteral("account_deletion")).size(), 1);
    }

    void aNewSignInBeforeTheDateKeepsTheAccount()
    {
        // GIVEN Ada's deletion requested, and a note of hers
        const QJsonObject session = m_backend.signInSession(QStringLiteral("ada@example.com"));
        const QString adaId = BackendFixture::userIdOf(session);
        const QString token = session.value(QStringLiteral("access_token")).toString();
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/notes"), QJsonObject{{"title", "Keep me"}}, token).status, 201);
        QCOMPARE(m_backend.request("POST", QStringLiteral("/functions/v1/account-delete"), {}, token).status, 200);
        // WHEN she signs in again before the week is over (past the wait between two codes), and the week
        // then passes
        QVERIFY(m_backend.advanceClock(61));
        QVERIFY(!m_backend.signInWithCode(QStringLiteral("ada@example.com")).isEmpty());
        QVERIFY(m_backend.advanceClock(kWeek));
        // THEN her account and her note are still there
        QCOMPARE(rowsNaming({QStringLiteral("auth_users"), {QStringLiteral("id")}, {}, {}}, adaId).size(), 1);
        QCOMPARE(rowsNaming({QStringLiteral("notes"), {QStringLiteral("user_id")}, {}, {}}, adaId).size(), 1);
        // AND a new request starts a new week
        QVERIFY(m_backend.advanceClock(61));
        const QString fresh = m_backend.signInWithCode(QStringLiteral("ada@example.com"));
        const auto renewed = m_backend.request("POST", QStringLiteral("/functions/v1/account-delete"), {}, fresh);
        QCOMPARE(renewed.object().value(QStringLiteral("already_pending")), QJsonValue(false));
    }

    void whenTheDateComesEverythingOfTheUserGoesAndNothingElse()
    {
        // GIVEN Ada and Bo, each with a row in every table that names a user and an object in every bucket
        const QJsonObject adaSession = m_backend.signInSession(QStringLiteral("ada@example.com"));
        const QJsonObject boSession = m_backend.signInSession(QStringLiteral("bo@example.com"));
        const QString ada = BackendFixture::userIdOf(adaSession);
        const QString bo = BackendFixture::userIdOf(boSession);
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/storage/v1/bucket"),
                                       QJsonObject{{"id", "shared-test"}, {"name", "shared-test"}, {"owner_rule", "shared"}},
                                       m_backend.serviceKey()).status, 200);
        const QList<UserTable> tables = declaredUserTables();
        for (const QString &user : {ada, bo}) {
            QVERIFY(seedEveryTable(tables, user));
            QVERIFY(uploadToEveryBucket(user == ada ? adaSession : boSession, user));
        }
        QMap<QString, QStringList> bosRows;
        for (const UserTable &table : tables) {
            QVERIFY2(!rowsNaming(table, ada).isEmpty(), qPrintable(table.name));
            bosRows.insert(table.name, rowsNaming(table, bo));
        }
        const QStringList bosObjects = objectsOf(bo);
        const int files = storedFiles();

        // WHEN Ada asks for the deletion and the week passes but for a minute
        const QString adaToken = adaSession.value(QStringLiteral("access_token")).toString();
        QCOMPARE(m_backend.request("POST", QStringLiteral("/functions/v1/account-delete"), {}, adaToken).status, 200);
        QVERIFY(m_backend.advanceClock(kWeek - 60));
        // THEN nothing has gone yet
        QCOMPARE(rowsNaming({QStringLiteral("auth_users"), {QStringLiteral("id")}, {}, {}}, ada).size(), 1);
        QVERIFY(!objectsOf(ada).isEmpty());

        // WHEN the last minute and a second pass
        QVERIFY(m_backend.advanceClock(61));
        // THEN no table holds a row naming Ada, and no bucket an object of hers
        for (const UserTable &table : tables)
            QVERIFY2(rowsNaming(table, ada).isEmpty(), qPrintable(table.name));
        QVERIFY(rowsNaming({QStringLiteral("auth_users"), {QStringLiteral("id")}, {}, {}}, ada).isEmpty());
        QCOMPARE(objectsOf(ada), QStringList());
        // AND the computer that asked is out too
        QCOMPARE(m_backend.request("GET", QStringLiteral("/rest/v1/notes?select=id"), {}, adaToken).status, 401);
        QCOMPARE(storedFiles(), files - int(objectsCountOfBuckets()));
        // AND Bo keeps every row and object
        for (const UserTable &table : tables)
            QCOMPARE(rowsNaming(table, bo), bosRows.value(table.name));
        QCOMPARE(objectsOf(bo), bosObjects);
        for (const QString &object : bosObjects) {
            const auto download = m_backend.request("GET", QStringLiteral("/storage/v1/object/") + object, {}, m_backend.serviceKey());
            QVERIFY2(download.status == 200, qPrintable(object));
        }

        // AND signing in with her address makes a new user with nothing
        const QJsonObject again = m_backend.signInSession(QStringLiteral("ada@example.com"));
        QVERIFY(!BackendFixture::userIdOf(again).isEmpty());
        QVERIFY(BackendFixture::userIdOf(again) != ada);
        const auto notes = m_backend.request("GET", QStringLiteral("/rest/v1/notes?select=id"), {},
                                             again.value(QStringLiteral("access_token")).toString());
        QCOMPARE(notes.array(), QJsonArray());
    }

    void aDeletedMembersThreadTakesOthersRepliesAndOthersThreadsAreRecounted()
    {
        // GIVEN Ada's thread with Bo's reply, and Ada's vote and reply on Bo's thread
        const QJsonObject adaSession = m_backend.signInSession(QStringLiteral("ada@example.com"));
        const QString adaToken = adaSession.value(QStringLiteral("access_token")).toString();
        const QString boToken = m_backend.signInWithCode(QStringLiteral("bo@example.com"));
        const QString adasThread = postRow(adaToken, QStringLiteral("community_threads"), QJsonObject{{"type", "discussion"}, {"title", "A"}});
        const QString bosThread = postRow(boToken, QStringLiteral("community_threads"), QJsonObject{{"type", "question"}, {"title", "B"}});
        const QString bosReply = postRow(boToken, QStringLiteral("community_replies"), QJsonObject{{"thread_id", adasThread}});
        QVERIFY(!postRow(adaToken, QStringLiteral("community_replies"), QJsonObject{{"thread_id", bosThread}}).isEmpty());
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/community_votes"),
                                       QJsonObject{{"target_type", "thread"}, {"target_id", bosThread}}, adaToken).status, 201);
        QCOMPARE(bosThreadCounts(bosThread), QStringLiteral("1 1"));

        // WHEN Ada's account goes
        QCOMPARE(m_backend.request("POST", QStringLiteral("/functions/v1/account-delete"), {}, adaToken).status, 200);
        QVERIFY(m_backend.advanceClock(kWeek + 1));

        // THEN Bo's reply went with Ada's thread, and Bo's thread stays with nothing of Ada's counted
        const auto gone = m_backend.request("GET", QStringLiteral("/rest/v1/community_replies?select=id&id=eq.") + bosReply, {},
                                            m_backend.serviceKey());
        QCOMPARE(gone.array(), QJsonArray());
        QCOMPARE(bosThreadCounts(bosThread), QStringLiteral("0 0"));
    }

private:
    // A member's new row of a community table (a thread or reply with a one-paragraph body); its id.
    QString postRow(const QString &token, const QString &table, QJsonObject values)
    {
        values.insert(QStringLiteral("body"), QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", "Hello"}}});
        const auto reply = m_backend.requestJson("POST", QStringLiteral("/rest/v1/%1?select=id").arg(table), values, token,
                                                 {{"Prefer", "return=representation"}});
        return reply.array().first()[QStringLiteral("id")].toString();
    }

    QString bosThreadCounts(const QString &threadId)
    {
        const auto reply = m_backend.request("GET", QStringLiteral("/rest/v1/community_threads?select=reply_count,vote_count&id=eq.") + threadId,
                                             {}, m_backend.serviceKey());
        const QJsonObject row = reply.array().first().toObject();
        return QStringLiteral("%1 %2").arg(row.value(QStringLiteral("reply_count")).toInt()).arg(row.value(QStringLiteral("vote_count")).toInt());
    }

    QJsonArray mailOfType(const QString &type)
    {
        QJsonArray lines;
        for (const QJsonValue &line : m_backend.outbox()) {
            if (line.toObject().value(QStringLiteral("type")).toString() == type)
                lines.append(line);
        }
        return lines;
    }

    // Every row of the table that names the user (or belongs to one of the user's rows), as text, sorted.
    QStringList rowsNaming(const UserTable &table, const QString &userId)
    {
        QStringList conditions;
        QVariantList values;
        for (const QString &column : table.userColumns) {
            conditions << QStringLiteral("\"%1\" = ?").arg(column);
            values << userId;
        }
        if (!table.throughColumn.isEmpty()) {
            conditions << QStringLiteral("\"%1\" IN (SELECT id FROM \"%2\" WHERE user_id = ?)").arg(table.throughColumn, table.parentTable);
            values << userId;
        }
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE %2").arg(table.name, conditions.join(QStringLiteral(" OR "))));
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            qWarning() << table.name << query.lastError().text();
        QStringList rows;
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    }

    // One row naming the user in the table, built from the table's own columns: the user's id in its user
    // columns, the user's row of the parent table in its "through" column, a fresh value in the others.
    bool seedRow(const UserTable &table, const QString &userId)
    {
        QSqlQuery columns(m_db);
        if (!columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name)))
            return false;
        QStringList names;
        QVariantList values;
        while (columns.next()) {
            const QString name = columns.value(1).toString();
            const QString type = columns.value(2).toString().toUpper();
            const bool required = columns.value(3).toBool() || columns.value(5).toInt() > 0;
            QVariant value;
            if (table.userColumns.contains(name))
                value = userId;
            else if (name == table.throughColumn)
                value = m_seeded.value({table.parentTable, userId});
            else if (!required)
                continue;
            else if (type.contains(QLatin1String("INT")))
                value = QRandomGenerator::global()->bounded(1, 1 << 30);
            else if (type.contains(QLatin1String("REAL")))
                value = 1.5;
            else if (type.contains(QLatin1String("BLOB")))
                value = QByteArray("seed");
            else
                value = newId();
            if (name == QLatin1String("id"))
                m_seeded.insert({table.name, userId}, value.toString());
            names << QStringLiteral("\"%1\"").arg(name);
            values << value;
        }
        QSqlQuery insert(m_db);
        insert.prepare(QStringLiteral("INSERT OR IGNORE INTO \"%1\" (%2) VALUES (%3)")
                           .arg(table.name, names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        for (const QVariant &value : values)
            insert.addBindValue(value);
        if (!insert.exec()) {
            qWarning() << table.name << insert.lastError().text();
            return false;
        }
        if (table.userColumns.contains(QStringLiteral("id")))
            m_seeded.insert({table.name, userId}, userId);
        return true;
    }

    bool seedEveryTable(const QList<UserTable> &tables, const QString &userId)
    {
        for (const UserTable &table : tables) {
            if (!seedRow(table, userId))
                return false;
        }
        return true;
    }

    QStringList buckets()
    {
        QStringList names;
        QSqlQuery query(QStringLiteral("SELECT id FROM storage_buckets ORDER BY id"), m_db);
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    qsizetype objectsCountOfBuckets() { return buckets().size(); }

    // One object per bucket, uploaded by the user into the user's own folder, of a type the bucket takes.
    bool uploadToEveryBucket(const QJsonObject &session, const QString &userId)
    {
        for (const QString &bucket : buckets()) {
            QSqlQuery types(m_db);
            types.prepare(QStringLiteral("SELECT allowed_mime_types FROM storage_buckets WHERE id = ?"));
            types.addBindValue(bucket);
            if (!types.exec() || !types.next())
                return false;
            const QJsonArray allowed = QJsonDocument::fromJson(types.value(0).toByteArray()).array();
            const QByteArray mime = allowed.isEmpty() ? QByteArray("text/plain") : allowed.first().toString().toUtf8();
            const auto reply = m_backend.request("POST", QStringLiteral("/storage/v1/object/%1/%2/seed.bin").arg(bucket, userId),
                                                 QByteArray("seed bytes"), session.value(QStringLiteral("access_token")).toString(),
                                                 {{"content-type", mime}});
            if (reply.status != 200) {
                qWarning() << bucket << reply.status << reply.body;
                return false;
            }
        }
        return true;
    }

    QStringList objectsOf(const QString &userId)
    {
        QStringList objects;
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT bucket_id || '/' || name FROM storage_objects WHERE owner = ? OR name LIKE ? ORDER BY 1"));
        query.addBindValue(userId);
        query.addBindValue(userId + QStringLiteral("/%"));
        if (query.exec()) {
            while (query.next())
                objects << query.value(0).toString();
        }
        return objects;
    }

    int storedFiles()
    {
        int count = 0;
        QDirIterator files(QDir(m_backend.dataDir()).filePath(QStringLiteral("objects")), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            ++count;
        }
        return count;
    }

    // Access tokens outlive the week the tests move the clock by, so that a refusal is the server's and not
    // the token's age.
    BackendFixture m_backend{{QStringLiteral("--jwt-expiry"), QString::number(2 * kWeek)}};
    QSqlDatabase m_db;
    QMap<QPair<QString, QString>, QString> m_seeded;
};

QTEST_GUILESS_MAIN(TestBackendAccountDelete)
#include "tst_backend_account_delete.moc"
