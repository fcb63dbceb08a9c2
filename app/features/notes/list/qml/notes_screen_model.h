#pragma once

#include "features/notes/list/notes_paging.h"
#include "features/notes/list/notes_screen_state.h"
#include "domain/notes/presentation/notes_list_rows.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace corvella {

class NotesListActions;
class NotesRequestInbox;
class NotesScreenSources;
class ProviderScope;

// The notes screen as its views read it: the state of the screen, the rows of the list in day sections, the
// local search results, the folder bar, the empty states and the pane's note. Every value is computed again
// from the sources on each change, and each group of properties that changes together announces itself only
// when one of its values differs, so that bindings of the other groups are left alone. Views call the intents
// below and carry out the signals.
class NotesScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Set by the view.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)

    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)
    Q_PROPERTY(QVariant folderKey READ folderKey NOTIFY folderChanged)
    Q_PROPERTY(bool hasFolderFilter READ hasFolderFilter NOTIFY folderChanged)
    Q_PROPERTY(QString folderLabel READ folderLabel NOTIFY folderChanged)
    // The loaded folder's colour and glyph key; invalid and empty without one.
    Q_PROPERTY(QColor folderColor READ folderColor NOTIFY folderChanged)
    Q_PROPERTY(QString folderGlyph READ folderGlyph NOTIFY folderChanged)
    Q_PROPERTY(bool folderFiltered READ folderFiltered NOTIFY folderChanged)
    Q_PROPERTY(QString folderCountText READ folderCountText NOTIFY folderChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY folderChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY searchChanged)
    Q_PROPERTY(QString escalationText READ escalationText NOTIFY searchChanged)
    Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY selectionChanged)
    // Selection mode: the header's title ("3 selected", "Deleting 10 of 25…"), the folder beside it (none
    // while deleting), and the toolbar's state.
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionFolderLabel READ selectionFolderLabel NOTIFY selectionChanged)
    Q_PROPERTY(bool toolbarEnabled READ toolbarEnabled NOTIFY selectionChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY selectionChanged)
    Q_PROPERTY(bool tablet READ tablet NOTIFY layoutChanged)
    Q_PROPERTY(bool split READ split NOTIFY layoutChanged)
    Q_PROPERTY(bool guardsBack READ guardsBack NOTIFY guardsBackChanged)

    // "loading", "error", "list", "search", "emptyLoading" or "empty".
    Q_PROPERTY(QString body READ body NOTIFY bodyChanged)
    // "library", "offlineFolder", "failedFolder", "unfiled" or "folder".
    Q_PROPERTY(QString emptyKind READ emptyKind NOTIFY bodyChanged)
    Q_PROPERTY(QObject *rows READ rows CONSTANT)
    Q_PROPERTY(QString firstSection READ firstSection NOTIFY bodyChanged)
    Q_PROPERTY(bool loadingTail READ loadingTail NOTIFY bodyChanged)
    Q_PROPERTY(QString cachedLine READ cachedLine NOTIFY bodyChanged)
    Q_PROPERTY(int pendingSyncCount READ pendingSyncCount NOTIFY pendingSyncChanged)
    Q_PROPERTY(QString pendingSyncText READ pendingSyncText NOTIFY pendingSyncChanged)
    Q_PROPERTY(QString pendingSyncLabel READ pendingSyncLabel NOTIFY pendingSyncChanged)
    Q_PROPERTY(double sectionHeight READ sectionHeight NOTIFY sectionHeightsChanged)
    Q_PROPERTY(double firstSectionHeight READ firstSectionHeight NOTIFY sectionHeightsChanged)

    // The matching notes as rows (roles note, noteId), updated row by row like the list.
    Q_PROPERTY(QObject *searchResults READ searchResults CONSTANT)
    Q_PROPERTY(QString matchesText READ matchesText NOTIFY matchesChanged)
    Q_PROPERTY(bool offerAllFolders READ offerAllFolders NOTIFY matchesChanged)

    Q_PROPERTY(QString paneNoteId READ paneNoteId NOTIFY paneChanged)
    // Shows sample notes (showSample) instead of the providers'.
    Q_PROPERTY(bool sampled READ sampled NOTIFY sampledChanged)
    // Counts the changes of what isSelected and sectionInfo answer, for bindings that call them.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit NotesScreenModel(QObject *parent = nullptr);
    ~NotesScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    double windowWidth() const { return m_layout.windowWidth; }
    void setWindowWidth(double width);
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);

    int segment() const { return m_segment; }
    void setSegment(int segment) { m_state->setSegment(segment); }
    QVariant folderKey() const { return m_folder.key; }
    bool hasFolderFilter() const { return m_folder.key.isValid(); }
    QString folderLabel() const { return m_folder.label; }
    QColor folderColor() const { return m_folder.color; }
    QString folderGlyph() const { return m_folder.glyph; }
    bool folderFiltered() const { return m_folder.filtered; }
    QString folderCountText() const { return m_folder.countText; }
    QString searchHint() const { return m_folder.searchHint; }
    bool searching() const { return m_search.searching; }
    QString query() const { return m_search.query; }
    void setQuery(const QString &query) { m_state->setQuery(query); }
    QString escalationText() const { return m_search.escalationText; }
    bool selecting() const { return m_selection.selecting; }
    QStringList selectedIds() const { return m_selection.ids; }
    bool busy() const { return m_selection.busy; }
    QString selectionTitle() const { return m_selection.title; }
    QString selectionFolderLabel() const { return m_selection.folderLabel; }
    bool toolbarEnabled() const { return m_selection.toolbarEnabled; }
    bool allSelected() const { return m_selection.allSelected; }
    bool canSelectAll() const { return m_selection.canSelectAll; }
    bool tablet() const { return m_layout.tablet; }
    bool split() const { return m_layout.split; }
    bool guardsBack() const { return m_guardsBack; }

    QString body() const { return m_body.body; }
    QString emptyKind() const { return m_body.emptyKind; }
    QObject *rows() const { return m_rows; }
    QString firstSection() const { return m_body.firstSection; }
    bool loadingTail() const { return m_body.loadingTail; }
    QString cachedLine() const { return m_body.cachedLine; }
    int pendingSyncCount() const { return m_pendingSync.count; }
    QString pendingSyncText() const { return m_pendingSync.text; }
    QString pendingSyncLabel() const { return m_pendingSync.label; }
    double sectionHeight() const { return m_sectionHeights.section; }
    double firstSectionHeight() const { return m_sectionHeights.first; }

    QObject *searchResults() const { return m_searchRows; }
    QString matchesText() const { return m_matches.text; }
    bool offerAllFolders() const { return m_matches.offerAllFolders; }

    QString paneNoteId() const { return m_paneNoteId; }
    int revision() const { return m_revision; }
    bool sampled() const { return m_sampled; }

    // The label and today flag of a section key: {label, today}.
    Q_INVOKABLE QVariantMap sectionInfo(const QString &key) const;

    Q_INVOKABLE void setFolderFilter(const QVariant &key);
    Q_INVOKABLE void openSearch() { m_state->openSearch(); }
    Q_INVOKABLE void closeSearch() { m_state->closeSearch(); }
    Q_INVOKABLE void escalateSearch() { m_state->escalateSearch(); }
    Q_INVOKABLE void openNote(const QString &noteId) { m_state->openNote(noteId, split()); }
    Q_INVOKABLE void closePane() { m_state->closePane(); }
    Q_INVOKABLE void setSelected(const QString &noteId, bool selected) { m_state->setSelected(noteId, selected); }
    Q_INVOKABLE void startSelection(const QString &noteId) { m_state->startSelectionFrom(noteId); }
    // "Done"; refused while a bulk delete runs.
    Q_INVOKABLE void exitSelectMode() { m_state->exitSelectMode(); }
    Q_INVOKABLE void toggleSelectAll() { m_state->toggleSelectAll(visibleIds()); }
    // The bulk delete's question and message for the current selection.
    Q_INVOKABLE QString bulkDeleteQuestion() const;
    Q_INVOKABLE QString bulkDeleteMessage() const;
    // Deletes the selection in batches once the view has asked and found the network; toast follows.
    Q_INVOKABLE void bulkDelete();
    Q_INVOKABLE bool isSelected(const QString &noteId) const;
    // True when back was used up here; false when it should leave as usual.
    Q_INVOKABLE bool back() { return m_state->handleBack(); }
    // The list moved; nearEnd: within 600 logical pixels of its end.
    Q_INVOKABLE void scrolled(bool nearEnd);
    // A frame of the list was drawn.
    Q_INVOKABLE void listShown(bool nearEnd);
    // Pull to refresh; refreshFinished follows.
    Q_INVOKABLE void refresh();
    // A card was swiped away and the deletion confirmed; noteDeleted or deleteFailed follows.
    Q_INVOKABLE void deleteNote(const QString &noteId);
    // The empty library's button.
    Q_INVOKABLE void record();
    Q_INVOKABLE void retryFolder();
    Q_INVOKABLE void retryLoad();

    // For previews: the model shows the given notes and folder state instead of the providers' (and, with
    // "selected" and "deleting", selection mode part way through a bulk delete).
    Q_INVOKABLE void showSample(const QVariantMap &sample);
    // A shown note as the backend's row, for cards drawn from samples.
    Q_INVOKABLE static QVariantMap noteRow(const QVariant &note);

signals:
    void layoutChanged();
    void textScaleChanged();
    void segmentChanged();
    void folderChanged();
    void searchChanged();
    void selectionChanged();
    void guardsBackChanged();
    // Also when more notes become loadable or stop being so, which no property shows.
    void bodyChanged();
    void pendingSyncChanged();
    void sectionHeightsChanged();
    void matchesChanged();
    void paneChanged();
    void sampledChanged();
    void revisionChanged();
    // kind: "error", "success" or "offline".
    void toast(const QString &kind, const QString &message);
    void navigate(const QString &route);
    void focusSearch(bool focused);
    void scrollToTop();
    void refreshFinished();
    void noteDeleted(const QString &noteId);
    void deleteFailed(const QString &noteId);
    // The shell's "add to-do" reached the screen while the To-do segment is shown.
    void addTodoRequested();

private:
    struct Layout
    {
        double windowWidth = 0;
        bool tablet = false;
        bool split = false;
        bool operator==(const Layout &) const = default;
    };
    struct FolderBar
    {
        QVariant key;
        QString label;
        QColor color;
        QString glyph;
        bool filtered = false;
        QString countText;
        QString searchHint;
        bool operator==(const FolderBar &) const = default;
    };
    struct Search
    {
        bool searching = false;
        QString query;
        QString escalationText;
        bool operator==(const Search &) const = default;
    };
    struct Selection
    {
        bool selecting = false;
        QStringList ids;
        bool busy = false;
        QString title;
        QString folderLabel;
        bool toolbarEnabled = false;
        bool allSelected = false;
        bool canSelectAll = false;
        bool operator==(const Selection &) const = default;
    };
    struct Body
    {
        QString body;
        QString emptyKind;
        QString firstSection;
        bool loadingTail = false;
        QString cachedLine;
        bool moreToLoad = false;
        bool operator==(const Body &) const = default;
    };
    struct PendingSync
    {
        int count = 0;
        QString text;
        QString label;
        bool operator==(const PendingSync &) const = default;
    };
    struct SectionHeights
    {
        double section = 0;
        double first = 0;
        bool operator==(const SectionHeights &) const = default;
    };
    struct Matches
    {
        QString text;
        bool offerAllFolders = false;
        bool operator==(const Matches &) const = default;
    };
    // What isSelected and sectionInfo read besides the rows: the selection, the pane and each day's label.
    struct Marks
    {
        bool selecting = false;
        QStringList selected;
        bool split = false;
        QString paneNoteId;
        QStringList sectionLabels;
        bool operator==(const Marks &) const = default;
    };

    void attachTo(ProviderScope &scope);
    void update();
    void publish();
    // The state's effects over this model's providers, views and paging.
    class Effects;

    template <typename Group>
    void publishGroup(Group &held, Group next, void (NotesScreenModel::*announce)());
    FolderBar folderBar() const;
    Selection selection() const;
    Body bodyValues() const;
    PendingSync pendingSync() const;
    Matches matches() const;
    Marks marks() const;
    QString bodyKind() const;
    QString emptyKindNow() const;
    QString paneNow() const;
    QStringList visibleIds() const;
    void loadFolder(const QString &key);
    QList<Note> localMatches() const;
    FolderViewState window() const;

    QPointer<ProviderScope> m_scope;
    NotesScreenSources *m_sources = nullptr;
    std::unique_ptr<NotesPagingPort> m_port;
    std::unique_ptr<NotesPaging> m_paging;
    std::unique_ptr<NotesRequestInbox> m_inbox;
    NotesScreenState *m_state = nullptr;
    NotesListActions *m_actions = nullptr;
    NotesListRows *m_rows = nullptr;
    NotesListRows *m_searchRows = nullptr;
    QList<Note> m_visible;
    QList<Note> m_searchResults;
    double m_windowWidth = 0;
    double m_textScale = 1.0;
    bool m_wasOnline = true;
    Layout m_layout;
    int m_segment = 0;
    FolderBar m_folder;
    Search m_search;
    Selection m_selection;
    bool m_guardsBack = false;
    Body m_body;
    PendingSync m_pendingSync;
    SectionHeights m_sectionHeights;
    Matches m_matches;
    QString m_paneNoteId;
    bool m_sampled = false;
    Marks m_marks;
    int m_revision = 0;
};

} // namespace corvella
