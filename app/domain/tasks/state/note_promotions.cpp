#include "domain/tasks/state/note_promotions.h"

#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/tasks/data/tasks_repository.h"
#include "logging/log.h"

namespace corvella {

NotePromotions::NotePromotions(QList<Task> tasks)
    : m_tasks(std::move(tasks))
{ }

std::optional<Task> NotePromotions::lookup(const std::optional<QString> &itemId, const QString &itemText,
                                           const QSet<QString> &currentItemIds) const
{
    if (itemId) {
        for (const Task &task : m_tasks) {
            if (task.sourceItemId == itemId)
                return task;
        }
    }
    const QString wanted = normalizedTaskText(itemText);
    for (const Task &task : m_tasks) {
        // A to-do tied to another item of the note belongs to that item, however alike the texts read.
        const bool free = !task.sourceItemId || !currentItemIds.contains(*task.sourceItemId);
        if (free && normalizedTaskText(task.text) == wanted)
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

NotePromotionsNotifier::~NotePromotionsNotifier() = default;

void NotePromotionsNotifier::reload()
{
    load();
}

QCoro::Task<> NotePromotionsNotifier::load()
{
    QPointer<NotePromotionsNotifier> self(this);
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
    if (scope.exists(notePromotionsProvider, noteId))
        scope.read(notePromotionsProvider, noteId).reload();
}

} // namespace corvella
