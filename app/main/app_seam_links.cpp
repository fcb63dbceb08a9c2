#include "main/app_seam_links.h"

#include "core/router/app_router.h"
#include "core/widgets/view_entry.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "features/home/home_sources.h"
#include "main/profile_seam_links.h"
#include "main/home_chat_link.h"
#include "features/shell/side_nav/side_nav_seams.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/navigator_model.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("app");

// The item the requested sheets open over: the root navigator's view, which covers the window and outlives
// any one page. None before the root view has attached it.
QQuickItem *sheetContext(ProviderScope *scope)
{
    if (!scope)
        return nullptr;
    return qobject_cast<QQuickItem *>(scope->read(appRouterProvider).rootNavigatorKey().view());
}

// A request counter whose every bump opens the singleton's sheet over the window.
std::unique_ptr<RequestCounter> sheetRequest(ProviderScope &scope, QString module, QString singleton, QString function,
                                             QJSValueList args = {})
{
    auto requests = std::make_unique<RequestCounter>();
    QPointer<ProviderScope> guarded(&scope);
    QObject::connect(requests.get(), &RequestCounter::valueChanged, requests.get(), [=] {
        QQuickItem *context = sheetContext(guarded);
        if (!context) {
            logLine(kTag, QStringLiteral("%1 asked for before the window shows").arg(singleton));
            return;
        }
        callViewEntry(context, module, singleton, function, args, kTag);
    });
    return requests;
}

// The list loads its first user's to-dos when first asked: the counts are often the first to ask.
void loadOnce(TasksNotifier *tasks)
{
    if (tasks && !tasks->state().hasValue())
        QCoro::connect(tasks->refresh(), tasks, [] {});
}


// What the home screen reads of the to-dos: the completion times of the done ones, none while the list has
// not loaded (or failed and holds nothing).
std::optional<QList<std::optional<QDateTime>>> completedTimes(const TasksNotifier &tasks)
{
    if (!tasks.state().value)
        return std::nullopt;
    QList<std::optional<QDateTime>> done;
    for (const Task &task : tasks.state().value->completed())
        done.append(task.completedAt->toDateTime());
    return done;
}

// The number of the user's notes, counted again by the backend whenever the listed notes grow or shrink.
// One count runs at a time; a change meanwhile counts once more after it.
class NotesTotalCount : public QObject
{
public:
    NotesTotalCount(ProviderScope &scope, HomeSources &sources)
        : QObject(&sources)
        , m_scope(&scope)
        , m_sources(&sources)
        , m_notes(&scope.read(notesProvider))
    {
        connect(m_notes, &NotesNotifier::stateChanged, this, [this] {
            const qsizetype listed = m_notes ? m_notes->notes().size() : -1;
            if (listed != m_listed) {
                m_listed = listed;
                recount();
            }
        });
    }

    void recount()
    {
        if (m_counting) {
            m_again = true;
            return;
        }
        m_counting = true;
        QCoro::connect(count(), this, [] {});
    }

private:
    QCoro::Task<> count()
    {
        QPointer<NotesTotalCount> self(this);
        std::optional<int> total;
        if (!m_scope) {
            m_counting = false;
            co_return;
        }
        try {
            auto counting = m_scope->read(notesRepositoryProvider).countNotes();
            total = int(co_await std::move(counting));
        } catch (...) {
            // Offline or signed out: the card keeps what it showed.
            if (self)
                logLine(kTag, QStringLiteral("the notes could not be counted"));
        }
        if (!self)
            co_return;
        if (total && m_sources)
            m_sources->setNotesTotalCount(total);
        m_counting = false;
        if (std::exchange(m_again, false))
            recount();
    }

    QPointer<ProviderScope> m_scope;
    QPointer<HomeSources> m_sources;
    QPointer<NotesNotifier> m_notes;
    qsizetype m_listed = -1;
    bool m_counting = false;
    bool m_again = false;
};

void linkHomeTodos(ProviderScope &scope, HomeSources &sources)
{
    QPointer<TasksNotifier> tasks(&scope.read(tasksProvider));
    QPointer<HomeSources> home(&sources);
    auto copy = [tasks, home] {
        if (tasks && home)
            home->setCompletedTodos(completedTimes(*tasks));
    };
    QObject::connect(tasks, &TasksNotifier::changed, &sources, copy);
    copy();
    loadOnce(tasks);
    sources.reloadTodos = [tasks] {
        if (tasks)
            QCoro::connect(tasks->refresh(), tasks.data(), [] {});
    };
}

} // namespace

void installSheetRequests(ProviderScope &scope)
{
    scope.overrideWith(quickNoteSheetRequestProvider, [](ProviderScope &scope) {
        return sheetRequest(scope, QStringLiteral("Corvella.Import"), QStringLiteral("ImportEntry"),
                            QStringLiteral("showQuickNoteSheet"));
    });
    scope.overrideWith(newFolderSheetRequestProvider, [](ProviderScope &scope) {
        return sheetRequest(scope, QStringLiteral("Corvella.FolderSheets"), QStringLiteral("FolderEditSheet"),
                            QStringLiteral("show"), {QJSValue(QJSValue::NullValue)});
    });
}

void installShownCounts(ProviderScope &scope)
{
    scope.overrideWith(openTodoCountProvider, [](ProviderScope &scope) {
        auto count = std::make_unique<OpenTodoCountNotifier>();
        QPointer<TasksNotifier> tasks(&scope.read(tasksProvider));
        QPointer<OpenTodoCountNotifier> shown(count.get());
        auto copy = [tasks, shown] {
            if (tasks && shown)
                shown->set(int(tasks->lists().open().size()));
        };
        QObject::connect(tasks, &TasksNotifier::changed, count.get(), copy);
        copy();
        loadOnce(tasks);
        return count;
    });
    scope.overrideWith(homeSourcesProvider, [](ProviderScope &scope) {
        auto sources = std::make_unique<HomeSources>();
        fillTourHomeLine(scope, *sources);
        linkHomeTodos(scope, *sources);
        linkHomeProfile(scope, *sources);
        linkHomeChat(scope, *sources);
        (new NotesTotalCount(scope, *sources))->recount();
        // The home screen's "Quick Note" opens the same chooser as the shell's.
        QPointer<ProviderScope> guarded(&scope);
        sources->openQuickNote = [guarded] {
            if (guarded)
                guarded->read(quickNoteSheetRequestProvider).bump();
        };
        return sources;
    });
}

} // namespace corvella
