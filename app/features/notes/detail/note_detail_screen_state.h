#pragma once

// The state of one note's page: finds the note in the notes list, recovers a note the list lacks, says which
// view the page shows (skeleton, page, error, gone, offline), derives what the page composes for the note
// and runs what the page does on arrival, on back and on leaving. The page's views bind to it; later parts
// of the page read and write the fields they own (editing, saving, deleting, the Ask AI column).

#include "features/notes/detail/note_detail_conditions.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class ActiveNoteIdNotifier;
class KeychainStore;
class NoteInlineEditNotifier;
class NotesNotifier;
class NoteDetailWatches;

class NoteDetailScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)
    Q_PROPERTY(bool fresh MEMBER m_fresh NOTIFY freshChanged)
    Q_PROPERTY(bool lowVolume MEMBER m_lowVolume NOTIFY lowVolumeChanged)
    // Shown in the notes list's pane: no back button, no Ask AI column, and leaving closes the pane.
    Q_PROPERTY(bool inPane READ inPane WRITE setInPane NOTIFY inPaneChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
    Q_PROPERTY(bool insideSidePage READ insideSidePage WRITE setInsideSidePage NOTIFY insideSidePageChanged)
    Q_PROPERTY(bool keyboardCovers READ keyboardCovers WRITE setKeyboardCovers NOTIFY keyboardCoversChanged)
    // Owned by the edit mode, the delete action and the Ask AI column; the page reads them.
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY editingChanged)
    Q_PROPERTY(bool savingEdit READ savingEdit WRITE setSavingEdit NOTIFY savingEditChanged)
    Q_PROPERTY(bool deleting READ deleting WRITE setDeleting NOTIFY deletingChanged)
    // Owned by the summarise flow: a summary asked for on this page is on its way.
    Q_PROPERTY(bool summarizing READ summarizing WRITE setSummarizing NOTIFY summarizingChanged)
    Q_PROPERTY(bool aiColumnClosed READ aiColumnClosed WRITE setAiColumnClosed NOTIFY aiColumnClosedChanged)
    Q_PROPERTY(bool aiOverlayOpen READ aiOverlayOpen WRITE setAiOverlayOpen NOTIFY aiOverlayOpenChanged)
    // How far the page is scrolled, in pixels; written by the page's scrolling view, read by the header.
    Q_PROPERTY(double scrollY READ scrollY WRITE setScrollY NOTIFY scrollYChanged)

    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    Q_PROPERTY(QVariant note READ noteValue NOTIFY noteChanged)
    Q_PROPERTY(QString noteTitle READ noteTitle NOTIFY noteChanged)
    // The same note as a backend row, for the views that take one (the player bar); empty while none shows.
    Q_PROPERTY(QVariantMap noteRow READ noteRow NOTIFY noteChanged)
    // The note's text as the page shows it.
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY noteChanged)
    // The same text in parts, for a view that lays it out part by part.
    Q_PROPERTY(QStringList bodyParts READ bodyParts NOTIFY noteChanged)
    Q_PROPERTY(corvella::NoteDetailConditions conditions READ conditions NOTIFY conditionsChanged)
    Q_PROPERTY(int section READ section NOTIFY sectionChanged)
    Q_PROPERTY(bool tabletopHintVisible READ tabletopHintVisible NOTIFY tabletopHintVisibleChanged)
    Q_PROPERTY(bool inlineDirty READ inlineDirty NOTIFY leaveStateChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY leaveStateChanged)
    Q_PROPERTY(bool isStaff READ isStaff NOTIFY staffChanged)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY viewChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)

public:
    enum class View { Skeleton, Page, Error, Gone, Offline, Empty };
    Q_ENUM(View)
    enum Section { Summary = 0, Transcript = 1 };
    Q_ENUM(Section)

    // The keychain item that counts how often the quiet-recording note was shown on this device.
    static const QString kTabletopHintKey;
    static constexpr int kTabletopHintLimit = 3;

    explicit NoteDetailScreenState(QObject *parent = nullptr);
    // For code that is not a view: reads from the given scope once the note id is set and start() is called.
    explicit NoteDetailScreenState(ProviderScope &scope, QObject *parent = nullptr);
    ~NoteDetailScreenState() override;

    void classBegin() override { }
    void componentComplete() override;
    // Starts following the list and retains the note. Views call it through componentComplete.
    void start();

    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &id);
    bool inPane() const { return m_facts.inPane; }
    void setInPane(bool inPane);
    double windowWidth() const { return m_facts.windowWidth; }
    void setWindowWidth(double width);
    double availableWidth() const { return m_facts.availableWidth; }
    void setAvailableWidth(double width);
    bool insideSidePage() const { return m_facts.insideSidePage; }
    void setInsideSidePage(bool inside);
    bool keyboardCovers() const { return m_facts.keyboardCovers; }
    void setKeyboardCovers(bool covers);
    bool editing() const { return m_facts.editing; }
    void setEditing(bool editing);
    bool savingEdit() const { return m_savingEdit; }
    void setSavingEdit(bool saving);
    bool deleting() const { return m_deleting; }
    void setDeleting(bool deleting);
    bool summarizing() const { return m_summarizing; }
    void setSummarizing(bool summarizing);
    bool aiColumnClosed() const { return m_facts.aiColumnClosed; }
    void setAiColumnClosed(bool closed);
    bool aiOverlayOpen() const { return m_facts.aiOverlayOpen; }
    void setAiOverlayOpen(bool open);

    double scrollY() const { return m_scrollY; }
    void setScrollY(double y);

    View view() const { return m_view; }
    // The note the page shows: the one found in the list, or the last one found.
    const std::optional<Note> &shownNote() const { return m_shown; }
    QVariant noteValue() const { return m_shown ? QVariant::fromValue(*m_shown) : QVariant(); }
    QString noteTitle() const { return m_shown ? m_shown->title() : QString(); }
    QVariantMap noteRow() const;
    QString bodyText() const;
    QStringList bodyParts() const;
    const NoteDetailConditions &conditions() const { return m_conditions; }
    int section() const { return int(m_section); }
    bool tabletopHintVisible() const { return m_tabletopHintVisible; }
    bool inlineDirty() const;
    // Whether the route may close by itself: not while editing, saving or holding an unsaved inline edit.
    bool canPop() const { return !m_facts.editing && !m_savingEdit && !inlineDirty(); }
    bool isStaff() const;
    bool errorTransient() const { return m_errorTransient; }
    QString errorMessage() const { return m_errorMessage; }
    int recoveryFetches() const { return m_recoveryFetches; }

    // 0 selects the Summary section, anything else the Transcript. An unsaved inline edit asks first.
    Q_INVOKABLE void selectSection(int index);
    // The back action: nothing while a save runs; leaves edit mode while editing; otherwise asks about an
    // unsaved inline edit, then leaves.
    Q_INVOKABLE void handleBack();
    Q_INVOKABLE void leaveNote();
    // The answer to discardConfirmationRequested.
    Q_INVOKABLE void answerDiscard(bool discard);
    // The error view's Retry: loads the list again.
    Q_INVOKABLE void retryList();
    // The offline view's Retry: looks for the note again.
    Q_INVOKABLE void retryRecovery();
    Q_INVOKABLE void dismissTabletopHint();
    // Runs after the page's first frame: marks the note active, announces a fresh note, and shows the
    // quiet-recording note on the first few quiet arrivals.
    Q_INVOKABLE void arrive(QQuickItem *context = nullptr);
    // The failed-transcription card's Try again; needs the backend.
    Q_INVOKABLE void retryTranscription(QQuickItem *context);
    Q_INVOKABLE void openMoveSheet(QQuickItem *context);
    // The quiet-recording note's "Recording tips".
    Q_INVOKABLE void showRecordingTips(QQuickItem *context);
    // Shows or hides the Ask AI column; the column's part answers toggleAiRequested.
    Q_INVOKABLE void toggleAi();
    // The address of the component another part placed in one of the page's slots; empty while none.
    Q_INVOKABLE QString viewComponent(const QString &slot) const;
    // Carries out a page action another part installed ("share", "download", "summarize", "append", "editAudio",
    // "askAi"); false when none is installed for this id.
    Q_INVOKABLE bool runPageAction(const QString &id, QQuickItem *context);

    // For code that is not a view: arrival work, awaited.
    QCoro::Task<> arriveAndWait(QPointer<QQuickItem> context = {});
    QCoro::Task<> retryTranscriptionAndWait();

signals:
    void noteIdChanged();
    void scrollYChanged();
    void freshChanged();
    void lowVolumeChanged();
    void inPaneChanged();
    void windowWidthChanged();
    void availableWidthChanged();
    void insideSidePageChanged();
    void keyboardCoversChanged();
    void editingChanged();
    void savingEditChanged();
    void deletingChanged();
    void summarizingChanged();
    void aiColumnClosedChanged();
    void aiOverlayOpenChanged();
    // Whether leaving would lose an edit: the inline edit's state, editing or saving.
    void leaveStateChanged();
    // Any of the inputs above the conditions changed, or the inline edit: for models that follow the page.
    void inputsChanged();
    void viewChanged();
    void noteChanged();
    void conditionsChanged();
    void sectionChanged();
    void tabletopHintVisibleChanged();
    void staffChanged();
    void viewsChanged();
    // The page should leave: through its close callback in the pane, else by its navigator.
    void leaveRequested();
    // A short note that the note was just created; shown for 2 seconds in the window's bar.
    void noteCreatedAnnounced(const QString &message);
    // An unsaved inline edit would be lost: the page asks and answers with answerDiscard.
    void discardConfirmationRequested();
    // Back while editing: the edit mode cancels (asking first when it holds changes) and stays on the page.
    void cancelEditingRequested();
    void toggleAiRequested();

private:
    enum class PendingDiscard { none, section, leave };

    void attach(ProviderScope *scope);
    void refresh();
    void recompute();
    void setView(View view);
    void show(std::optional<Note> note);
    void applySection(Section section);
    void clearInlineEdit();
    void followNote();
    QCoro::Task<> recover(quint64 generation);
    QCoro::Task<> maybeShowTabletopHint();

    QPointer<ProviderScope> m_scope;
    QPointer<NotesNotifier> m_notes;
    QPointer<ActiveNoteIdNotifier> m_activeNote;
    std::unique_ptr<NoteDetailWatches> m_watches;
    bool m_started = false;
    bool m_retained = false;

    QString m_noteId;
    bool m_fresh = false;
    bool m_lowVolume = false;
    bool m_savingEdit = false;
    bool m_deleting = false;
    bool m_summarizing = false;
    double m_scrollY = 0;
    NoteDetailFacts m_facts;

    View m_view = View::Skeleton;
    std::optional<Note> m_shown;
    std::optional<Note> m_lastNote;
    NoteDetailConditions m_conditions;
    Section m_section = Summary;
    bool m_tabletopHintVisible = false;
    bool m_errorTransient = false;
    QString m_errorMessage;

    bool m_recoveryStarted = false;
    bool m_recoveryDone = false;
    bool m_recoveryOffline = false;
    // Moves on whenever the recovery flags are cleared, so that a fetch from before drops its result.
    quint64 m_recoveryGeneration = 0;
    int m_recoveryFetches = 0;

    PendingDiscard m_pendingDiscard = PendingDiscard::none;
    Section m_pendingSection = Summary;
};

} // namespace corvella
