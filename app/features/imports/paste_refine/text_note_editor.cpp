/*
 * Saves typed text as a note while it is being edited, has it rewritten on request, and settles
 * what is still unsaved when editing ends. An edit restarts the timer, whose shot runs autosave;
 * that creates or updates the note, and settleWrite turns the outcome into status, error and
 * draft. flush drains running and pending saves, and refine and finalize both build on it. The
 * coroutines share m_note, m_lastSaved and the flags, which can change while one of them is
 * suspended. Draft file work goes through a ticket queue. finalize and dispose are alternative
 * endings: whichever is called first takes effect.
 */
#include "features/imports/paste_refine/text_note_editor.h"

#include "coro/next_emission.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "logging/log.h"

#include <QJsonObject>
#include <QUuid>

#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("text-note");

// A task started without waiting; it logs its own failures.
void detach(QCoro::Task<> task)
{
    // A QCoro task starts when it is called, and destroying its handle does not cancel it, so the
    // coroutine runs on after this returns. An exception that escapes it reaches nobody.
    [[maybe_unused]] auto running = std::move(task);
}

// Gives an explicit JSON null for a missing text, so the column is written as null rather than
// left out of the update.
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

std::shared_ptr<TextNoteEditor> TextNoteEditor::create(TextNoteServices services)
{
    // The constructor is private, which rules out make_shared. Shared ownership is required
    // because the timer callback and the coroutines use weak_from_this and shared_from_this.
    return std::shared_ptr<TextNoteEditor>(new TextNoteEditor(std::move(services)));
}

TextNoteEditor::TextNoteEditor(TextNoteServices services)
    : m_services(std::move(services))
    , m_draftId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_timer = m_services.makeTimer ? m_services.makeTimer() : std::make_unique<QtTriageTimer>();
    // Held while the screen is open, so that the note sync does not send a draft still being edited.
    if (m_services.drafts)
        m_services.drafts->holdDraft(m_draftId, true);
    if (m_services.outputLanguage)
        m_outputLanguage = m_services.outputLanguage();
}

TextNoteEditor::~TextNoteEditor()
{
    if (m_timer)
        m_timer->cancel();
    if (!m_released && m_services.drafts)
        m_services.drafts->holdDraft(m_draftId, false);
}

void TextNoteEditor::setInitialText(const QString &text)
{
    m_text = text;
    emit changed();
}

void TextNoteEditor::setText(const QString &text)
{
    // Setting the same text again neither signals a change nor pushes the pending save further
    // back.
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
    if (!m_blocked && !m_refining && !m_finalized)
        restartTimer();
}

void TextNoteEditor::restartTimer()
{
    // A weak reference, so a pending shot does not keep a closed editor alive; if the editor is
    // gone, the shot does nothing.
    std::weak_ptr<TextNoteEditor> weak = weak_from_this();
    m_timer->start(kAutosaveDelay, [weak] {
        if (auto self = weak.lock())
            detach(self->autosave());
    });
}

void TextNoteEditor::setStatus(TextSaveStatus status)
{
    m_status = status;
    emit changed();
}

void TextNoteEditor::track(const QString &name, const QVariantMap &parameters)
{
    if (m_services.session)
        m_services.session->track(name, parameters);
}

QString TextNoteEditor::savedOfflineNotice() const
{
    return l10nText(QStringLiteral("Saved on this device — will sync when you're online."),
                    QStringLiteral("ဒီစက်ထဲမှာ သိမ်းထားပါပြီ — အင်တာနက်ရရင် အလိုအလျောက် sync လုပ်ပေးပါမယ်။"));
}

QCoro::Task<> TextNoteEditor::autosave()
{
    // One save at a time. If "a" is being written while "ab" and then "abc" arrive, the flag is
    // merely set again, and one re-run reads "abc" from m_text.
    if (m_saving) {
        m_saveAgain = true;
        co_return;
    }
    const QString text = m_text.trimmed();
    // The comparison uses trimmed text, so typing a space after a saved "abc" writes nothing.
    if (text.isEmpty() || (m_lastSaved && text == *m_lastSaved) || m_blocked || m_services.userId.isEmpty()
        || !m_services.store)
        co_return;
    const std::shared_ptr<TextNoteEditor> self = shared_from_this();
    // Once the screen is closed the limit was already passed by the save that made the note, or the user
    // typed nothing new; leaving never shows the dialog.
    if (!m_note && !m_finalized && m_services.session) {
        // Asked just while no note exists, so a note already made can still be updated at the
        // limit. Once set, m_blocked stays set and ends saving for this editor.
        if (const std::optional<int> limit = m_services.session->reachedGuestLimit()) {
            m_blocked = true;
            m_timer->cancel();
            emit changed();
            emit limitReached(*limit);
            co_return;
        }
    }
    // After leaving, the language read last is kept for the final save.
    if (!m_finalized && m_services.outputLanguage)
        m_outputLanguage = m_services.outputLanguage();
    m_saving = true;
    setStatus(TextSaveStatus::saving);

    std::exception_ptr failure;
    TextWrite write = TextWrite::dropped;
    try {
        auto writing = m_note ? writeExistingNote(text) : writeNewNote(text);
        write = co_await std::move(writing);
    } catch (...) {
        // C++ forbids co_await inside a catch handler, and settling a failure may have to wait for
        // a draft write, so the exception is carried out of the block.
        failure = std::current_exception();
    }
    auto settling = settleWrite(text, write, failure);
    co_await std::move(settling);
    // m_saving stays true through settleWrite, so a save asked for during the draft write is
    // coalesced too. It must be cleared before saveEnded, because flush tests it when it wakes.
    m_saving = false;
    emit changed();
    emit saveEnded();
    // writeExistingNote has already cleared m_note, so this repeat takes the create path. A
    // pending m_saveAgain is left set and is handled when the repeat ends.
    if (write == TextWrite::rowGone && !failure) {
        detach(autosave());
    } else if (m_saveAgain) {
        m_saveAgain = false;
        detach(autosave());
    }
}

QCoro::Task<TextNoteEditor::TextWrite> TextNoteEditor::writeNewNote(QString text)
{
    NoteFields fields;
    fields.userId = m_services.userId;
    fields.title = textNoteTitle(text);
    fields.originalText = text;
    fields.refinedText = text;
    fields.language = m_outputLanguage;
    fields.createdAt = Timestamp::now();
    fields.updatedAt = fields.createdAt;
    auto creating = m_services.store->createNote(Note(std::move(fields)));
    Note created = co_await std::move(creating);
    // finalize can run while createNote is suspended. It finds no m_note to delete then, so it
    // leaves m_discarded for this check.
    if (!m_discarded) {
        m_note = std::move(created);
        track(QStringLiteral("note_created"), {{QStringLiteral("source"), QStringLiteral("quick_note_direct")}});
        co_return TextWrite::saved;
    }
    // The user left with an empty field while this note was being made.
    try {
        auto deleting = m_services.store->deleteNote(created.id());
        co_await std::move(deleting);
    } catch (...) {
        logLine(kTag, QStringLiteral("discarded note not deleted: ") + safeErrorText(std::current_exception()));
    }
    m_lastSaved.reset();
    co_return TextWrite::dropped;
}

QCoro::Task<TextNoteEditor::TextWrite> TextNoteEditor::writeExistingNote(QString text)
{
    const QJsonObject columns{{QStringLiteral("title"), textNoteTitle(text)},
                              {QStringLiteral("original_text"), text},
                              {QStringLiteral("refined_text"), text}};
    auto updating = m_services.store->updateColumns(m_note->id(), columns);
    const std::optional<Note> updated = co_await std::move(updating);
    if (!updated) {
        // The row is gone (deleted elsewhere): the next save makes a new note.
        m_note.reset();
        // Without this, text could stay unsaved: if "a" was the last save, "ab" found the row gone
        // and the user went back to "a", the unchanged check in autosave would skip creating the
        // note.
        m_lastSaved.reset();
        co_return TextWrite::rowGone;
    }
    m_note = *updated;
    m_services.store->replaceLocal(*updated);
    co_return TextWrite::saved;
}

QCoro::Task<> TextNoteEditor::settleWrite(QString text, TextWrite write, std::exception_ptr failure)
{
    if (failure) {
        if (isTransientError(failure)) {
            // m_lastSaved is left as it was, so the text still counts as unsaved and the next edit
            // or networkChanged tries again.
            auto keeping = keepDraft(text);
            co_await std::move(keeping);
            setStatus(TextSaveStatus::waitingOnline);
        } else {
            m_error = captureError(failure, CaptureSource::text);
            setStatus(TextSaveStatus::none);
        }
        co_return;
    }
    if (write != TextWrite::saved)
        co_return;
    // Records what was written, not m_text, which may have moved on: with "abc" written and "abcd"
    // in the field, the next save still sees a difference.
    m_lastSaved = text;
    dropDraft();
    m_error.reset();
    setStatus(TextSaveStatus::saved);
    if (!m_offlineNoticeShown && m_services.session && !m_services.session->isOnline()) {
        m_offlineNoticeShown = true;
        emit toast(savedOfflineNotice());
    }
}

QCoro::Task<> TextNoteEditor::flush()
{
    const std::shared_ptr<TextNoteEditor> self = shared_from_this();
    m_timer->cancel();
    auto saving = autosave();
    co_await std::move(saving);
    // autosave returns at once when another save is running, so one call is not enough. Each pass
    // either waits for the running save to end or runs the pending one itself, until neither is
    // left.
    while (m_saving || m_saveAgain) {
        if (!m_saving) {
            m_saveAgain = false;
            auto again = autosave();
            co_await std::move(again);
            continue;
        }
        auto ended = nextEmission(this, &TextNoteEditor::saveEnded);
        co_await ended;
    }
}

void TextNoteEditor::networkChanged(bool online)
{
    if (!online)
        return;
    // Goes on if a save is waiting or the text differs from the last save. An empty field with
    // nothing saved compares equal and starts nothing.
    if (m_status != TextSaveStatus::waitingOnline && m_text.trimmed() == m_lastSaved.value_or(QString()))
        return;
    detach(autosave());
}

QCoro::Task<> TextNoteEditor::keepDraft(QString text)
{
    if (m_services.userId.isEmpty() || !m_services.drafts)
        co_return;
    // Set before the write is queued, so that a dropDraft arriving meanwhile still queues the
    // removal behind it.
    m_draftKept = true;
    PendingTextNote draft;
    draft.draftId = m_draftId;
    if (m_note)
        draft.noteId = m_note->id();
    draft.text = text;
    draft.title = textNoteTitle(text);
    draft.language = m_outputLanguage;
    draft.savedAt = QDateTime::currentDateTimeUtc();
    // The operation runs while runDraftOperation keeps this editor, and with it the drafts, alive.
    TextNoteDrafts *drafts = m_services.drafts.get();
    auto writing = runDraftOperation([drafts, draft]() { return drafts->saveDraft(draft); });
    co_await std::move(writing);
}

void TextNoteEditor::dropDraft()
{
    if (!m_draftKept || m_services.userId.isEmpty() || !m_services.drafts)
        return;
    m_draftKept = false;
    TextNoteDrafts *drafts = m_services.drafts.get();
    const QString draftId = m_draftId;
    detach(runDraftOperation([drafts, draftId]() { return drafts->removeDraft(draftId); }));
}

void TextNoteEditor::releaseDraft()
{
    if (m_released)
        return;
    m_released = true;
    if (m_services.drafts)
        m_services.drafts->holdDraft(m_draftId, false);
}

QCoro::Task<> TextNoteEditor::runDraftOperation(std::function<QCoro::Task<>()> operation)
{
    const std::shared_ptr<TextNoteEditor> self = shared_from_this();
    // Tickets give first come, first served: a write takes 0 and runs, a removal takes 1 and waits
    // until the serving number reaches 1.
    const int ticket = m_nextDraftTicket++;
    // A loop, because one signal wakes every waiter: when 1 is called, the holder of 2 wakes too
    // and must wait again.
    while (m_servingDraftTicket != ticket) {
        auto turn = nextEmission(this, &TextNoteEditor::draftTurnChanged);
        co_await turn;
    }
    try {
        auto running = operation();
        co_await std::move(running);
    } catch (...) {
        // The failure stops here so that the serving number still advances; otherwise each later
        // draft operation would wait forever.
        logLine(kTag, QStringLiteral("draft file work failed: ") + safeErrorText(std::current_exception()));
    }
    ++m_servingDraftTicket;
    emit draftTurnChanged();
}

QCoro::Task<> TextNoteEditor::refine()
{
    const QString text = m_text.trimmed();
    if (text.isEmpty() || m_refining)
        co_return;
    const std::shared_ptr<TextNoteEditor> self = shared_from_this();
    // Keeps setText from starting the autosave timer during the rewrite. It stays set after
    // success, and a later refine() then returns at once.
    m_refining = true;
    m_timer->cancel();
    m_error.reset();
    emit changed();

    std::exception_ptr failure;
    try {
        auto flushing = flush();
        // The rewrite updates an existing row, so the note has to be created first if there is
        // none.
        co_await std::move(flushing);
        if (!m_note) {
            // Nothing could be saved (the guest limit, no user, or a failure already shown).
            m_refining = false;
            emit changed();
            co_return;
        }
        const QString language = m_services.outputLanguage ? m_services.outputLanguage() : m_outputLanguage;
        const std::optional<QString> styleId = m_services.session ? m_services.session->styleId() : std::nullopt;
        if (!m_services.rewriter)
            throw std::runtime_error("no server functions to refine with");
        auto refining = m_services.rewriter->refine(language, styleId, text);
        const RefineResult result = co_await std::move(refining);
        QString title;
        // Has its own try block because a failed title must not lose the rewritten text; the title
        // is then derived from the typed text.
        try {
            auto titling = m_services.rewriter->generateTitle(result.text.isEmpty() ? text : result.text);
            title = co_await std::move(titling);
        } catch (...) {
            logLine(kTag, QStringLiteral("title failed: ") + safeErrorText(std::current_exception()));
        }
        if (title.trimmed().isEmpty())
            title = textNoteTitle(text);
        const QString noteId = m_note->id();
        // Read before m_note is replaced below, for the language_changed value.
        const QString languageBefore = m_note->language();
        const QJsonObject columns{{QStringLiteral("title"), title},
                                  {QStringLiteral("original_text"), text},
                                  {QStringLiteral("refined_text"), result.text},
                                  {QStringLiteral("style_id"), textOrNull(result.styleId ? result.styleId : styleId)},
                                  {QStringLiteral("style_name"), textOrNull(result.styleName)},
                                  {QStringLiteral("language"), language}};
        auto updating = m_services.store->updateColumns(noteId, columns);
        const std::optional<Note> updated = co_await std::move(updating);
        if (updated) {
            m_note = *updated;
            // Holds the typed text, not the refined one. autosave then sees no change; a save
            // would put the typed text back into refined_text.
            m_lastSaved = text;
            m_services.store->replaceLocal(*updated);
        }
        track(QStringLiteral("note_rewritten"), {{QStringLiteral("style_id"), styleId ? QVariant(*styleId) : QVariant()},
                                                 {QStringLiteral("language_changed"), language != languageBefore}});
        m_services.rewriter->embed(noteId, result.text);
        if (!m_finalized)
            emit refined(noteId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !m_finalized) {
        m_error = captureError(failure, CaptureSource::text);
        m_refining = false;
        emit changed();
    }
}

void TextNoteEditor::finalize()
{
    if (m_finalized)
        return;
    // Set first, since the leaving save runs through autosave, which on this flag skips the guest
    // limit check and keeps the language.
    m_finalized = true;
    m_timer->cancel();
    const std::optional<Note> noteBefore = m_note;
    const QString text = m_text.trimmed();
    if (text.isEmpty()) {
        // Covers a note still being created; one that already exists is deleted below.
        m_discarded = true;
        dropDraft();
        releaseDraft();
        if (m_note && m_services.store) {
            const QString id = m_note->id();
            // The editor, and with it its store, stays alive until the deletion ends.
            detach([](std::shared_ptr<TextNoteEditor> self, QString id) -> QCoro::Task<> {
                try {
                    auto deleting = self->m_services.store->deleteNote(id);
                    co_await std::move(deleting);
                } catch (...) {
                    logLine(kTag, QStringLiteral("emptied note not deleted: ") + safeErrorText(std::current_exception()));
                }
            }(shared_from_this(), id));
        }
        return;
    }
    if (m_lastSaved && text == *m_lastSaved) {
        releaseDraft();
    } else {
        if (!m_blocked && (m_status == TextSaveStatus::waitingOnline || (m_services.session && !m_services.session->isOnline()))) {
            // Queued before the flush starts, so if that save succeeds, its draft removal runs
            // after this write.
            detach(keepDraft(text));
            // Said once: the leaving save does not say it again.
            m_offlineNoticeShown = true;
            emit toast(savedOfflineNotice());
        }
        // The editor is passed as a parameter, not captured: parameters are moved into the
        // coroutine frame, while captures live in the temporary lambda, which is gone after the
        // first suspension.
        detach([](std::shared_ptr<TextNoteEditor> self) -> QCoro::Task<> {
            auto flushing = self->flush();
            co_await std::move(flushing);
            // The hold lasts until the flush ends, so the note sync does not send the draft while
            // this save is still running.
            self->releaseDraft();
        }(shared_from_this()));
    }
    if (noteBefore && m_services.rewriter)
        m_services.rewriter->embed(noteBefore->id(), text);
}

void TextNoteEditor::dispose()
{
    if (m_finalized)
        return;
    m_finalized = true;
    m_timer->cancel();
    const QString text = m_text.trimmed();
    const bool unsaved = !text.isEmpty() && (!m_lastSaved || text != *m_lastSaved);
    // Text typed past the guest limit or without a user gets no draft; the hold is still lifted.
    if (!unsaved || m_blocked || m_services.userId.isEmpty()) {
        releaseDraft();
        return;
    }
    // The window is closing or the app quitting: there is no time for a save, so the text goes to a draft file
    // at once (naming the note when there is one), and the note sync sends it.
    detach([](std::shared_ptr<TextNoteEditor> self, QString text) -> QCoro::Task<> {
        auto keeping = self->keepDraft(text);
        co_await std::move(keeping);
        // Released after the write has ended, so the note sync does not pick up a draft that is
        // still being written.
        self->releaseDraft();
    }(shared_from_this(), text));
}

} // namespace corvella
