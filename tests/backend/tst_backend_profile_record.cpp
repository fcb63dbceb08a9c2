/*
 * Drives the backend over HTTP as signed-in users and checks what they can read back: profile
 * defaults, which columns an owner may write, avatar uploads and the welcome note. One fixture
 * serves the whole class; it is started once and reset before each test, so the tests sign the
 * same addresses in afresh. Signing in yields a token, ownRow() turns the token into that user's
 * profile row, and the row's id goes into later paths. What a write did is judged by reading the
 * data again, not by the reply alone.
 */
#include "backend_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace corvella::test;

// The profile row at the stand-in: what a new account starts with, and what its owner (and nobody else) may
// write.
class TestBackendProfileRecord : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests, and a failure here keeps them from running.
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Qt Test calls this before each test function and again before each data row, so rows left by
    // one case cannot satisfy or spoil the next.
    void init() { QVERIFY(m_backend.reset()); }

    void aNewAccountStartsWithTheDefaults()
    {
        const QString ada = m_backend.signInWithCode(QStringLiteral("ada@example.com"));
        const QString bo = m_backend.signInWithCode(QStringLiteral("bo@example.com"));
        const QJsonObject adaRow = ownRow(ada);
        // Comparing with a QJsonValue also checks the type: a missing column reads as Undefined,
        // which is not equal to false, while toBool() would let it pass.
        QCOMPARE(adaRow.value("onboarding_completed"), QJsonValue(false));
        QCOMPARE(adaRow.value("todo_auto_add"), QJsonValue(false));
        QCOMPARE(adaRow.value("todo_reminders"), QJsonValue(true));
        // isNull() is false for a missing key, so the column has to be present and hold JSON null.
        QVERIFY(adaRow.value("avatar_url").isNull());
        QVERIFY(adaRow.value("default_style_id").isNull());
        QVERIFY(adaRow.value("audio_retention_days").isNull());
        const QString code = adaRow.value("referral_code").toString();
        QCOMPARE(code.size(), 10);
        QVERIFY(code != ownRow(bo).value("referral_code").toString());
    }

    void theOwnerWritesTheAppsColumnsOnly()
    {
        const QString ada = m_backend.signInWithCode(QStringLiteral("ada@example.com"));
        const QJsonObject before = ownRow(ada);
        // Six columns the owner may set travel with four the server owns. The request as a whole
        // must succeed, so the protected columns are expected to be ignored rather than to cause a
        // refusal.
        const auto reply = m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + before.value("id").toString(),
            QJsonObject{{"display_name", "Ada"}, {"default_style_id", "keep-original"}, {"onboarding_completed", true},
                        {"audio_retention_days", 30}, {"todo_auto_add", true}, {"todo_reminders", false},
                        {"role", "staff"}, {"referral_code", "MINE"}, {"email", "x@example.com"},
                        {"created_at", "2000-01-01T00:00:00Z"}},
            ada);
        QVERIFY2(reply.status >= 200 && reply.status < 300, reply.body.constData());

        const QJsonObject after = ownRow(ada);
        QCOMPARE(after.value("display_name").toString(), QStringLiteral("Ada"));
        QCOMPARE(after.value("audio_retention_days").toInt(), 30);
        // The default is true, so reading false shows that the write took effect.
        QCOMPARE(after.value("todo_reminders"), QJsonValue(false));
        // What the server owns stays as it was.
        for (const char *column : {"role", "referral_code", "email", "created_at"})
            QCOMPARE(after.value(QLatin1String(column)), before.value(QLatin1String(column)));
    }

    void anotherUserNeitherReadsNorWritesTheRow()
    {
        const QString ada = m_backend.signInWithCode(QStringLiteral("ada@example.com"));
        const QString bo = m_backend.signInWithCode(QStringLiteral("bo@example.com"));
        const QString adaId = ownRow(ada).value("id").toString();

        QCOMPARE(m_backend.request("GET", "/rest/v1/profiles?select=*&id=eq." + adaId, {}, bo).array().size(), 0);
        // The reply is not checked; the proof is that Ada's display_name is still null afterwards.
        m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + adaId, QJsonObject{{"display_name", "Bo was here"}}, bo);
        QVERIFY(ownRow(ada).value("display_name").isNull());
    }

    void photosAreWrittenOnlyUnderTheCallersFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("stored");
        QTest::newRow("own folder") << "own" << true;
        QTest::newRow("another user's folder") << "other" << false;
        QTest::newRow("outside any user") << "shared" << false;
    }
    void photosAreWrittenOnlyUnderTheCallersFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, stored);
        const QString ada = m_backend.signInWithCode(QStringLiteral("ada@example.com"));
        const QString bo = m_backend.signInWithCode(QStringLiteral("bo@example.com"));
        const QString adaId = ownRow(ada).value("id").toString();
        const QString boId = ownRow(bo).value("id").toString();
        // "own" becomes Ada's id and "other" becomes Bo's, while "shared" is used literally as a
        // folder that is no user's id.
        const QString segment = folder == QLatin1String("own") ? adaId : folder == QLatin1String("other") ? boId : folder;
        const QString object = "/storage/v1/object/avatars/" + segment + "/avatar.jpg";

        const auto upload = m_backend.request("POST", object, "jpeg bytes", ada, {{"Content-Type", "image/jpeg"}});

        // Comparing two booleans lets one line serve accepted and refused uploads alike.
        QCOMPARE(upload.status >= 200 && upload.status < 300, stored);
        // The bucket is public: what was stored is read without signing in, as other members' apps do.
        const auto read = m_backend.request("GET", "/storage/v1/object/public/avatars/" + segment + "/avatar.jpg");
        QCOMPARE(read.status == 200, stored);
    }

    void theWelcomeNoteIsMadeOncePerUser()
    {
        const QString ada = m_backend.signInWithCode(QStringLiteral("ada@example.com"));
        const QString adaId = ownRow(ada).value("id").toString();
        // The second call must also answer 200, yet the count below must stay at one note.
        for (int call = 0; call < 2; ++call) {
            const auto reply = m_backend.request("POST", "/functions/v1/seed-welcome-note", {}, ada);
            QVERIFY2(reply.status == 200, reply.body.constData());
        }
        const QJsonArray notes = m_backend.request("GET", "/rest/v1/notes?select=*&source_type=eq.welcome", {}, ada).array();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().toObject().value("user_id").toString(), adaId);
    }

private:
    // The query has no id filter and relies on the backend showing a caller just their own row.
    // With no row the result is an empty object, which avoids calling first() on an empty array.
    QJsonObject ownRow(const QString &token)
    {
        const QJsonArray rows = m_backend.request("GET", "/rest/v1/profiles?select=*", {}, token).array();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestBackendProfileRecord)
#include "tst_backend_profile_record.moc"
