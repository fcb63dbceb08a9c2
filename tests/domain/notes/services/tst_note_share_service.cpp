#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/services/note_share_service.h"
#include "signed_in_client.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// Share links against the stand-in backend: one token per shared note, written alone, and a revoke that
// makes the next link a new one.
class TestNoteShareService : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repository;
    FakeAnalyticsClient m_analytics;
    QList<Note> m_replaced;
    std::unique_ptr<NoteShareService> m_service;

    Note storedNote(const QString &title)
    {
        const PostgrestResponse stored = awaitTask(m_client->from("notes")
                                                       .insert(QJsonObject{{"title", title}, {"refined_text", "text"}})
                                                       .select()
                                                       .single()
                                                       .execute());
        return Note::fromJson(*stored.row());
    }

    QJsonObject serverRow(const QString &id)
    {
        return *awaitTask(m_client->from("notes").select().eq("id", id).single().execute()).row();
    }

    int sharedEvents() const
    {
        int count = 0;
        for (const FakeAnalyticsClient::Call &call : m_analytics.calls)
            count += call.name == QLatin1String("note_shared") ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("share@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repository = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        m_service = std::make_unique<NoteShareService>(
            m_repository.get(), [this](const Note &note) { m_replaced << note; }, &m_analytics,
            QStringLiteral("https://web.example"));
    }

    void aLinkIsMintedOnceAndWritesOnlyTheToken()
    {
        // GIVEN a note whose title changed on the server after the list read it
        const Note listed = storedNote(QStringLiteral("Old title"));
        awaitTask(m_client->from("notes").update(QJsonObject{{"title", "New title"}}).eq("id", listed.id()).execute());

        // WHEN its link is asked for
        const QString url = awaitTask(m_service->ensureShareLink(listed));

        // THEN the token alone was written: the server's title survives, and the list gets the server's note
        const QRegularExpression shape(QStringLiteral("^https://web\\.example/shared/[0-9a-f]{32}$"));
        QVERIFY2(shape.match(url).hasMatch(), qPrintable(url));
        const QJsonObject row = serverRow(listed.id());
        QCOMPARE(row.value("share_token").toString(), url.section('/', -1));
        QCOMPARE(row.value("title").toString(), QStringLiteral("New title"));
        QCOMPARE(m_replaced.last().title(), QStringLiteral("New title"));
        QCOMPARE(sharedEvents(), 1);

        // WHEN asked again with the shared note THEN the same link, nothing written, no second event
        const int replacedBefore = m_replaced.size();
        QCOMPARE(awaitTask(m_service->ensureShareLink(m_replaced.last())), url);
        QCOMPARE(m_replaced.size(), replacedBefore);
        QCOMPARE(sharedEvents(), 1);

        // WHEN revoked THEN the column is cleared and the next link has a new token
        awaitTask(m_service->revokeShareLink(m_replaced.last()));
        QVERIFY(serverRow(listed.id()).value("share_token").isNull());
        QVERIFY(!m_replaced.last().shareToken());
        const QString next = awaitTask(m_service->ensureShareLink(m_replaced.last()));
        QVERIFY(next != url);
    }

    void tokensAre32LowerCaseHexDigits()
    {
        const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
        QSet<QString> seen;
        for (int i = 0; i < 500; ++i) {
            const QString token = NoteShareService::mintToken();
            QVERIFY2(hex.match(token).hasMatch(), qPrintable(token));
            seen.insert(token);
        }
        QCOMPARE(seen.size(), 500);
    }
};

QTEST_GUILESS_MAIN(TestNoteShareService)
#include "tst_note_share_service.moc"
