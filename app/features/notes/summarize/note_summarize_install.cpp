/*
 * Connects the summary flow to the note page within one provider scope. Installing fills two
 * component slots of the page's views and registers a handler for the "summarize" action; when the
 * action runs, the handler finds or makes the flow that is a child of the page, hands it the view
 * context and starts it. The flow works through the adapters built here, which turn its calls into
 * provider reads and its notices into toasts and snack bar entries. The call adapter and the
 * action handler hold the scope by guarded pointer, because either may be used after the scope is
 * gone.
 */
#include "features/notes/summarize/note_summarize_install.h"

#include "core/api/notes_api.h"
#include "core/api/api_providers.h"
#include "core/providers/platform_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/detail/note_detail_seams.h"
#include "features/notes/providers/note_suggestions_provider.h"
#include "domain/notes/state/notes_providers.h"
#include "features/notes/summarize/summarize_seams.h"

#include <QCoroTimer>

namespace corvella {

namespace {

const QString kSummaryView = QStringLiteral("summaryView");
const QString kRevealAddress = QStringLiteral("qrc:/qt/qml/Corvella/NoteSummarize/RevealedSummaryView.qml");

// The Summary section's own view, kept when the reveal takes its slot.
struct RevealedView
{
    // Empty until installNoteSummarize has stored an address; revealedSummaryView reads it back
    // for the reveal.
    QString address;
};
const Provider<RevealedView> revealedViewProvider{"summarizeRevealedViewProvider", [](ProviderScope &) {
    return std::make_unique<RevealedView>();
}};

} // namespace

namespace {

// The notes API, the notes list, the suggestions, the to-dos and the analytics of the scope, while it is there.
class AppNoteOverviewCalls : public NoteOverviewCalls
{
public:
    explicit AppNoteOverviewCalls(ProviderScope &scope)
        : m_at(&scope)
    {
    }
    QCoro::Task<> regenerateOverview(QString noteId) override { return regenerateIn(m_at, std::move(noteId)); }
    QCoro::Task<> refreshOne(QString noteId) override { return refreshIn(m_at, std::move(noteId)); }
    QCoro::Task<> setTranscriptionMode(QString noteId, QString mode) override
    {
        return setModeIn(m_at, std::move(noteId), std::move(mode));
    }
    std::optional<Note> currentNote(QString noteId) const override
    {
        // None means either that the scope is gone or that the loaded list lacks the note; the
        // caller cannot tell which.
        if (!m_at)
            return std::nullopt;
        for (const Note &note : m_at->read(notesProvider).notes()) {
            if (note.id() == noteId)
                return note;
        }
        return std::nullopt;
    }
    void forgetSuggestions(QString noteId) override { forgetNoteSuggestions(noteId); }
    QCoro::Task<> promoteFromNote(QString noteId, std::optional<QString> folderId, QList<PromotedTodoItem> items) override
    {
        return promoteIn(m_at, std::move(noteId), std::move(folderId), std::move(items));
    }
    void track(QString event, QVariantMap properties) override
    {
        if (!m_at)
            return;
        // Not awaited: the flow goes on without waiting for analytics, and an error raised inside
        // the task does not reach it.
        [[maybe_unused]] auto logging = m_at->read(analyticsClientProvider).logEvent(event, properties);
    }

private:
    // Coroutines of their own: a nudge's calls may outlive the scope they read.
    static QCoro::Task<> regenerateIn(QPointer<ProviderScope> at, QString noteId)
    {
        // Throws instead of returning, so that a call that never ran is not taken for one that
        // succeeded. The refresh and the mode change below do the same.
        if (!at)
            throw std::runtime_error("the app is closing");
        auto asking = at->read(notesApiProvider).regenerateOverview(noteId);
        co_await std::move(asking);
    }
    static QCoro::Task<> refreshIn(QPointer<ProviderScope> at, QString noteId)
    {
        if (!at)
            throw std::runtime_error("the app is closing");
        auto refreshing = at->read(notesProvider).edits().refreshOne(noteId);
        co_await std::move(refreshing);
    }
    static QCoro::Task<> setModeIn(QPointer<ProviderScope> at, QString noteId, QString mode)
    {
        if (!at)
            throw std::runtime_error("the app is closing");
        auto setting = at->read(notesProvider).edits().setTranscriptionMode(noteId, mode);
        co_await std::move(setting);
    }
    static QCoro::Task<> promoteIn(QPointer<ProviderScope> at, QString noteId, std::optional<QString> folderId,
                                   QList<PromotedTodoItem> items)
    {
        // Ends quietly where the three calls above throw: the caller sees a normal completion, and
        // no to-dos are added.
        if (!at)
            co_return;
        auto promoting = at->read(todoPromoterProvider).promoteFromNote(noteId, folderId, items);
        co_await std::move(promoting);
    }

    QPointer<ProviderScope> m_at;
};

// The app's connection toast and its snack bar.
class AppSummaryNotices : public SummaryNotices
{
public:
    bool requireOnline(QQuickItem *context) override { return AppToast::requireOnline(context); }
    void showNudge(QQuickItem *context, QString message, QString actionLabel, std::function<void()> action) override
    {
        SnackBarMessenger *messenger = SnackBarMessenger::find(context);
        // Without a messenger for this view the nudge is dropped and its action never runs.
        if (!messenger)
            return;
        SnackBarEntry entry;
        entry.kind = SnackBarEntry::Kind::undo;
        entry.message = message;
        entry.actionLabel = actionLabel;
        entry.action = std::move(action);
        entry.durationMs = SnackBarMessenger::kUndoMs;
        messenger->showUndo(std::move(entry));
    }
};

} // namespace

NoteSummarizeServices summarizeServices(ProviderScope &scope)
{
    NoteSummarizeServices services;
    services.calls = std::make_shared<AppNoteOverviewCalls>(scope);
    services.notices = std::make_shared<AppSummaryNotices>();
    services.wait = [](std::chrono::milliseconds pause) -> QCoro::Task<> { co_await QCoro::sleepFor(pause); };
    return services;
}

NoteSummarizeFlow *summarizeFlowFor(NoteDetailScreenState *page, ProviderScope &scope)
{
    if (!page)
        return nullptr;
    // Matches by type under any name, but among direct children only. The flow made below has the
    // page as its parent, so a second ask finds it again and the page deletes it on destruction.
    // Once a flow exists the scope argument is not used: the flow keeps the services of the first
    // ask.
    if (auto *flow = page->findChild<NoteSummarizeFlow *>(QString(), Qt::FindDirectChildrenOnly))
        return flow;
    return new NoteSummarizeFlow(page, summarizeServices(scope), page);
}

QString revealedSummaryView(ProviderScope &scope)
{
    return scope.read(revealedViewProvider).address;
}

void installNoteSummarize(ProviderScope &scope)
{
    NoteDetailViews &views = scope.read(noteDetailViewsProvider);
    views.setComponent(QStringLiteral("summarizePanel"),
                       QStringLiteral("qrc:/qt/qml/Corvella/NoteSummarize/NoteSummarizePanel.qml"));
    // The reveal wraps whatever view shows the Summary section.
    const QString summaryView = views.component(kSummaryView);
    // Keeps a second install from making the reveal wrap itself. The first install stores the view
    // found in the slot and puts the reveal there; a second one finds the reveal's address in the
    // slot and leaves both the slot and the stored address alone.
    if (summaryView != kRevealAddress) {
        scope.read(revealedViewProvider).address = summaryView;
        views.setComponent(kSummaryView, kRevealAddress);
    }
    // The handler stays registered after this function returns, so it checks this guarded pointer
    // on each run instead of holding the reference.
    QPointer<ProviderScope> at(&scope);
    scope.read(notePageActionsProvider)
        .setHandler(QStringLiteral("summarize"), [at](QPointer<QQuickItem> context, NoteDetailScreenState *page) {
            if (!at || !page)
                return;
            NoteSummarizeFlow *flow = summarizeFlowFor(page, *at);
            // Set before the start, so the flow already has the view of this tap when
            // summarizeShown runs.
            flow->setViewContext(context);
            flow->summarizeShown();
        });
}

} // namespace corvella
