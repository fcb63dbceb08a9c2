/*
 * Indexes the to-dos made from one note by item id and by exact text, so that lookup() can match
 * an action item by id first and by wording second. The notifier loads them for its note when
 * created, again on reload() and when the signed-in user changes, and publishes the outcome
 * through its state and changed(). A counter lets the newest load win when several overlap.
 */
#include "domain/tasks/state/note_promotions.h"

#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/tasks/data/tasks_repository.h"
#include "logging/log.h"

namespace corvella {

NotePromotions::NotePromotions(QList<Task> tasks)
    : m_tasks(std::move(tasks))
{
    for (const Task &task : std::as_const(m_tasks)) {
        if (task.sourceItemId)
            m_byItemId.insert(*task.sourceItemId, task);
        // Tested before the insert below, or no text would be listed. Rows "Plan", "Call", "Plan"
        // give the order Plan, Call, with the third row held for Plan.
        if (!m_byText.contains(task.text))
            m_textOrder.append(task.text);
        m_byText.insert(task.text, task);
    }
}

QString NotePromotions::normalize(const QString &text)
{
    return text.simplified().toLower();
}

std::optional<Task> NotePromotions::lookup(const std::optional<QString> &itemId, const QString &itemText,
                                           const std::optional<QSet<QString>> &currentItemIds) const
{
    if (itemId) {
        const auto byId = m_byItemId.constFind(*itemId);
        if (byId != m_byItemId.constEnd())
            return *byId;
        // Without the note's current items, a to-do tied to some item may be this item's under an old id:
        // wording alone cannot tell.
        if (!m_byItemId.isEmpty() && !currentItemIds)
            return std::nullopt;
    }
    const QString wanted = normalize(itemText);
    for (const QString &text : m_textOrder) {
        if (normalize(text) != wanted)
            continue;
        // With current ids 1 and 2, a to-do from item 2 is passed over and one from item 9 is
        // returned; with the ids unknown, a to-do with any item id is passed over.
        const Task &task = m_byText[text];
        // A to-do tied to another current item of the note belongs to that item, however alike the texts read.
        if (!task.sourceItemId || (currentItemIds && !currentItemIds->contains(*task.sourceItemId)))
            return task;
    }
    return std::nullopt;
}

NotePromotionsNotifier::NotePromotionsNotifier(QString noteId, TasksRepository *repository, CurrentUserNotifier &user,
                                               QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_repository(repository)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) { reload(); }))
{
    load();
}

// Defined here, where SignedInUserTracker is a complete type, as unique_ptr needs to delete it.
NotePromotionsNotifier::~NotePromotionsNotifier() = default;

void NotePromotionsNotifier::reload()
{
    load();
}

QCoro::Task<> NotePromotionsNotifier::load()
{
    QPointer<NotePromotionsNotifier> self(this);
    // Bumped before the signed-out return too, so a read still running for the earlier user finds
    // 2 where it took 1, and drops its result.
    const quint64 generation = ++m_generation;
    if (!m_user->signedInUser()) {
        m_state = State::data(NotePromotions());
        emit changed();
        co_return;
    }
    if (m_state.hasValue()) {
        m_state = m_state.reloading();
        emit changed();
    }
    try {
        QCoro::Task<QList<Task>> reading = m_repository->fetchForNote(m_noteId);
        QList<Task> tasks = co_await std::move(reading);
        if (!self || generation != m_generation)
            co_return;
        m_state = State::data(NotePromotions(std::move(tasks)));
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        logLine(QStringLiteral("NotePromotions"), QStringLiteral("load failed: ") + safeErrorText(std::current_exception()));
        m_state = m_state.failed(std::current_exception());
    }
    emit changed();
}

const ProviderFamily<NotePromotionsNotifier, QString> notePromotionsProvider{
    "notePromotionsProvider",
    [](ProviderScope &scope, const QString &noteId) {
        return std::make_unique<NotePromotionsNotifier>(noteId, &scope.read(tasksRepositoryProvider),
                                                        scope.read(currentUserProvider));
    },
    ProviderLifetime::autoDispose};

void reloadNotePromotions(ProviderScope &scope, const QString &noteId)
{
    // Reading would create the notifier, and with it a load nobody watches.
    if (scope.exists(notePromotionsProvider, noteId))
        scope.read(notePromotionsProvider, noteId).reload();
}

} // namespace corvella
