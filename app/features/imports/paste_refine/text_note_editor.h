#pragma once

#include "core/api/api_records.h"
#include "core/errors/capture_error.h"
#include "core/network/triage_timer.h"
#include "core/sync/pending_text_notes.h"
#include "features/imports/paste_refine/paste_refine_rules.h"
#include "domain/notes/models/note.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// What a text note is saved, kept and refined through. The app's version is made over its providers; tests
// give fakes.
struct TextNoteServices
{
    // The signed-in user; empty: nothing is saved and no draft is written.
    QString userId;
    std::function<bool()> isOnline;
    std::function<QString()> outputLanguage;
    // The guest note limit when the user has reached it, else none.
    std::function<std::optional<int>()> reachedGuestLimit;

    std::function<QCoro::Task<Note>(Note note)> createNote;
    // None when the row no longer exists.
    std::function<QCoro::Task<std::optional<Note>>(QString id, QJsonObject columns)> updateColumns;
    std::function<void(const Note &note)> replaceLocal;
    std::function<QCoro::Task<>(QString id)> deleteNote;

    std::function<QCoro::Task<>(PendingTextNote draft)> saveDraft;
    std::function<QCoro::Task<>(QString draftId)> removeDraft;
    // Held drafts are left alone by the note sync.
    std::function<void(const QString &draftId, bool held)> holdDraft;

    std::function<QCoro::Task<RefineResult>(QString language, std::optional<QString> styleId, QString text)> refine;
    std::function<QCoro::Task<QString>(QString text)> generateTitle;
    // Best effort, not waited for.
    std::function<void(const QString &noteId, const QString &text)> embed;
    std::function<std::optional<QString>()> styleId;

    std::function<void(const QString &name, const QVariantMap &parameters)> track;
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
