/*
 * Runs the saving of a chat answer as a note and moves the sheet between its form and its two busy
 * phases. A save leaves the form phase before its coroutine starts, and the coroutine brings the
 * form back when it ends, with an error or without. The sheet may be destroyed while the save is
 * still running, so after the wait the coroutine works from its own weak pointers and touches the
 * sheet only if it still exists. The confirmation bar depends on the caller alone.
 */
#include "features/chat/save_note_sheet_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/widgets/app_toast.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/chat/actions/chat_note_saving.h"
#include "domain/chat/models/chat_answer_texts.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

SaveNoteSheetState::SaveNoteSheetState(QObject *parent)
    : QObject(parent)
    , m_saver(saveChatAnswerAsNote)
{
}

void SaveNoteSheetState::setContent(const QString &content)
{
    if (m_content == content)
        return;
    m_content = content;
    emit contentChanged();
}

QString SaveNoteSheetState::proposedTitle() const
{
    return chatSaveNoteTitleFrom(m_content, chatSaveNoteDefaultTitle());
}

QString SaveNoteSheetState::preview() const
{
    return chatSaveNotePreview(m_content);
}

QString SaveNoteSheetState::phase() const
{
    // The form leaves the switch and shares the return below it, so the function has a value on
    // every path.
    switch (m_phase) {
    case Phase::saving:
        return QStringLiteral("saving");
    case Phase::refining:
        return QStringLiteral("refining");
    case Phase::form:
        break;
    }
    return QStringLiteral("form");
}

void SaveNoteSheetState::setPhase(Phase phase, QString error)
{
    // Phase and error share one signal, so both are compared: a form that gains an error text
    // still notifies although its phase stays the same.
    if (m_phase == phase && m_error == error)
        return;
    m_phase = phase;
    m_error = std::move(error);
    emit phaseChanged();
}

void SaveNoteSheetState::save(const QString &title, bool refine)
{
    // This keeps saves to one at a time: a second tap while the phase is saving or refining does
    // nothing.
    if (m_phase != Phase::form)
        return;
    // A refine needs the server: offline, the check's toast says so and the form stays.
    if (refine && !AppToast::requireOnline(m_sheet ? m_sheet.data() : m_caller.data()))
        return;
    // The phase changes before the coroutine starts, so a further call is already turned away. The
    // empty text also clears the error of an earlier try.
    setPhase(refine ? Phase::refining : Phase::saving, QString());
    QCoro::connect(run(title.trimmed(), refine), this, [] { });
}

QCoro::Task<> SaveNoteSheetState::run(QString title, bool refine)
{
    // These are taken before the first wait, because members can no longer be read once the sheet
    // is destroyed.
    QPointer<SaveNoteSheetState> self(this);
    QPointer<QQuickItem> caller = m_caller;
    QPointer<ProviderScope> scope = caller ? ProviderScope::of(caller) : nullptr;
    std::exception_ptr failure;
    SavedChatNote saved;
    try {
        QCoro::Task<SavedChatNote> saving = m_saver(scope, title, m_content, refine);
        saved = co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logLine(QStringLiteral("chatSaveNote"), QStringLiteral("saving the answer failed: ") + safeErrorText(failure));
        // The failure is logged even when the sheet is gone. Only a transient error shows its own
        // message; any other gets the general text.
        if (self)
            self->setPhase(Phase::form, isTransientError(failure)
                                            ? friendlyErrorMessage(failure)
                                            : l10nText(QStringLiteral("Failed to save. Please try again."),
                                                       QStringLiteral("သိမ်းလို့ မရပါ။ ထပ်ကြိုးစားကြည့်ပါ။")));
        co_return;
    }
    // The note is stored whether or not the sheet is still up: the caller's screen confirms it.
    confirmSavedChatNote(caller, saved);
    if (self) {
        // The form phase is restored before closing is requested, so a sheet object that is kept
        // can save again.
        self->setPhase(Phase::form, QString());
        emit self->closeRequested();
    }
}

void confirmSavedChatNote(QQuickItem *caller, const SavedChatNote &saved)
{
    // Without a caller or a messenger for it nothing is shown, though the note is already stored.
    SnackBarMessenger *messenger = caller ? SnackBarMessenger::find(caller) : nullptr;
    if (!messenger)
        return;
    const QString message = saved.refined ? l10nText(QStringLiteral("Refined & saved as note"), QStringLiteral("ပြင်ဆင်ပြီး မှတ်စုအဖြစ် သိမ်းပြီးပါပြီ"))
                                          : l10nText(QStringLiteral("Saved as note"), QStringLiteral("မှတ်စုအဖြစ် သိမ်းထားပြီး"));
    QPointer<ProviderScope> scope = ProviderScope::of(caller);
    if (saved.noteId && scope) {
        SnackBarEntry entry;
        entry.kind = SnackBarEntry::Kind::action;
        entry.icon = QStringLiteral("success");
        entry.message = message;
        const QString route = QStringLiteral("/note/") + *saved.noteId;
        entry.actionLabel = l10nText(QStringLiteral("Open"), QStringLiteral("ဖွင့်မယ်"));
        // The bar can outlast the scope, so the action holds it weakly and a late tap does
        // nothing.
        entry.action = [scope, route] {
            if (scope)
                scope->read(appRouterProvider).router().push(route);
        };
        entry.persistent = true;
        messenger->showPersistent(std::move(entry));
        return;
    }
    AppToast::success(caller, message);
}

} // namespace corvella
