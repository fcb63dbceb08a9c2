/*
 * Holds the sheet's three choices and carries them out in one coroutine. The request supplies the
 * texts, and its optional substitution decides both the wording shown and whether a word can be
 * remembered. save() starts the work only when none is running; saveNow() then writes the note,
 * stores the standing choice and captures the word, in that order, and reduces the results to one
 * outcome. Each wait can outlast the sheet, so the later steps use copies and guarded pointers.
 */
#include "features/todos/write_back/write_back_sheet_state.h"

#include "core/l10n/app_localizations.h"
#include "domain/tasks/link/task_write_back_service.h"
#include "domain/vocabulary/data/vocabulary_capture.h"
#include "features/todos/todo_feedback.h"
#include "features/todos/write_back/write_back_request.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QString kWriteBackTag = QStringLiteral("[WriteBack]");

} // namespace

WriteBackSheetState::WriteBackSheetState(QObject *parent)
    : QObject(parent)
{
}

WriteBackSheetState::~WriteBackSheetState() = default;

void WriteBackSheetState::componentComplete()
{
    // A request set from QML is already in m_request by now; passing it through attach() also
    // derives the remember choice, which setRequest() does not do.
    attach(ProviderScope::of(this), m_request);
}

void WriteBackSheetState::attach(ProviderScope *scope, WriteBackRequest *request)
{
    m_scope = scope;
    m_request = request;
    // Remembering starts switched on exactly when there is a substitution to remember.
    m_rememberWord = hasSubstitution();
    emit requestChanged();
    emit choicesChanged();
}

QObject *WriteBackSheetState::request() const
{
    return m_request.data();
}

void WriteBackSheetState::setRequest(QObject *request)
{
    // An object of another type becomes null here, which turns save() into a no-op and
    // hasSubstitution() false.
    m_request = qobject_cast<WriteBackRequest *>(request);
    emit requestChanged();
}

bool WriteBackSheetState::hasSubstitution() const
{
    return m_request && m_request->substitution().has_value();
}

QString WriteBackSheetState::title() const
{
    return hasSubstitution() ? l10nText(QStringLiteral("You fixed a name"), QStringLiteral("နာမည်တစ်ခုကို ပြင်လိုက်ပါတယ်"))
                             : l10nText(QStringLiteral("Update the note too?"), QStringLiteral("မှတ်စုကိုပါ ပြင်မလား။"));
}

QString WriteBackSheetState::body() const
{
    return hasSubstitution()
               ? l10nText(QStringLiteral("The note this came from still has the old spelling."),
                          QStringLiteral("ဒါ လာခဲ့တဲ့ မှတ်စုမှာ စာလုံးပေါင်း အဟောင်း ရှိနေပါသေးတယ်။"))
               : l10nText(QStringLiteral("This to-do came from a note. The note still has the old wording."),
                          QStringLiteral("ဒီဆောင်ရွက်ရန်က မှတ်စုကနေ လာတာပါ။ မှတ်စုမှာ စာသား အဟောင်း ရှိနေပါသေးတယ်။"));
}

QString WriteBackSheetState::rememberLabel() const
{
    if (!hasSubstitution())
        return {};
    const QString term = m_request->substitution()->second;
    // The sentence is built around the term because the verb comes before it in English and after
    // it in Burmese: a term Mya reads Remember “Mya” in English.
    return l10nText(QStringLiteral("Remember “"), QStringLiteral("“")) + term
           + l10nText(QStringLiteral("”"), QStringLiteral("” ကို မှတ်ထားမယ်"), "to-do write-back");
}

void WriteBackSheetState::setFixNote(bool on)
{
    m_fixNote = on;
    if (!on)
        m_alwaysFix = false;
    // One signal covers all three choices, so clearing always needs no signal of its own.
    emit choicesChanged();
}

void WriteBackSheetState::setRememberWord(bool on)
{
    // The signal goes out even when the switch is refused, so a bound control reads the real value
    // back.
    m_rememberWord = on && hasSubstitution();
    emit choicesChanged();
}

void WriteBackSheetState::setAlwaysFix(bool on)
{
    // Keeps the rule that always is on only while fixing the note is on.
    m_alwaysFix = on && m_fixNote;
    emit choicesChanged();
}

void WriteBackSheetState::setStatus(bool saving, bool failed)
{
    m_saving = saving;
    m_failed = failed;
    emit statusChanged();
}

void WriteBackSheetState::save()
{
    // saveNow() sets m_saving before its first wait, so a second call during a save ends here.
    if (m_saving || !m_scope || !m_request)
        return;
    QCoro::connect(saveNow(), this, [] {});
}

QCoro::Task<> WriteBackSheetState::saveNow()
{
    // Sheet and scope can both be destroyed during a co_await, so each is tested again after a
    // wait before it is used.
    QPointer<WriteBackSheetState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    // Everything the save needs is copied now: the sheet may go while it runs.
    const Task task = m_request->task();
    const QString newText = m_request->newText();
    const WriteBackRequest::Substitution substitution = m_request->substitution();
    const QPointer<SnackBarMessenger> messenger = m_request->messenger();
    const bool fixNote = m_fixNote;
    const bool always = m_alwaysFix && m_fixNote;
    const bool remember = m_rememberWord && substitution;
    setStatus(true, false);

    bool noteOk = false;
    if (fixNote) {
        QCoro::Task<bool> writing = scope->read(taskWriteBackServiceProvider).writeBack(task, newText);
        noteOk = co_await std::move(writing);
    }
    // The standing choice is stored only after this note was really written. A failure to store it
    // is logged and leaves the outcome as it is.
    if (always && noteOk && scope) {
        try {
            QCoro::Task<> storing = scope->read(taskWriteBackServiceProvider).setAlwaysWriteBack(true);
            co_await std::move(storing);
        } catch (...) {
            logLine(kWriteBackTag, QStringLiteral("storing always failed: ") + currentExceptionText());
        }
    }
    bool wordOk = false;
    // Independent of noteOk: the word is captured even when the note update failed or was not
    // chosen.
    if (remember && scope) {
        try {
            const QString noteId = task.noteId.value_or(QString());
            QCoro::Task<std::optional<QString>> capturing =
                scope->read(vocabularyCaptureProvider).capture(substitution->second, substitution->first, noteId);
            // Nothing captured (no vocabulary in place, or it refused) is not reported as added.
            wordOk = (co_await std::move(capturing)).has_value();
        } catch (...) {
            logLine(kWriteBackTag, QStringLiteral("vocabulary capture failed: ") + currentExceptionText());
        }
    }
    const WriteBackOutcome outcome = writeBackOutcome(fixNote, noteOk, wordOk);
    if (self) {
        self->m_outcome = outcome;
        self->setStatus(false, outcome == WriteBackOutcome::noteFailed);
    }
    // The sheet stays open without a message; saving is already false again, so the user can
    // retry.
    if (outcome == WriteBackOutcome::noteFailed)
        co_return;
    // Tested afresh because the status signal above may have led to the sheet's removal. From here
    // on only local copies are used.
    if (self)
        emit self->closeRequested();
    const QString message = writeBackMessage(outcome, substitution ? substitution->second : QString());
    if (!message.isEmpty())
        TodoFeedback::success(messenger, message);
}

} // namespace corvella
