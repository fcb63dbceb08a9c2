/*
 * Gives the controllers of a note's extractions their shared state and helpers: the shown note,
 * the scope, the language and the line being edited. A change to one of these emits changed, which
 * runs the derived class's rebuild. Edits pass through saveLine, which answers with saveFinished,
 * while sheets and questions are awaited on signals emitted by the methods QML calls back. Undo
 * and analytics run detached, and their failures are only logged.
 */
#include "features/notes/extraction/qml/extraction_controller_base.h"

#include "coro/next_emission.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/extraction/extraction_layout.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "features/notes/summary/inline_line_edit.h"
#include "features/notes/summary/summary_regenerations.h"
#include "features/notes/summary/summary_texts.h"
#include "domain/vocabulary/data/vocabulary_capture.h"
#include "domain/notes/summary_edits/summary_edit_service.h"
#include "analytics/analytics_client.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Extraction");

} // namespace

// The watch on the shown note's edit state and the connection to its signal. They belong together,
// and watchNote replaces both at once.
struct ExtractionControllerBase::Watches
{
    ProviderWatch<NoteInlineEditNotifier> edits;
    QMetaObject::Connection editsChanged;
};

ExtractionControllerBase::ExtractionControllerBase(QObject *parent)
    : ScopeAttachedObject(parent)
    , m_watches(std::make_unique<Watches>())
{
    // The lambda runs on a later emission, not during construction, so the virtual call reaches
    // the derived class. Being connected first, it also runs before slots that derived classes
    // connect to the same signal.
    connect(this, &ExtractionControllerBase::changed, this, [this] { rebuild(); });
}

ExtractionControllerBase::~ExtractionControllerBase()
{
    QObject::disconnect(m_watches->editsChanged);
}

void ExtractionControllerBase::attachTo(ProviderScope &scope)
{
    attach(&scope);
}

void ExtractionControllerBase::attach(ProviderScope *scope)
{
    // The first scope stays; later calls change nothing, so the connection below is made once.
    if (!scope || m_scope)
        return;
    m_scope = scope;
    // The signal is raised for notes in general, so those with another id are filtered out.
    connect(&scope->read(summaryRegeneratingProvider), &SummaryRegenerations::changed, this, [this](const QString &noteId) {
        if (m_note && m_note->id() == noteId)
            emit changed();
    });
    // A note set before the scope arrived could not be watched yet, so the watch is started here
    // as well. Note and scope may come in either order.
    watchNote();
}

// Drops the old connection and watch before taking new ones. It emits changed even with no note or
// scope, so that rows of the previous note are cleared.
void ExtractionControllerBase::watchNote()
{
    QObject::disconnect(m_watches->editsChanged);
    m_watches->edits = {};
    if (m_scope && m_note) {
        m_watches->edits = m_scope->watch(noteInlineEditProvider, m_note->id());
        m_watches->editsChanged = connect(m_watches->edits.get(), &NoteInlineEditNotifier::changed, this,
                                          &ExtractionControllerBase::changed);
    }
    emit changed();
}

QVariant ExtractionControllerBase::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void ExtractionControllerBase::setNote(const QVariant &note)
{
    std::optional<Note> next = noteFromVariant(note);
    // Worked out before next is moved into m_note. A newer copy of the same note keeps its watch,
    // and only a different note, or none, renews it.
    const bool sameNote = next && m_note && next->id() == m_note->id();
    m_note = std::move(next);
    if (sameNote)
        emit changed();
    else
        watchNote();
}

void ExtractionControllerBase::setLanguageCode(const QString &code)
{
    m_languageCode = code;
    emit changed();
}

// Empty when no line is open, and also before there is a note and a scope to watch.
QString ExtractionControllerBase::openKey() const
{
    NoteInlineEditNotifier *edits = m_watches->edits.get();
    return edits && edits->edit() ? edits->edit()->key : QString();
}

bool ExtractionControllerBase::regenerating() const
{
    return m_scope && m_note && m_scope->read(summaryRegeneratingProvider).isRunning(m_note->id());
}

void ExtractionControllerBase::openEdit(const QString &key)
{
    // No line opens for editing while the summary under it is being rewritten.
    if (regenerating())
        return;
    openTask(key);
}

QCoro::Task<> ExtractionControllerBase::openTask(QString key)
{
    QPointer<ExtractionControllerBase> self(this);
    QPointer<NoteInlineEditNotifier> edits = m_watches->edits.get();
    // The callback asks whether unsaved text may be dropped. It says yes only if an answer came,
    // the controller still exists and that answer was to discard; anything else counts as no.
    QCoro::Task<bool> opening = inline_line_edit::open(edits, key, [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        auto answered = nextEmission(self.data(), &ExtractionControllerBase::discardAnswered);
        emit self->confirmDiscardRequested();
        const bool emitted = co_await answered;
        co_return emitted && self && self->m_lastDiscardAnswer;
    });
    co_await std::move(opening);
}

void ExtractionControllerBase::markDirty(const QString &key, bool dirty)
{
    if (NoteInlineEditNotifier *edits = m_watches->edits.get())
        inline_line_edit::markDirty(*edits, key, dirty);
}

void ExtractionControllerBase::closeEdit(const QString &key)
{
    if (NoteInlineEditNotifier *edits = m_watches->edits.get())
        inline_line_edit::close(*edits, key);
}

void ExtractionControllerBase::answerDiscard(bool discard)
{
    // Stored before the signal, since the callback in openTask reads it on resuming.
    m_lastDiscardAnswer = discard;
    emit discardAnswered();
}

void ExtractionControllerBase::sheetClosed()
{
    emit sheetDone();
}

// Needs a note to be set, as it dereferences m_note. The copy in the notes list is preferred, and
// the shown one serves when the list lacks it or there is no scope.
Note ExtractionControllerBase::latestNote() const
{
    Note note = *m_note;
    if (!m_scope)
        return note;
    for (const Note &listed : m_scope->read(notesProvider).notes()) {
        if (listed.id() == note.id())
            note = listed;
    }
    return note;
}

const AppLocalizations &ExtractionControllerBase::l10n() const
{
    return summary_texts::forLanguage(m_languageCode);
}

QPointer<SnackBarMessenger> ExtractionControllerBase::messenger() const
{
    return m_view ? SnackBarMessenger::find(m_view) : nullptr;
}

void ExtractionControllerBase::toast(const QPointer<SnackBarMessenger> &messenger, bool success, const QString &message) const
{
    // Without a messenger the message itself is lost and only a log line remains.
    if (messenger)
        messenger->showToast(toastEntry(success ? SnackBarEntry::Kind::success : SnackBarEntry::Kind::error, message));
    else
        logLine(kTag, QStringLiteral("no messenger for a toast"));
}

// The wait is created before ask runs, so a sheet closed during the call is not missed. All sheets
// share the one sheetDone signal, so only one may be waited for at a time.
QCoro::Task<bool> ExtractionControllerBase::waitForSheet(std::function<void()> ask)
{
    auto closed = nextEmission(this, &ExtractionControllerBase::sheetDone);
    ask();
    co_return co_await closed;
}

// The pair holds the old word first and the new one second, but capture takes the new one first:
// ("Jon", "John") is passed as "John", "Jon". A failure is logged and gives nullopt, leaving the
// saved edit as it is.
QCoro::Task<std::optional<QString>> ExtractionControllerBase::captureTerm(TermPair substitution, QString noteId)
{
    if (!m_scope)
        co_return std::nullopt;
    try {
        QCoro::Task<std::optional<QString>> capturing =
            m_scope->read(vocabularyCaptureProvider).capture(substitution.second, substitution.first, noteId);
        co_return co_await std::move(capturing);
    } catch (...) {
        logLine(kTag, QStringLiteral("vocabulary capture failed: ") + safeErrorText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<> ExtractionControllerBase::offerPropagation(Note note, TermPair substitution)
{
    const bool online = AppToast::currentStatus(m_view) == NetworkStatus::online;
    if (!extraction_layout::mayOfferPropagation(online, note, substitution))
        co_return;
    QPointer<ExtractionControllerBase> self(this);
    QCoro::Task<bool> waiting = waitForSheet([self, note, substitution] {
        if (self)
            emit self->fixEverywhereRequested(note.id(), substitution.first, substitution.second);
    });
    // The result is not needed; waiting just keeps the caller's closing message back until the
    // sheet has closed.
    co_await std::move(waiting);
}

void ExtractionControllerBase::showCaptureUndo(const QPointer<SnackBarMessenger> &messenger, const QString &term,
                                               const QString &subtitle, const QString &captureId) const
{
    if (!messenger)
        return;
    QPointer<ProviderScope> scope = m_scope;
    SnackBarEntry entry = toastEntry(SnackBarEntry::Kind::undo, summary_texts::addedToVocabulary(l10n(), term));
    entry.subtitle = subtitle;
    entry.actionLabel = l10n().text(QStringLiteral("Undo"), QStringLiteral("ပြန်ယူမယ်"));
    entry.durationMs = SnackBarMessenger::kUndoMs;
    // Captures the scope and the id but not the controller, so undo still works if the controller
    // goes while the message is showing.
    entry.action = [scope, captureId] {
        if (!scope)
            return;
        QCoro::Task<> undoing = scope->read(vocabularyCaptureProvider).undo(captureId);
        [](QCoro::Task<> task) -> QCoro::Task<> {
            try {
                co_await std::move(task);
            } catch (...) {
                logLine(kTag, QStringLiteral("vocabulary undo failed: ") + safeErrorText(std::current_exception()));
            }
        }(std::move(undoing));
    };
    messenger->showUndo(entry);
}

// Performs one line's write and reports it through saveFinished. A nullopt result tells the caller
// to stop: the save failed and was reported, or the controller has gone.
QCoro::Task<std::optional<SummaryEditOutcome>> ExtractionControllerBase::saveLine(QString key,
                                                                                QPointer<SnackBarMessenger> messenger,
                                                                                LineWrite write)
{
    QPointer<ExtractionControllerBase> self(this);
    QPointer<ProviderScope> scope = m_scope;
    if (!scope || !m_note) {
        emit saveFinished(key, false);
        co_return std::nullopt;
    }
    SummaryEditOutcome outcome;
    try {
        QCoro::Task<SummaryEditOutcome> saving = write(scope->read(summaryEditServiceProvider), latestNote());
        outcome = co_await std::move(saving);
    } catch (...) {
        toast(messenger, false, friendlyErrorMessage(std::current_exception()));
        if (self)
            emit saveFinished(key, false);
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    // The write ran but no longer found its line. Sending false lets the editor keep the typed
    // text, as the toast promises.
    if (!outcome.applied) {
        toast(messenger, false, lineGone());
        emit saveFinished(key, false);
        co_return std::nullopt;
    }
    // Emitted before returning, so the editor hears of the save before the caller starts any
    // follow-up.
    emit saveFinished(key, true);
    co_return outcome;
}

// Call this from inside a catch block: the error text comes from the exception being handled at
// that moment.
void ExtractionControllerBase::logUnavailable(const QString &what) const
{
    logLine(kTag, what + QStringLiteral(" unavailable: ") + safeErrorText(std::current_exception()));
}

QString ExtractionControllerBase::summaryUpdated() const
{
    return l10n().text(QStringLiteral("Summary updated"), QStringLiteral("အနှစ်ချုပ် ပြင်ပြီးပါပြီ"));
}

QString ExtractionControllerBase::lineGone() const
{
    return l10n().text(QStringLiteral("This summary was regenerated, so that line is gone. Your text is still in the box — copy it if you need it."),
                       QStringLiteral("ဒီအနှစ်ချုပ်ကို အသစ်ပြန်ထုတ်ထားလို့ အဲဒီစာကြောင်း မရှိတော့ပါ။ သင်ရေးထားတာ အကွက်ထဲမှာ ရှိနေသေးပါတယ် — လိုရင် ကူးယူထားပါ။"));
}

void ExtractionControllerBase::track(const QString &event, const QVariantMap &properties) const
{
    if (!m_scope)
        return;
    QCoro::Task<> logging = m_scope->read(analyticsClientProvider).logEvent(event, properties);
    // Nobody waits for the event. The task is moved into this coroutine's parameter to stay alive,
    // and a failure to log it does not disturb the user's action.
    [](QCoro::Task<> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            logLine(kTag, QStringLiteral("analytics skipped: ") + safeErrorText(std::current_exception()));
        }
    }(std::move(logging));
}

} // namespace corvella
