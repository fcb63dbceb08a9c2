/*
 * Runs the search screen on two strings that move at different speeds: the typed query, which
 * follows the field after a pause, and the submitted query, which lives in a notifier and changes
 * on submit or clearing. A change in the query, results, device notes, recent searches or
 * language, or the end of the pause, leads to rebuild, which chooses the body, gathers its inputs
 * and puts the new rows into the one model. The state needs attach first; until then the invokable
 * methods do nothing and the body is blank.
 */
#include "features/search/screen/search_screen_state.h"
#include "core/network/is_online_notifier.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "analytics/analytics_client.h"
#include "features/search/providers/device_search_providers.h"
#include "features/search/providers/recent_searches_provider.h"
#include "features/search/providers/search_provider.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"
#include "router/router.h"

#include <QTimer>

namespace corvella {

namespace {

// A task started without waiting; the recent searches log their own failures.
void runDetached(QCoro::Task<> work)
{
    // Destroying a QCoro task does not stop its coroutine, so the work goes on after this returns.
    // Nobody awaits it, so an exception leaving it would reach no caller.
    [[maybe_unused]] auto running = std::move(work);
}

// The name and parameters are taken by value because the coroutine can outlive the caller's
// strings while it is suspended. Failures end in the log, so a lost event cannot disturb a search.
QCoro::Task<> sendEvent(AnalyticsClient *analytics, QString name, QVariantMap parameters)
{
    try {
        co_await analytics->logEvent(name, parameters);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("search"), QStringLiteral("event %1 not sent: ").arg(name) + safeErrorText(error));
    }
}

} // namespace

SearchScreenState::SearchScreenState(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

SearchScreenState::~SearchScreenState()
{
    // The pending callback captures this object, so it must not fire after destruction. The timer
    // is null if attach never ran.
    if (m_pause)
        m_pause->cancel();
    // The query is emptied once the screen is gone, so that the results drop to their empty outcome; the
    // recent searches stay.
    if (m_queryNotifier) {
        QPointer<SearchQueryNotifier> query = m_queryNotifier;
        // Emptying the query right here could call rebuild on an object being destroyed, as its
        // connections still stand. One turn of the event loop later they are gone, and the
        // notifier as context drops the call if it has gone too.
        QTimer::singleShot(0, query.data(), [query] {
            if (query)
                query->set(QString());
        });
    }
}

void SearchScreenState::attachTo(ProviderScope &scope)
{
    // The callbacks below can be called after the scope or router is gone, so they hold weak
    // pointers and check them. A lost scope gives an empty watch, which rebuild treats as no
    // matches.
    QPointer<ProviderScope> scoped = &scope;
    AnalyticsClient *analytics = &scope.read(analyticsClientProvider);
    QPointer<NetworkTriageNotifier> triage = &scope.read(networkTriageProvider);
    QPointer<Router> router = &scope.read(appRouterProvider).router();
    attach(Deps{
        scope.read(searchQueryProvider),
        scope.read(searchResultsProvider),
        scope.read(searchDeviceNotesProvider),
        scope.read(recentSearchesProvider),
        scope.read(isOnlineProvider),
        [scoped](const QString &query) {
            return scoped ? scoped->watch(searchDeviceMatchesProvider, query) : ProviderWatch<DeviceMatchesNotifier>();
        },
        [triage] { return triage && triage->state() == NetworkStatus::blocked; },
        [analytics](const QString &name, const QVariantMap &parameters) {
            runDetached(sendEvent(analytics, name, parameters));
        },
        [router](const QString &location) {
            if (router)
                router->push(location);
        },
        [router] {
            if (router)
                router->pop();
        },
        [] { return std::make_unique<QtTriageTimer>(); },
    });
}

void SearchScreenState::attach(Deps deps)
{
    m_deps = std::make_unique<Deps>(std::move(deps));
    // A separate weak pointer, because the destructor must be able to tell whether the notifier
    // still exists, which the reference in Deps cannot.
    m_queryNotifier = &m_deps->query;
    m_pause = m_deps->makeTimer();
    connect(&m_deps->query, &SearchQueryNotifier::changed, this, &SearchScreenState::rebuild);
    // Tracking and rebuilding share one handler, so a finished search is counted once before its
    // rows appear.
    connect(&m_deps->results, &SearchResultsNotifier::stateChanged, this, [this] {
        onResults();
        rebuild();
    });
    connect(&m_deps->deviceNotes, &DeviceNotesNotifier::stateChanged, this, &SearchScreenState::rebuild);
    connect(&m_deps->recents, &RecentSearchesNotifier::itemsChanged, this, &SearchScreenState::rebuild);
    connect(&m_deps->online, &IsOnlineNotifier::changed, this, &SearchScreenState::onOnlineChanged);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &SearchScreenState::rebuild);

    const QString start = m_deps->query.value().trimmed();
    if (!start.isEmpty()) {
        setField(start);
        // With field, typed query and submitted query all agreeing from the start, the first
        // rebuild needs no typing pause.
        m_typedQuery = start;
    }
    rebuild();
    // After the first frame, once the view stands.
    QTimer::singleShot(0, this, [this, start] {
        if (!start.isEmpty())
            runDetached(m_deps->recents.add(start));
        else
            emit focusRequested();
    });
}

SearchBody SearchScreenState::body() const
{
    if (!m_deps)
        return SearchBody::blank;
    // The body is not stored but worked out from these three strings on each call, so the property
    // and rebuild cannot disagree.
    return chooseSearchBody(m_fieldText, m_deps->query.value(), m_typedQuery);
}

void SearchScreenState::setFieldText(const QString &text)
{
    if (!m_deps)
        return;
    // The cut to 200 code units comes before trimming, so leading spaces count towards the limit.
    setField(text.left(kMaxFieldLength));
    const QString trimmed = m_fieldText.trimmed();
    m_pause->cancel();
    if (trimmed.isEmpty()) {
        resetQuery();
        return;
    }
    rebuild();
    // Each edit cancels the previous wait: "b", "bu" and "bud" typed 100 ms apart update the
    // matches once, 150 ms after the last. The rebuild before it lets the body react to the field
    // at once.
    m_pause->start(kTypingPause, [this, trimmed] { setTypedQuery(trimmed); });
}

void SearchScreenState::submit(const QString &text)
{
    if (!m_deps)
        return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Without this, typing "bud" and picking the recent "budget" within 150 ms would let the old
    // timer put "bud" back as the typed query.
    m_pause->cancel();
    emit unfocusRequested();
    if (m_fieldText != trimmed)
        setField(trimmed);
    // Set before the notifier changes, since its signal can run rebuild at once and the body
    // depends on both strings.
    m_typedQuery = trimmed;
    if (m_deps->query.value() == trimmed)
        retry();
    else
        m_deps->query.set(trimmed);
    rebuild();
    runDetached(m_deps->recents.add(trimmed));
}

void SearchScreenState::retry()
{
    if (m_deps)
        m_deps->results.reload();
}

void SearchScreenState::resetQuery()
{
    // Forgetting the tracked query lets the same words count as a new search after clearing.
    m_lastTracked.reset();
    if (!m_deps->query.value().isEmpty())
        m_deps->query.set(QString());
    setTypedQuery(QString());
}

void SearchScreenState::clearField()
{
    if (!m_deps)
        return;
    m_pause->cancel();
    setField(QString());
    resetQuery();
    emit focusRequested();
}

void SearchScreenState::removeRecent(const QString &entry)
{
    if (m_deps)
        runDetached(m_deps->recents.remove(entry));
}

QStringList SearchScreenState::clearRecents()
{
    if (!m_deps)
        return {};
    // Copied first, because the clearing task starts running at once and may empty the list before
    // it returns.
    const QStringList before = m_deps->recents.items();
    runDetached(m_deps->recents.clear());
    return before;
}

void SearchScreenState::restoreRecents(const QStringList &items)
{
    if (m_deps)
        runDetached(m_deps->recents.restore(items));
}

void SearchScreenState::openNote(const QString &noteId)
{
    if (m_deps && !noteId.isEmpty())
        m_deps->push(QStringLiteral("/note/") + noteId);
}

void SearchScreenState::back()
{
    if (m_deps)
        m_deps->pop();
}

void SearchScreenState::setTypedQuery(const QString &query)
{
    m_typedQuery = query;
    rebuild();
}

void SearchScreenState::setField(const QString &text)
{
    if (m_fieldText == text)
        return;
    m_fieldText = text;
    emit fieldTextChanged();
}

void SearchScreenState::onResults()
{
    const QString query = m_deps->query.value();
    const AsyncValue<SearchOutcome> &state = m_deps->results.state();
    // A reload of the same query is not tracked again: "budget" and then Retry gives one event,
    // while "budget", "zebra", "budget" gives three.
    if (query.isEmpty() || query == m_lastTracked || state.isLoading() || !state.value)
        return;
    m_lastTracked = query;
    // Only sizes: the text of a search never leaves the device in analytics.
    m_deps->track(QStringLiteral("search_performed"),
                  {{QStringLiteral("query_length"), int(query.size())},
                   {QStringLiteral("result_count"), int(state.value->results.size())}});
}

void SearchScreenState::onOnlineChanged(bool online)
{
    if (!online || m_deps->query.value().trimmed().isEmpty())
        return;
    // Only fallbacks caused by the connection are worth asking again for; a words fallback stays
    // until the user retries.
    const std::optional<SearchOutcome> &outcome = m_deps->results.state().value;
    if (outcome && outcome->fallback
        && (*outcome->fallback == SearchFallback::offline || *outcome->fallback == SearchFallback::unreachable))
        retry();
}

void SearchScreenState::rebuild()
{
    if (!m_deps)
        return;
    const SearchBody shown = body();
    const AppLocalizations &l10n = l10nForCurrentLocale();
    QList<SearchRow> rows;
    switch (shown) {
    case SearchBody::idle:
        rows = idleRows(l10n, m_deps->recents.items());
        break;
    case SearchBody::typing: {
        watchMatches(m_typedMatches, m_typedQuery);
        DeviceMatchesNotifier *matches = m_typedMatches.get();
        rows = typingRows(l10n, m_typedQuery, matches ? matches->state().value : std::nullopt);
        break;
    }
    case SearchBody::submitted: {
        const QString query = m_deps->query.value().trimmed();
        watchMatches(m_submittedMatches, query);
        if (m_seenQuery != query) {
            // A new query starts with a fresh set; the same one keeps it across Retry and changes of the notes.
            m_seenQuery = query;
            m_seenOnDevice.clear();
        }
        const AsyncValue<SearchOutcome> &outcome = m_deps->results.state();
        const auto &corpus = m_deps->deviceNotes.state().value;
        DeviceMatchesNotifier *matches = m_submittedMatches.get();
        SubmittedInputs inputs;
        inputs.query = query;
        inputs.outcomeLoading = outcome.isLoading();
        inputs.outcome = outcome.value;
        // Two checks: the state may have no value yet, and a value may itself be empty. In both
        // cases deviceNotes keeps its default.
        if (corpus && *corpus)
            inputs.deviceNotes = (*corpus)->notes();
        inputs.matches = matches ? matches->state().value : std::nullopt;
        inputs.networkBlocked = m_deps->networkBlocked();
        // The set is passed by reference, so whatever this pass adds is still there at the next
        // rebuild of the same query.
        rows = submittedRows(l10n, inputs, m_seenOnDevice);
        break;
    }
    case SearchBody::blank:
        break;
    }
    // Rows go in before the signal, so a view reacting to the new body already finds its rows. The
    // signal is sent on every rebuild, even when the body stays the same.
    m_rows.setRows(std::move(rows));
    emit bodyChanged();
}

void SearchScreenState::watchMatches(ProviderWatch<DeviceMatchesNotifier> &watch, const QString &query)
{
    // This runs on each rebuild, so a watch already on this query is kept rather than replaced and
    // connected again.
    if (watch.get() && watch->query() == query)
        return;
    if (watch.get())
        disconnect(watch.get(), nullptr, this, nullptr);
    watch = m_deps->watchMatches(query);
    if (watch.get())
        connect(watch.get(), &DeviceMatchesNotifier::stateChanged, this, &SearchScreenState::rebuild);
}

} // namespace corvella
