#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// Counts the calls of the title function on their way to the stand-in.
class TitleCallCounter : public HttpClient
{
public:
    int titleCalls = 0;

    QNetworkReply *send(HttpRequest request) override
    {
        if (request.request.url().path().endsWith(QLatin1String("/functions/v1/title")))
            ++titleCalls;
        return m_inner.send(std::move(request));
    }

private:
    NetworkHttpClient m_inner;
};

QCoro::Task<QString> titleTestDeviceId()
{
    co_return QStringLiteral("device-title-test");
}

} // namespace

// A note's title against the stand-in backend, through the title controller the note's header uses: the one
// automatic title once a placeholder-titled note gets its transcript, and a rename made offline that is kept
// on this device and reaches the backend when the outbox drains.
class TestNoteTitleBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::shared_ptr<TitleCallCounter> m_http = std::make_shared<TitleCallCounter>();
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;
    std::unique_ptr<ProviderScope> m_scope;
    NotesNotifier *m_notes = nullptr;
    std::unique_ptr<QQmlEngine> m_engine;

    // The header's title controller, showing the note.
    std::unique_ptr<QObject> makeController()
    {
        QQmlComponent component(m_engine.get());
        component.setData("import Corvella.NoteBody\nNoteTitleController { }", QUrl(QStringLiteral("qrc:/tst_note_title_backend/Title.qml")));
        std::unique_ptr<QObject> controller(component.create());
        if (!controller)
            qWarning() << component.errors();
        return controller;
    }

    std::optional<Note> listed(const QString &id) const
    {
        for (const Note &note : m_notes->notes()) {
            if (note.id() == id)
                return note;
        }
        return std::nullopt;
    }

    QString storedTitle(const QString &id)
    {
        const QJsonArray rows = awaitTask(m_client->from("notes").select("title").eq("id", id).execute()).rows();
        return rows.isEmpty() ? QString() : rows.at(0).toObject().value("title").toString();
    }

    QString storeNote(const QString &title, const QString &text)
    {
        return awaitTask(m_client->from("notes").insert(QJsonObject{{"title", title}, {"original_text", text}}).select().single().execute())
            .data.toObject().value("id").toString();
    }

    // Loads the list afresh, as a new sign-in does: this device's copies first, then the backend's rows, and
    // waits until the list holds the note as the backend has it.
    bool loadList(const QString &id)
    {
        awaitTask(m_notes->start(std::nullopt));
        awaitTask(m_notes->start(m_userId));
        const QJsonObject row = awaitTask(m_client->from("notes").select("original_text").eq("id", id).execute()).rows().at(0).toObject();
        return QTest::qWaitFor([&] { return listed(id) && listed(id)->originalText() == row.value("original_text").toString(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("tin@example.com"), m_userId, m_http);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());

        m_scope = std::make_unique<ProviderScope>();
        BackendClient *client = m_client.get();
        m_scope->overrideWith(apiClientProvider, [client](ProviderScope &) {
            ApiClientOptions options;
            options.deviceId = titleTestDeviceId;
            return std::make_unique<ApiClient>(*client, options);
        });
        NotesRepository *repo = m_repo.get();
        m_scope->overrideWith(notesProvider, [repo, this](ProviderScope &) {
            auto notes = std::make_unique<NotesNotifier>(*repo);
            m_notes = notes.get();
            return notes;
        });
        m_scope->read(notesProvider);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_scope->attachTo(m_engine.get());
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_scope.reset();
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_client.reset();
    }

    void aPlaceholderTitleIsReplacedOnceTheTranscriptArrives()
    {
        // GIVEN a voice memo still without its transcript, titled with the placeholder
        const QString id = storeNote(QString::fromUtf8("Voice memo — 3 May"), QString());
        QVERIFY(loadList(id));
        std::unique_ptr<QObject> controller = makeController();
        QVERIFY(controller);
        controller->setProperty("note", QVariant::fromValue(*listed(id)));
        QTest::qWait(200);
        QCOMPARE(m_http->titleCalls, 0);

        // WHEN its transcript arrives
        awaitTask(m_client->from("notes")
                      .update(QJsonObject{{"original_text", "We planned the garden beds for spring and summer"},
                                          {"updated_at", Timestamp::now().toIsoString()}})
                      .eq("id", id)
                      .execute());
        QVERIFY(loadList(id));
        controller->setProperty("note", QVariant::fromValue(*listed(id)));

        // THEN one title call gives the note its new title, in the list and on the backend
        const QString expected = QStringLiteral("We planned the garden beds for");
        QVERIFY(QTest::qWaitFor([&] { return storedTitle(id) == expected; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return listed(id) && listed(id)->title() == expected; }, 5000));
        QCOMPARE(m_http->titleCalls, 1);

        // AND showing the note again asks for no other title
        controller->setProperty("note", QVariant::fromValue(*listed(id)));
        QTest::qWait(200);
        QCOMPARE(m_http->titleCalls, 1);
    }

    void aRenameMadeOfflineReachesTheBackendAfterTheDrain()
    {
        // GIVEN a note on the list, and the connection gone when it is renamed
        const QString id = storeNote(QStringLiteral("Standup"), QStringLiteral("Short words."));
        QVERIFY(loadList(id));
        std::unique_ptr<QObject> controller = makeController();
        QVERIFY(controller);
        controller->setProperty("note", QVariant::fromValue(*listed(id)));
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", 1}}));

        // WHEN it is renamed
        QMetaObject::invokeMethod(controller.get(), "rename", Q_ARG(QString, QStringLiteral("Daily standup")),
                                  Q_ARG(QString, QStringLiteral("Standup")));

        // THEN the new title shows at once and is kept on this device, while the backend has the old one
        QVERIFY(QTest::qWaitFor([&] { return listed(id) && listed(id)->title() == QStringLiteral("Daily standup"); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !awaitTask(m_cache->outbox().pendingOps(m_userId)).isEmpty(); }, 5000));
        QCOMPARE(storedTitle(id), QStringLiteral("Standup"));

        // WHEN the outbox drains THEN the backend has the new title
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerNotesOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        QCOMPARE(storedTitle(id), QStringLiteral("Daily standup"));
        QVERIFY(awaitTask(m_cache->outbox().pendingOps(m_userId)).isEmpty());
    }
};

QTEST_MAIN(TestNoteTitleBackend)
#include "tst_note_title_backend.moc"
