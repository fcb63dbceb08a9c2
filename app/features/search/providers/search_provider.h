#pragma once

#include "core/network/triage_timer.h"
#include "core/network/is_online_notifier.h"
#include "core/state/async_value.h"
#include "domain/notes/state/search_query_notifier.h"
#include "features/search/models/search_outcome.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace corvella {

class NotesApi;
class IsOnlineNotifier;

// How long the smart search may take, and the one-shot timer that measures it (a fake one in tests).
struct SearchTimeout
{
    static constexpr std::chrono::milliseconds kDefault{8000};

    std::chrono::milliseconds duration = kDefault;
    std::function<std::unique_ptr<TriageTimer>()> makeTimer = [] { return std::make_unique<QtTriageTimer>(); };
};

extern const Provider<SearchTimeout> searchTimeoutProvider;

// The smart search: a query to the server's hits by meaning.
struct SearchBackend
{
    std::function<QCoro::Task<SmartSearchResponse>(QString query)> search;
};

// The smart search through the API service's "search" call; fails once the service is gone.
SearchBackend searchBackendThrough(QPointer<NotesApi> api);

// Calls the server function "search" through the app's API service.
extern const Provider<SearchBackend> searchBackendProvider;

// The outcome of the current query: smart results, or an empty list with the reason word matches stand in.
// Never an error. Recomputed when the query changes and on reload (Retry, or connectivity coming back);
// connectivity is read, not followed, so going offline keeps the outcome shown.
class SearchResultsNotifier : public QObject
{
    Q_OBJECT
public:
    SearchResultsNotifier(SearchQueryNotifier &query, IsOnlineNotifier &online, SearchBackend backend,
                          const SearchTimeout &timeout, QObject *parent = nullptr);
    ~SearchResultsNotifier() override;

    const AsyncValue<SearchOutcome> &state() const { return m_state; }
    // Asks again for the current query.
    Q_INVOKABLE void reload();

signals:
    void stateChanged();

private:
    static QCoro::Task<> ask(QPointer<SearchResultsNotifier> self, quint64 request, SearchBackend backend,
                             QString query);
    void settle(quint64 request, SearchOutcome outcome);
    void fail(quint64 request, const QString &failureType);
    void setState(AsyncValue<SearchOutcome> state);

    QPointer<SearchQueryNotifier> m_query;
    QPointer<IsOnlineNotifier> m_online;
    SearchBackend m_backend;
    std::chrono::milliseconds m_timeout;
    std::unique_ptr<TriageTimer> m_timer;
    AsyncValue<SearchOutcome> m_state;
    quint64 m_request = 0;
    quint64 m_lastSettled = 0;
};

extern const Provider<SearchResultsNotifier> searchResultsProvider;

// The name of the exception's type, for logs that must not carry its message.
QString failureTypeName(const std::exception &error);

} // namespace corvella
