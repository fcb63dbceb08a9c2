/*
 * Shows a note's cached suggestions at once and asks the server when they are stale or absent.
 * Construction starts evaluate(), which publishes a non-empty cache entry and, if needed, starts a
 * background refresh; without such an entry it waits for the fetch. A refresh that brings
 * different items runs evaluate() again, which picks them up from the cache. Fetch times are
 * shared by all notifiers in the process, and a generation number drops the results of superseded
 * runs.
 */
#include "features/notes/providers/note_suggestions_provider.h"

#include "core/api/api_providers.h"
#include "core/api/notes_api.h"
#include "core/db/local_cache_db.h"
#include "core/errors/error_helpers.h"
#include "core/network/route_retry.h"
#include "core/services/app_config_service.h"
#include "logging/log.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace corvella {

namespace {

// When each note's suggestions were last fetched, for the life of the process.
QHash<QString, qint64> &fetchedAt()
{
    // Held in memory only, so after a restart the first read finds no time and treats a cached
    // entry as stale.
    static QHash<QString, qint64> times;
    return times;
}

QByteArray itemsJson(const QList<NoteSuggestion> &items)
{
    QJsonArray array;
    for (const NoteSuggestion &item : items)
        array.append(item.toJson());
    // The serialised form serves as the equality test in refreshInBackground(), so a changed order
    // of items counts as a difference too.
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

namespace notesuggestions {

QString cacheKey(const QString &noteId)
{
    return QStringLiteral("note_suggestions:") + noteId;
}

QCoro::Task<std::optional<NoteSuggestions>> fetch(QString noteId, NoteSuggestionsNotifier::Dependencies deps)
{
    std::optional<NoteSuggestions> result;
    try {
        NoteSuggestionsNotifier::Fetch call = deps.fetch;
        // The task is made in its own statement: arguments built inside a co_await expression are destroyed
        // twice by this compiler.
        QCoro::Task<std::optional<NoteSuggestions>> limited = withTimeLimit<std::optional<NoteSuggestions>>(
            [call, noteId] { return call(noteId); }, deps.fetchTimeout);
        result = co_await std::move(limited);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("noteSuggestions"), QStringLiteral("fetch failed: ") + safeErrorText(error));
        co_return std::nullopt;
    }
    // Recorded for an empty or missing answer as well. That does not hold back the next read of a
    // note without cached items, since evaluate() looks at the time only when it has some.
    fetchedAt().insert(noteId, deps.nowMs());
    // An empty answer is not stored, so an earlier non-empty entry stays in the cache and goes on
    // being shown.
    if (result && !result->items.isEmpty()) {
        QCoro::Task<> storing = deps.cache->putEntry(cacheKey(noteId), result->toJson());
        co_await std::move(storing);
    }
    co_return result;
}

} // namespace notesuggestions

void forgetNoteSuggestions(const QString &noteId)
{
    // The cache entry is left alone: the next evaluation still shows it at once, but finds no time
    // and refreshes.
    fetchedAt().remove(noteId);
}

NoteSuggestionsNotifier::NoteSuggestionsNotifier(QString noteId, Dependencies dependencies, ProviderClaim keepAlive,
                                                 QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_deps(std::move(dependencies))
    , m_keepAlive(std::move(keepAlive))
{
    m_keepAliveTimer.setSingleShot(true);
    // Ends only the notifier's own claim; those still watching keep it alive.
    connect(&m_keepAliveTimer, &QTimer::timeout, this, [this] { m_keepAlive.release(); });
    m_keepAliveTimer.start(m_deps.freshFor);
    evaluate();
}

void NoteSuggestionsNotifier::setState(State state)
{
    m_state = std::move(state);
    emit changed();
}

QCoro::Task<> NoteSuggestionsNotifier::evaluate()
{
    QPointer<NoteSuggestionsNotifier> self(this);
    // Raised before the switch is checked, so that turning suggestions off also makes a run still
    // waiting drop its result.
    const quint64 generation = ++m_generation;
    if (!m_deps.enabled()) {
        setState(State::data(std::nullopt));
        co_return;
    }
    if (m_state.hasValue())
        setState(m_state.reloading());

    // Copies, because the code after a wait must not depend on members of a notifier that may be
    // gone.
    const QString noteId = m_noteId;
    const Dependencies deps = m_deps;
    QCoro::Task<std::optional<QJsonValue>> reading = deps.cache->getEntry(notesuggestions::cacheKey(noteId));
    const std::optional<QJsonValue> entry = co_await std::move(reading);
    if (!self || generation != m_generation)
        co_return;
    std::optional<NoteSuggestions> cached;
    // An entry that is not a JSON object counts as no cache and leads to a fetch.
    if (entry && entry->isObject())
        cached = NoteSuggestions::fromJson(entry->toObject());

    if (cached && !cached->items.isEmpty()) {
        const auto fetched = fetchedAt().constFind(noteId);
        // The limit is inclusive: with 600,000 ms, an entry fetched exactly that long ago is
        // fresh, one a millisecond older is not. No recorded time means stale.
        const bool fresh = fetched != fetchedAt().constEnd() && deps.nowMs() - *fetched <= deps.freshFor.count();
        setState(State::data(cached));
        // The refresh carries this run's generation, so a later evaluate() makes its result void.
        if (!fresh)
            refreshInBackground(cached->items, generation);
        co_return;
    }

    QCoro::Task<std::optional<NoteSuggestions>> fetching = notesuggestions::fetch(noteId, deps);
    const std::optional<NoteSuggestions> fetched = co_await std::move(fetching);
    if (!self || generation != m_generation)
        co_return;
    // A failed fetch arrives here as none, so it is published as a value without suggestions, not
    // as an error.
    setState(State::data(fetched));
}

QCoro::Task<> NoteSuggestionsNotifier::refreshInBackground(QList<NoteSuggestion> shown, quint64 generation)
{
    QPointer<NoteSuggestionsNotifier> self(this);
    // fetch() has stored the new items and their time before it returns. The evaluate() below
    // therefore finds a fresh entry and does not start another refresh.
    QCoro::Task<std::optional<NoteSuggestions>> fetching = notesuggestions::fetch(m_noteId, m_deps);
    const std::optional<NoteSuggestions> fetched = co_await std::move(fetching);
    if (!self || generation != m_generation)
        co_return;
    // Rebuilt only when what the server said differs from what is shown, so a refresh that brings nothing
    // new does not make the views redraw.
    if (fetched && !fetched->items.isEmpty() && itemsJson(fetched->items) != itemsJson(shown))
        evaluate();
}

const ProviderFamily<NoteSuggestionsNotifier, QString> noteSuggestionsProvider{
    "noteSuggestionsProvider",
    [](ProviderScope &scope, const QString &noteId) {
        // The lambdas below are called later, when these services may be gone: a missing API then
        // gives no suggestions, a missing config counts as switched off.
        QPointer<NotesApi> api = &scope.read(notesApiProvider);
        QPointer<AppConfigService> config = &scope.read(appConfigServiceProvider);
        NoteSuggestionsNotifier::Dependencies deps;
        deps.fetch = [api](QString id) -> QCoro::Task<std::optional<NoteSuggestions>> {
            if (!api)
                co_return std::nullopt;
            co_return co_await api->noteSuggestions(id);
        };
        deps.cache = &scope.read(localCacheDbProvider);
        deps.enabled = [config] { return config && config->current().enableNoteSuggestions; };
        deps.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
        // The notifier holds a claim on its own provider entry, which keeps autoDispose from
        // removing it until the timer releases the claim.
        return std::make_unique<NoteSuggestionsNotifier>(noteId, std::move(deps),
                                                         scope.keepAlive(noteSuggestionsProvider, noteId));
    },
    ProviderLifetime::autoDispose};

} // namespace corvella
