#pragma once

#include "core/db/local_cache_db.h"
#include "core/services/app_config.h"
#include "core/session/session_providers.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// Calls the backend function "app-config" (GET, no body) and gives the reply body as it arrived; throws when
// the call fails. Kept to one function so that the service can be tested without a backend. The body is
// taken raw because decoding it with QJson loses how numbers were written (5 against 5.0), which the
// parsing rules tell apart.
using AppConfigFetch = std::function<QCoro::Task<QByteArray>()>;

// The remote configuration for the whole app: fetched from the backend, kept in memory and in the local
// cache database (entry "app_config_raw") so that an offline start still has it, and announced with a new
// revision number whenever a new record arrives. Any code reads it synchronously through current(); views
// that rebuild when it changes watch appConfigProvider.
//
// Nothing here reaches the caller as a failure: a fetch that fails falls back to the record in memory, then
// the stored one, then the built-in defaults, and leaves the configuration stale so that the next refresh
// tries again.
class AppConfigService : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 kStaleAfterMs = 900'000;
    static constexpr const char *kCacheKey = "app_config_raw";

    AppConfigService(AppConfigFetch fetch, LocalCacheDb *cache, Clock clock = {}, QObject *parent = nullptr);
    ~AppConfigService() override;

    // The cached record, or the built-in defaults when nothing is cached.
    AppConfig current() const;
    bool hasCached() const { return m_cached.has_value(); }
    int revision() const { return m_revision; }

    // Fetches now, or joins the fetch already running; gives the record.
    QCoro::Task<AppConfig> refresh();
    // Refreshes when isStale says so.
    QCoro::Task<> refreshIfStale();
    // True before the first successful fetch and once the last one is 900 s old or older.
    bool isStale(const QDateTime &now) const;
    bool isStale() const { return isStale(m_clock()); }
    // The cached record at once, otherwise the running fetch or a new one.
    QCoro::Task<AppConfig> prefetch();
    // When nothing is cached, loads the stored record; true when a record is cached afterwards. Publishes no
    // revision and does not count as a fetch.
    QCoro::Task<bool> seedFromPersisted();

signals:
    // A new record arrived; revisions count up from 1.
    void revisionPublished(int revision);
    // The running fetch ended (internal: joiners of the fetch wait for it).
    void fetchSettled();

private:
    struct Flight;
    struct FetchResult
    {
        AppConfig record;
        // The record already cached, given back because the fetch failed: not a new revision.
        bool isCachedRecord = false;
    };

    QCoro::Task<AppConfig> runRefresh();
    QCoro::Task<FetchResult> fetchAppConfig();
    QCoro::Task<std::optional<AppConfig>> readPersistedConfig();

    AppConfigFetch m_fetch;
    QPointer<LocalCacheDb> m_cache;
    Clock m_clock;
    std::optional<AppConfig> m_cached;
    // The running fetch, shared by every caller of refresh until it ends.
    std::shared_ptr<Flight> m_flight;
    std::optional<QDateTime> m_lastSuccess;
    int m_revision = 0;
};

// The real fetch: "app-config" through the backend client's function invoker, with GET and no body, and
// none of the server-function client's extra headers or retries. Gives the reply body as it arrived; throws
// when the call fails or the client is gone.
QCoro::Task<QByteArray> fetchAppConfigFromBackend(QPointer<BackendClient> client);

inline const Provider<AppConfigFetch> appConfigFetchProvider{"appConfigFetchProvider", [](ProviderScope &scope) {
    QPointer<BackendClient> client = &scope.read(supabaseClientProvider);
    return std::make_unique<AppConfigFetch>([client] { return fetchAppConfigFromBackend(client); });
}};

inline const Provider<AppConfigService> appConfigServiceProvider{
    "appConfigServiceProvider", [](ProviderScope &scope) {
        return std::make_unique<AppConfigService>(scope.read(appConfigFetchProvider), &scope.read(localCacheDbProvider));
    }};

} // namespace corvella
