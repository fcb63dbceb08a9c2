/*
 * Carries a change of the notes list through to the matches of each query on show. The revision
 * notifier signals the change, DeviceNotesNotifier reads the notes again and builds a corpus on a
 * worker thread, and each DeviceMatchesNotifier then searches that corpus. Both publish an
 * AsyncValue and emit stateChanged. Their coroutines can outlive them, so they hold a QPointer and
 * test it after every wait before touching the object.
 */
#include "features/search/providers/device_search_providers.h"

#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/notes/state/notes_providers.h"
#include "features/search/providers/search_provider.h"
#include "logging/log.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

const QString kDeviceSearchProvidersTag = QStringLiteral("Search");

} // namespace

void SearchLibraryRevisionNotifier::follow(NotesNotifier &notes)
{
    connect(&notes, &NotesNotifier::stateChanged, this, &SearchLibraryRevisionNotifier::changed);
}

const Provider<SearchLibraryRevisionNotifier> searchLibraryRevisionProvider{
    "searchLibraryRevisionProvider",
    [](ProviderScope &scope) {
        auto revision = std::make_unique<SearchLibraryRevisionNotifier>();
        revision->follow(scope.read(notesProvider));
        return revision;
    }};

const Provider<DeviceSearchSource> searchDeviceSourceProvider{"searchDeviceSourceProvider", [](ProviderScope &scope) {
    QPointer<CurrentUserNotifier> user(&scope.read(currentUserProvider));
    // The user id is looked up when the source asks for it, not fixed here, so a later change of
    // user is picked up. Once the user notifier is gone the id is empty.
    return std::make_unique<CacheDeviceSearchSource>(scope.read(localCacheDbProvider),
                                                     [user] { return user ? user->userId() : QString(); });
}};

DeviceNotesNotifier::DeviceNotesNotifier(DeviceSearchSource &source, SearchLibraryRevisionNotifier &revision,
                                         QObject *parent)
    : QObject(parent)
    , m_source(source)
{
    connect(&revision, &SearchLibraryRevisionNotifier::changed, this, &DeviceNotesNotifier::reload);
    reload();
}

void DeviceNotesNotifier::reload()
{
    // Any number of reloads during a load only set the flag, so three of them cost one further
    // pass in load().
    if (m_loading) {
        m_again = true;
        return;
    }
    m_loading = true;
    m_state = m_state.reloading();
    emit stateChanged();
    load(QPointer<DeviceNotesNotifier>(this));
}

QCoro::Task<> DeviceNotesNotifier::load(QPointer<DeviceNotesNotifier> self)
{
    for (;;) {
        // Cleared before the reading starts, so a change that arrives during it is noticed and
        // leads to another pass.
        self->m_again = false;
        std::shared_ptr<const DeviceSearchCorpus> previous = self->m_state.value.value_or(nullptr);
        try {
            auto reading = self->m_source.notes();
            const QList<Note> notes = co_await std::move(reading);
            if (!self)
                co_return;
            // The task works on its own copies of the notes and the shared pointer, never on the
            // notifier. That keeps the previous corpus alive for reuse even if the notifier is
            // destroyed meanwhile.
            QFuture<std::shared_ptr<const DeviceSearchCorpus>> building = QtConcurrent::run(
                [notes, previous] { return DeviceSearchCorpus::build(notes, previous.get()); });
            std::shared_ptr<const DeviceSearchCorpus> corpus = co_await building;
            if (!self)
                co_return;
            self->m_state = AsyncValue<std::shared_ptr<const DeviceSearchCorpus>>::data(std::move(corpus));
        } catch (const std::exception &error) {
            if (!self)
                co_return;
            logLine(kDeviceSearchProvidersTag, QStringLiteral("device notes failed: ") + failureTypeName(error));
            // The exception is captured inside the handler, where current_exception() still refers
            // to this failure.
            self->m_state = self->m_state.failed(std::current_exception());
        }
        if (!self->m_again)
            break;
    }
    // Reset before the signal: a slot that calls reload() then starts a new load, instead of
    // setting a flag that this finished loop no longer reads. The signal comes once, after the
    // last pass.
    self->m_loading = false;
    emit self->stateChanged();
}

const Provider<DeviceNotesNotifier> searchDeviceNotesProvider{"searchDeviceNotesProvider", [](ProviderScope &scope) {
    return std::make_unique<DeviceNotesNotifier>(scope.read(searchDeviceSourceProvider),
                                                 scope.read(searchLibraryRevisionProvider));
}};

DeviceMatchesNotifier::DeviceMatchesNotifier(DeviceNotesNotifier &notes, DeviceSearchSource &source, QString query,
                                             QObject *parent)
    : QObject(parent)
    , m_notes(&notes)
    , m_source(source)
    , m_query(std::move(query))
{
    connect(&notes, &DeviceNotesNotifier::stateChanged, this, &DeviceMatchesNotifier::refresh);
    refresh();
}

void DeviceMatchesNotifier::refresh()
{
    if (!m_notes)
        return;
    const auto &notes = m_notes->state();
    // Matches wait for the notes: a reload in progress keeps the last matches on show.
    if (notes.isLoading() || !notes.value || !*notes.value) {
        // An error is passed on only when there are no notes to search. If older notes remain
        // beside the error, the search below runs on them.
        if (notes.hasError() && !notes.hasValue()) {
            m_state = m_state.failed(notes.error);
            emit stateChanged();
        }
        return;
    }
    // Numbers each search so that compute() can tell whether a newer one has started since.
    const quint64 request = ++m_request;
    m_state = m_state.reloading();
    emit stateChanged();
    compute(QPointer<DeviceMatchesNotifier>(this), request, *notes.value);
}

QCoro::Task<> DeviceMatchesNotifier::compute(QPointer<DeviceMatchesNotifier> self, quint64 request,
                                             std::shared_ptr<const DeviceSearchCorpus> corpus)
{
    const QString query = self->m_query;
    auto finding = findDeviceMatches(self->m_source, std::move(corpus), query);
    DeviceMatches matches = co_await std::move(finding);
    // If search 1 ends after search 2 has begun, its number no longer fits and its result is
    // dropped, so older matches cannot replace newer ones.
    if (!self || request != self->m_request)
        co_return;
    self->m_state = AsyncValue<DeviceMatches>::data(std::move(matches));
    emit self->stateChanged();
}

const ProviderFamily<DeviceMatchesNotifier, QString> searchDeviceMatchesProvider{
    "searchDeviceMatchesProvider",
    [](ProviderScope &scope, const QString &query) {
        return std::make_unique<DeviceMatchesNotifier>(scope.read(searchDeviceNotesProvider),
                                                       scope.read(searchDeviceSourceProvider), query);
    },
    ProviderLifetime::autoDispose};

} // namespace corvella
