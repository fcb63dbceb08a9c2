// Runs the home screen's stand-in Qt Quick test: the app's backend client is replaced by one signed in to
// the stand-in backend, and the local cache lives in a folder of the test's own.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/models/timestamp.h"
#include "core/providers/platform_providers.h"
#include "core/recording_strip/recording_state.h"
#include "core/session/session_providers.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "domain/settings/tour/tour_preferences.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

class HomeBackendDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    explicit HomeBackendDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        const QString cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        // What the machine remembers (whether the tour was opened) starts empty for the test.
        const QString preferencesFile = m_dir.filePath(QStringLiteral("preferences.ini"));
        scope->overrideWith(preferencesProvider, [preferencesFile](ProviderScope &) { return std::make_unique<Preferences>(preferencesFile); });
        if (!m_backend.start())
            return;
        std::unique_ptr<BackendClient> client = test::signedInClient(m_backend, QStringLiteral("home@example.com"), m_userId);
        m_client = client.get();
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    // The sample note a new account starts with.
    Q_INVOKABLE void storeSampleNote()
    {
        store(QJsonArray{QJsonObject{{"title", "Welcome"}, {"source_type", "welcome"}, {"user_id", m_userId},
                                     {"created_at", Timestamp::now().toIsoString()}}});
    }
    // count notes an hour apart, the newest an hour old.
    Q_INVOKABLE void storeNotes(int count)
    {
        const qint64 now = Timestamp::now().usecsSinceEpoch();
        QJsonArray rows;
        for (int i = 0; i < count; ++i) {
            rows.append(QJsonObject{{"title", QStringLiteral("Note %1").arg(i)}, {"user_id", m_userId},
                                    {"created_at", Timestamp::fromUsecsSinceEpoch(now - qint64(i + 1) * 3'600'000'000).toIsoString()}});
        }
        store(rows);
    }
    // An open to-do typed by hand elsewhere, and the to-do lists read again, as the app reads them when it
    // hears of a change.
    Q_INVOKABLE void storeTodo(const QString &text)
    {
        if (!m_client || !m_scope)
            return;
        awaitTask(m_client->from("tasks").insert(QJsonArray{QJsonObject{{"text", text}, {"user_id", m_userId}, {"source", "manual"}}}).execute());
        awaitTask(m_scope->read(tasksProvider).refresh());
    }
    // The tour page was opened on this machine, as it records when it opens.
    Q_INVOKABLE void markTourOpened()
    {
        if (m_scope)
            m_scope->read(preferencesProvider).setBool(kTourOpenedKey, true);
    }
    Q_INVOKABLE int recordRequests() { return m_scope ? m_scope->read(startRecordingRequestProvider).value() : -1; }

private:
    void store(const QJsonArray &rows)
    {
        if (m_client)
            awaitTask(m_client->from("notes").insert(rows).execute());
    }

    QPointer<ProviderScope> m_scope;
    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
};

void registerHomeBackendDriver()
{
    qmlRegisterSingletonType<HomeBackendDriver>("HomeBackendTest", 1, 0, "HomeBackendDriver",
                                                [](QQmlEngine *engine, QJSEngine *) -> QObject * {
                                                    return new HomeBackendDriver(ProviderScope::ofEngine(engine));
                                                });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerHomeBackendDriver)

#include "home_backend_driver.moc"
