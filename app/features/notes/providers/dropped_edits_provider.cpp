/*
 * Loads one note's dropped edits for the signed-in user and publishes them as an async state. The
 * provider builds the notifier and ties its reload to the set of pending sync ids. Reads may
 * overlap, so each one carries a generation number and only the latest publishes. Dismissing an
 * edit goes straight to the database and does not touch a notifier's state.
 */
#include "features/notes/providers/dropped_edits_provider.h"

#include "core/session/session_providers.h"
#include "domain/notes/sync/note_sync_controller.h"

#include <QPointer>

namespace corvella {

DroppedEditsNotifier::DroppedEditsNotifier(QString noteId, LocalCacheDb *cache, std::function<QString()> userId,
                                           QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_cache(cache)
    , m_userId(std::move(userId))
{
    // Not awaited: the coroutine runs at once up to its first suspension. When signed out, the
    // empty state is therefore already set when the constructor returns.
    reload();
}

QCoro::Task<> DroppedEditsNotifier::reload()
{
    QPointer<DroppedEditsNotifier> self(this);
    const quint64 generation = ++m_generation;
    const QString userId = m_userId();
    if (userId.isEmpty()) {
        m_state = State::data({});
        emit changed();
        co_return;
    }
    LocalCacheDb *cache = m_cache;
    QCoro::Task<QList<DroppedEdit>> reading = cache->droppedEdits().forNote(m_noteId, userId);
    const QList<DroppedEdit> edits = co_await std::move(reading);
    // self is tested first, because m_generation lives in the object that may be gone after the
    // wait.
    if (!self || generation != m_generation)
        co_return;
    m_state = State::data(edits);
    emit changed();
}

const ProviderFamily<DroppedEditsNotifier, QString> droppedEditsProvider{
    "droppedEditsProvider",
    [](ProviderScope &scope, const QString &noteId) {
        // The lambda runs at every reload, so it guards the client and counts a vanished one as
        // signed out.
        QPointer<BackendClient> client = &scope.read(supabaseClientProvider);
        auto notifier = std::make_unique<DroppedEditsNotifier>(noteId, &scope.read(localCacheDbProvider), [client] {
            const std::optional<Session> session = client ? client->auth().currentSession() : std::nullopt;
            return session ? session->user.id : QString();
        });
        DroppedEditsNotifier *raw = notifier.get();
        // raw is also the connection's context, so the connection ends with the notifier.
        QObject::connect(&scope.read(pendingSyncIdsProvider), &PendingSyncIdsNotifier::changed, raw,
                         [raw] { raw->reload(); });
        return notifier;
    },
    ProviderLifetime::autoDispose};

QCoro::Task<> dismissDroppedEdit(ProviderScope &scope, qint64 seq)
{
    QCoro::Task<> clearing = scope.read(localCacheDbProvider).droppedEdits().clear(seq);
    co_await std::move(clearing);
}

} // namespace corvella
