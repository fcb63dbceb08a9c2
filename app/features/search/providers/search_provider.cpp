/*
 * Runs the smart search for the current query and brings a reply, a failure or a time-out to one
 * settled outcome. A changed query or a retry enters through reload, which numbers the request,
 * then settles at once (empty query, offline) or starts the timer and asks the backend. The reply,
 * an exception and the time-out then race under that number, and settle lets only the first one
 * through. The backend itself is a replaceable function that goes through the API service.
 */
#include "features/search/providers/search_provider.h"

#include "core/api/notes_api.h"
#include "core/api/api_providers.h"
#include "core/network/connectivity_providers.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "logging/log.h"

#include <QPointer>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Search");

// Type names from typeid are mangled: "St13runtime_error" comes back as "std::runtime_error". When
// demangling fails, the raw name is used.
QString demangled(const char *name)
{
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && readable ? readable : name);
    // The buffer comes from malloc, so it takes free; result already holds its own copy, and free
    // accepts the null of a failed call.
    std::free(readable);
    return result;
}

} // namespace

QString failureTypeName(const std::exception &error)
{
    // On a reference to a polymorphic class, typeid gives the type that was thrown, not
    // std::exception.
    return demangled(typeid(error).name());
}

const Provider<SearchTimeout> searchTimeoutProvider{"searchTimeoutProvider", [](ProviderScope &) {
    return std::make_unique<SearchTimeout>();
}};

SearchBackend searchBackendThrough(QPointer<NotesApi> api)
{
    return SearchBackend{[api](QString query) -> QCoro::Task<SmartSearchResponse> {
        // Tested at each call, since the service can go after the backend was made. The throw
        // surfaces at the co_await in ask, which hands it to fail.
        if (!api)
            throw std::runtime_error("the API service is gone");
        auto call = api->search(query);
        SmartSearchResponse response;
        response.results = co_await std::move(call);
        response.degraded = looksDegraded(response.results);
        co_return response;
    }};
}

const Provider<SearchBackend> searchBackendProvider{"searchBackendProvider", [](ProviderScope &scope) {
    return std::make_unique<SearchBackend>(searchBackendThrough(QPointer<NotesApi>(&scope.read(notesApiProvider))));
}};

SearchResultsNotifier::SearchResultsNotifier(SearchQueryNotifier &query, IsOnlineNotifier &online,
                                             SearchBackend backend, const SearchTimeout &timeout, QObject *parent)
    : QObject(parent)
    , m_query(&query)
    , m_online(&online)
    , m_backend(std::move(backend))
    , m_timeout(timeout.duration)
    , m_timer(timeout.makeTimer())
{
    connect(&query, &SearchQueryNotifier::changed, this, &SearchResultsNotifier::reload);
    // The query already present sends no signal, so the first outcome is asked for here.
    reload();
}

SearchResultsNotifier::~SearchResultsNotifier() = default;

void SearchResultsNotifier::reload()
{
    // A new number makes replies still under way stale. Numbers start at 1, so the initial
    // m_lastSettled of 0 matches no request.
    const quint64 request = ++m_request;
    m_timer->cancel();
    const QString query = m_query ? m_query->value().trimmed() : QString();
    if (query.isEmpty()) {
        settle(request, SearchOutcome{});
        return;
    }
    if (!m_online || !m_online->isOnline()) {
        settle(request, SearchOutcome{{}, SearchFallback::offline});
        return;
    }
    setState(m_state.reloading());
    m_timer->start(m_timeout, [this, request] { fail(request, QStringLiteral("TimeoutException")); });
    // Asked last because the task may finish without suspending: settle must then find the timer
    // running to cancel it, and its state must not be overwritten by the reloading one.
    ask(QPointer<SearchResultsNotifier>(this), request, m_backend, query);
}

// Static, with arguments by value: they live in the coroutine's frame, so the notifier may be
// destroyed during the wait, after which self is null and the answer is dropped.
QCoro::Task<> SearchResultsNotifier::ask(QPointer<SearchResultsNotifier> self, quint64 request,
                                         SearchBackend backend, QString query)
{
    QString failure;
    try {
        auto call = backend.search(query);
        const SmartSearchResponse response = co_await std::move(call);
        if (self) {
            self->settle(request, SearchOutcome{response.results, response.degraded
                                                                      ? std::optional(SearchFallback::words)
                                                                      : std::nullopt});
        }
        co_return;
    } catch (const std::exception &error) {
        failure = failureTypeName(error);
    } catch (...) {
        failure = QStringLiteral("unknown");
    }
    if (self)
        self->fail(request, failure);
}

void SearchResultsNotifier::settle(quint64 request, SearchOutcome outcome)
{
    // Only the first answer to the newest request counts: a reply after the time-out, or to an older query, is
    // dropped.
    if (request != m_request || m_lastSettled == request)
        return;
    // Marked before the signal goes out: a slot that calls reload may settle a newer number, which
    // this one must not overwrite afterwards.
    m_lastSettled = request;
    m_timer->cancel();
    setState(AsyncValue<SearchOutcome>::data(std::move(outcome)));
}

void SearchResultsNotifier::fail(quint64 request, const QString &failureType)
{
    // Tested here as well as in settle, so that a late failure is not even logged.
    if (request != m_request || m_lastSettled == request)
        return;
    logLine(kTag, QStringLiteral("smart search failed: ") + failureType);
    // Connectivity is read again at the failure: a connection lost during the wait gives offline,
    // not unreachable.
    const bool online = m_online && m_online->isOnline();
    settle(request, SearchOutcome{{}, online ? SearchFallback::unreachable : SearchFallback::offline});
}

void SearchResultsNotifier::setState(AsyncValue<SearchOutcome> state)
{
    m_state = std::move(state);
    emit stateChanged();
}

const Provider<SearchResultsNotifier> searchResultsProvider{"searchResultsProvider", [](ProviderScope &scope) {
    return std::make_unique<SearchResultsNotifier>(scope.read(searchQueryProvider), scope.read(isOnlineProvider),
                                                   scope.read(searchBackendProvider), scope.read(searchTimeoutProvider));
}};

} // namespace corvella
