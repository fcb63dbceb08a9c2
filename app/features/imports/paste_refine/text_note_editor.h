#pragma once

#include "core/errors/capture_error.h"
#include "core/network/triage_timer.h"
#include "features/imports/paste_refine/paste_refine_rules.h"
#include "features/imports/paste_refine/text_note_drafts.h"
#include "features/imports/paste_refine/text_note_rewriter.h"
#include "features/imports/paste_refine/text_note_session.h"
#include "features/imports/paste_refine/text_note_store.h"
#include "domain/notes/models/note.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// What a text note is saved, kept and refined through. The app's version is made over its providers; tests
// give fakes. Without a store nothing is saved; without drafts, a session or a rewriter their part is skipped.
struct TextNoteServices
{
    // The signed-in user; empty: nothing is saved and no draft is written.
    QString userId;
    // A function rather than part of the session: the screen hands the same one to its view.
    std::function<QString()> outputLanguage;
    std::unique_ptr<TextNoteSession> session;
    std::unique_ptr<TextNoteStore> store;
    std::unique_ptr<TextNoteDrafts> drafts;
    std::unique_ptr<TextNoteRewriter> rewriter;
    // Tests count time with fake timers; none: a real one.
    std::function<std::unique_ptr<TriageTimer>()> makeTimer;
};

// The text quick note behind the paste-and-refine screen. Typing saves 800 ms after the last change, one save
// at a time, with one coalesced "save again" for edits made during a save; the first save creates the note,
// later ones update it. A save that fails for a passing network reason keeps the text as a draft file for the
// note sync. It outlives its screen while leaving still saves: whoever starts that keeps it alive through
// finalize()'s own reference.
class TextNoteEditor : public QObject, public std::enable_shared_from_this<TextNoteEditor>
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kAutosaveDelay{800};

    static std::shared_ptr<TextNoteEditor> create(TextNoteServices services);
    ~TextNoteEditor() override;

    // The initial text starts no save.
    void setInitialText(const QString &text);
    // Every edit.
    void setText(const QString &text);

    const QString &text() const { return m_text; }
    const QString &draftId() const { return m_draftId; }
    TextSaveStatus status() const { return m_status; }
    const std::optional<Note> &note() const { return m_note; }
    bool blocked() const { return m_blocked; }
    bool refining() const { return m_refining; }
    bool saving() const { return m_saving; }
    const std::optional<CaptureError> &error() const { return m_error; }

    // Runs a save now (the timer's shot).
    QCoro::Task<> autosave();
    // Waits for the running save and a pending re-run, after saving what is typed now.
    QCoro::Task<> flush();
    // The network came back: saves what was waiting for it.
    void networkChanged(bool online);
    // The Refine button: rewrite, title, update, then the note opens.
    QCoro::Task<> refine();
    // The user left through back or close.
    void finalize();
    // The screen went away without finalize() (window closed, app quitting): unsaved text is written as a draft
    // at once and released for the note sync.
    void dispose();

signals:
    void changed();
    // The guest note limit stopped saving; the view shows its dialog.
    void limitReached(int limit);
    // A success toast, such as the saved-on-this-device notice.
    void toast(const QString &message);
    // Refining finished: the note's page, to be opened.
    void refined(const QString &noteId);
    // One save (successful or not) ended.
    void saveEnded();
    // The draft chain moved on to its next operation.
    void draftTurnChanged();

private:
    explicit TextNoteEditor(TextNoteServices services);

    void restartTimer();
    void setStatus(TextSaveStatus status);
    // What one write of the note came to.
    enum class TextWrite { saved, dropped, rowGone };
    QCoro::Task<TextWrite> writeNewNote(QString text);
    QCoro::Task<TextWrite> writeExistingNote(QString text);
    // The status, the draft and the error after a write, or after a write that failed.
    QCoro::Task<> settleWrite(QString text, TextWrite write, std::exception_ptr failure);
    QCoro::Task<> keepDraft(QString text);
    void dropDraft();
    void releaseDraft();
    QCoro::Task<> runDraftOperation(std::function<QCoro::Task<>()> operation);
    void track(const QString &name, const QVariantMap &parameters);
    QString savedOfflineNotice() const;

    TextNoteServices m_services;
    QString m_draftId;
    QString m_text;
    std::optional<Note> m_note;
    std::optional<QString> m_lastSaved;
    TextSaveStatus m_status = TextSaveStatus::none;
    std::unique_ptr<TriageTimer> m_timer;
    bool m_saving = false;
    bool m_saveAgain = false;
    bool m_blocked = false;
    bool m_refining = false;
    bool m_offlineNoticeShown = false;
    bool m_discarded = false;
    bool m_draftKept = false;
    bool m_finalized = false;
    bool m_released = false;
    QString m_outputLanguage;
    std::optional<CaptureError> m_error;
    // Draft writes and removals run one after another, in the order asked.
    int m_nextDraftTicket = 0;
    int m_servingDraftTicket = 0;
};

} // namespace corvella
