/*
 * Asks the notes source for the user's total and publishes it as an async state. A change of user
 * and a change in the loaded list's length both lead to count(), which takes a new generation
 * number before it waits, so of several overlapping counts only the last one started publishes. A
 * failed count is logged and published as data without a number, not as an error.
 */
#include "domain/chat/state/chat_notes_count_notifier.h"

#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"

namespace corvella {

ChatNotesCountNotifier::ChatNotesCountNotifier(NotesListSource &source, NotesNotifier &notes, CurrentUserNotifier &user,
                                               QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_notes(&notes)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) { count(); }))
{
    // Recorded before the signal is connected, so a stateChanged that leaves the length as it was
    // starts no second count.
    m_loadedCount = notes.count();
    connect(&notes, &NotesNotifier::stateChanged, this, &ChatNotesCountNotifier::followNotes);
    count();
}

ChatNotesCountNotifier::~ChatNotesCountNotifier() = default;

void ChatNotesCountNotifier::setState(State state)
{
    m_state = std::move(state);
    emit changed();
}

void ChatNotesCountNotifier::followNotes()
{
    // Only the number of loaded notes matters: an edit of one note counts nothing again.
    if (!m_notes || m_notes->count() == m_loadedCount)
        return;
    m_loadedCount = m_notes->count();
    count();
}

QCoro::Task<> ChatNotesCountNotifier::count()
{
    QPointer<ChatNotesCountNotifier> self(this);
    const quint64 generation = ++m_generation;
    if (!m_user->signedInUser()) {
        setState(State::data(std::nullopt));
        co_return;
    }
    setState(m_state.reloading());
    std::optional<qint64> total;
    try {
        QCoro::Task<qint64> counting = m_source.countNotes(NotesScope{});
        total = co_await std::move(counting);
    } catch (...) {
        logLine(QStringLiteral("chatNotesCount"), QStringLiteral("count failed: ") + safeErrorText(std::current_exception()));
    }
    // The pointer is tested first because m_generation belongs to an object that may have been
    // destroyed during the wait. If count 1 answers after count 2 has started, 1 differs from 2
    // and its total is dropped.
    if (!self || generation != m_generation)
        co_return;
    setState(State::data(total));
}

const Provider<ChatNotesCountNotifier> chatNotesTotalCountProvider{"chatNotesTotalCountProvider", [](ProviderScope &scope) {
    return std::make_unique<ChatNotesCountNotifier>(scope.read(notesRepositoryProvider), scope.read(notesProvider),
                                                    scope.read(currentUserProvider));
}};

} // namespace corvella
