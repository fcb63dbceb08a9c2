// The home screen's reload against the stand-in backend: a reload that fails or does not end in time gives
// the toast online and nothing offline, and what was shown stays.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/services/app_config_service.h"
#include "features/home/home_refresh.h"
#include "features/home/home_sources.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "signed_in_client.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace std::chrono_literals;

// One backend, client and cache serve all rows, while the notifier is built anew for each row, so
// its state starts empty every time.
class TestHomeRefresh : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last, after the objects that talk to it.
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;
    std::unique_ptr<AppConfigService> m_config;

private slots:
    void initTestCase()
    {
        // A failure in this slot keeps the test rows from running at all.
        QVERIFY(m_backend.start());
        // Also fills in m_userId, which is why the check for an empty id follows it.
        m_client = test::signedInClient(m_backend, QStringLiteral("home@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        // The writer, the repository and the configuration service are handed raw pointers to the
        // objects made before them, which sets the order here and the reverse order in
        // cleanupTestCase.
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        // The lambda holds a guarded pointer, which turns null if the client is destroyed before
        // the service calls it.
        QPointer<BackendClient> client = m_client.get();
        m_config = std::make_unique<AppConfigService>([client] { return fetchAppConfigFromBackend(client); }, m_cache.get());
        // The single note behind the counts of 1 in each row. It stays in the backend for the
        // whole run.
        awaitTask(m_client->from("notes").insert(QJsonArray{QJsonObject{{"title", "Kept"}}}).execute());
    }

    // Runs after each row. A fault left in place would stall or fail the first load of the next
    // row.
    void cleanup() { m_backend.clearFaults(); }

    void cleanupTestCase()
    {
        // Users go before what they point to, and the cache is closed before the temporary
        // directory under it is removed.
        m_config.reset();
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_client.reset();
    }

    void toastOnlyWhenTheReloadGaveUpOnline_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("toast");
        // The delay of 5000 ms is well past the 1500 ms cap, so only the cap can end the wait in
        // time.
        const QJsonObject silent{{"table", "notes"}, {"method", "GET"}, {"delay_ms", 5000}, {"count", -1}};
        const QJsonObject failing{{"table", "notes"}, {"method", "GET"}, {"status", 500}, {"count", -1}};
        // An empty object means that no fault is set.
        QTest::newRow("answers in time") << QJsonObject() << true << false;
        QTest::newRow("no answer, online") << silent << true << true;
        QTest::newRow("no answer, offline") << silent << false << false;
        QTest::newRow("fails, online") << failing << true << true;
        QTest::newRow("fails, offline") << failing << false << false;
        // The notes answer normally here, so the toast shows that the configuration is part of
        // what the reload waits for.
        QTest::newRow("configuration does not answer, online")
            << QJsonObject{{"function", "app-config"}, {"delay_ms", 5000}, {"count", -1}} << true << true;
    }
    void toastOnlyWhenTheReloadGaveUpOnline()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, online);
        QFETCH(bool, toast);
        // GIVEN the notes loaded once and the stand-in then set to stall or fail
        NotesNotifier notes(*m_repo);
        // The first load must finish before the fault is set, since the fault hits the same GET on
        // notes.
        awaitTask(notes.start(m_userId));
        QCOMPARE(notes.notes().size(), 1);
        if (!fault.isEmpty())
            QVERIFY(m_backend.injectFault(fault));
        HomeSources sources;
        int profileReloads = 0;
        int todoReloads = 0;
        sources.reloadProfile = [&] { ++profileReloads; };
        sources.reloadTodos = [&] { ++todoReloads; };

        // WHEN the home screen reloads with a short cap in place of 15 s
        QElapsedTimer clock;
        clock.start();
        // An empty result means no toast.
        const std::optional<QString> shown =
            awaitTask(refreshHome(notes, m_config.get(), &sources, [online] { return online; }, 1500ms));

        // THEN the wait ended by the cap at the latest, the toast follows the network, and the notes stay
        QVERIFY2(clock.elapsed() < 4500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(shown.has_value(), toast);
        if (shown)
            QCOMPARE(*shown, QStringLiteral("Couldn't refresh. Pull down to try again."));
        // Both are reloaded exactly once in every row, also offline and when the notes fail.
        QCOMPARE(profileReloads, 1);
        QCOMPARE(todoReloads, 1);
        // A failed reload must not empty the list already shown.
        QCOMPARE(notes.notes().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHomeRefresh)
#include "tst_home_refresh.moc"
