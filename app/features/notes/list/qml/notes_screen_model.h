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
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace corvella {

class FolderCountsNotifier;
class FoldersNotifier;
class IsOnlineNotifier;
class NotesNotifier;
class NotesRequestInbox;
class PendingSyncIdsNotifier;
class ProviderScope;

// The notes screen as its views read it: the state of the screen, the rows of the list in day sections, the
// local search results, the folder bar, the empty states and the pane's note. Everything is recomputed from
// the providers on each change; views call the intents below and carry out the signals.
class NotesScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Set by the view.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY changed)

    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY changed)
    Q_PROPERTY(QVariant folderKey READ folderKey NOTIFY changed)
    Q_PROPERTY(bool hasFolderFilter READ hasFolderFilter NOTIFY changed)
    Q_PROPERTY(QString folderLabel READ folderLabel NOTIFY changed)
    // The loaded folder's colour and glyph key; invalid and empty without one.
    Q_PROPERTY(QColor folderColor READ folderColor NOTIFY changed)
    Q_PROPERTY(QString folderGlyph READ folderGlyph NOTIFY changed)
    Q_PROPERTY(bool folderFiltered READ folderFiltered NOTIFY changed)
    Q_PROPERTY(QString folderCountText READ folderCountText NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool selecting READ selecting NOTIFY changed)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // Selection mode: the header's title ("3 selected", "Deleting 10 of 25…"), the folder beside it (none
    // while deleting), and the toolbar's state.
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY changed)
    Q_PROPERTY(QString selectionFolderLabel READ selectionFolderLabel NOTIFY changed)
    Q_PROPERTY(bool toolbarEnabled READ toolbarEnabled NOTIFY changed)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY changed)
    Q_PROPERTY(bool tablet READ tablet NOTIFY changed)
    Q_PROPERTY(bool split READ split NOTIFY changed)
    Q_PROPERTY(bool guardsBack READ guardsBack NOTIFY changed)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)

    // "loading", "error", "list", "search", "emptyLoading" or "empty".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    // "library", "offlineFolder", "failedFolder", "unfiled" or "folder".
    Q_PROPERTY(QString emptyKind READ emptyKind NOTIFY changed)
    Q_PROPERTY(QObject *rows READ rows CONSTANT)
    Q_PROPERTY(QString firstSection READ firstSection NOTIFY changed)
    Q_PROPERTY(bool loadingTail READ loadingTail NOTIFY changed)
    Q_PROPERTY(QString cachedLine READ cachedLine NOTIFY changed)
    Q_PROPERTY(int pendingSyncCount READ pendingSyncCount NOTIFY changed)
    Q_PROPERTY(QString pendingSyncText READ pendingSyncText NOTIFY changed)
    Q_PROPERTY(QString pendingSyncLabel READ pendingSyncLabel NOTIFY changed)
    Q_PROPERTY(double sectionHeight READ sectionHeight NOTIFY changed)
    Q_PROPERTY(double firstSectionHeight READ firstSectionHeight NOTIFY changed)

    Q_PROPERTY(QVariantList searchResults READ searchResults NOTIFY changed)
    Q_PROPERTY(QString matchesText READ matchesText NOTIFY changed)
    Q_PROPERTY(bool offerAllFolders READ offerAllFolders NOTIFY changed)
    Q_PROPERTY(QString escalationText READ escalationText NOTIFY changed)

    Q_PROPERTY(QString paneNoteId READ paneNoteId NOTIFY changed)
    // Shows sample notes (showSample) instead of the providers'.
    Q_PROPERTY(bool sampled READ sampled NOTIFY changed)
    // Counts every change, for bindings that call the invokables below.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit NotesScreenModel(QObject *parent = nullptr);
    ~NotesScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);

    int segment() const { return m_state->segment(); }
    void setSegment(int segment) { m_state->setSegment(segment); }
    QVariant folderKey() const;
    bool hasFolderFilter() const { return m_state->folderFilter().has_value(); }
    QString folderLabel() const;
    QColor folderColor() const;
    QString folderGlyph() const;
    bool folderFiltered() const;
    QString folderCountText() const;
    bool searching() const { return m_state->searching(); }
    QString query() const { return m_state->query(); }
    void setQuery(const QString &query) { m_state->setQuery(query); }
    bool selecting() const { return m_state->selecting(); }
    QStringList selectedIds() const { return m_state->selected(); }
    bool busy() const { return m_state->busy(); }
    QString selectionTitle() const;
    QString selectionFolderLabel() const;
    bool toolbarEnabled() const { return !m_state->selected().isEmpty() && !m_state->busy(); }
    bool allSelected() const;
    bool canSelectAll() const { return !m_state->busy() && !visibleIds().isEmpty(); }
    bool tablet() const;
    bool split() const;
    bool guardsBack() const { return m_state->guardsBack(); }
    QString searchHint() const;

    QString body() const;
    QString emptyKind() const;
    QObject *rows() const { return m_rows; }
    QString firstSection() const;
    bool loadingTail() const;
    QString cachedLine() const;
    int pendingSyncCount() const;
    QString pendingSyncText() const;
    QString pendingSyncLabel() const;
    double sectionHeight() const;
    double firstSectionHeight() const;

    QVariantList searchResults() const;
    QString matchesText() const;
    bool offerAllFolders() const;
    QString escalationText() const;

    QString paneNoteId() const;
    int revision() const { return m_revision; }
    bool sampled() const { return m_sample != nullptr; }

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
    void changed();
    // kind: "error", "success" or "offline".
    void toast(const QString &kind, const QString &message);
    void navigate(const QString &route);
    void focusSearch(bool focused);
    void scrollToTop();
    void refreshFinished();
    void noteDeleted(const QString &noteId);
    void deleteFailed(const QString &noteId);

private:
    struct Snapshot;
    void attach();
    void attachTo(ProviderScope &scope);
    void update();
    QCoro::Task<> runRefresh();
    QCoro::Task<> runDelete(QString noteId);
    QCoro::Task<> runBulkDelete(QStringList ids);
    QStringList visibleIds() const;
    void loadFolder(const QString &key);
    QList<Note> loadedNotes() const;
    QList<Note> visibleNotes() const;
    QList<Note> localMatches() const;
    FolderViewState window() const;
    bool online() const;
    bool moreToLoad() const;
    bool folderUnloaded() const;
    std::optional<QList<Folder>> folders() const;
    std::optional<Folder> folderRecord() const;

    QPointer<ProviderScope> m_scope;
    QPointer<NotesNotifier> m_notes;
    QPointer<FoldersNotifier> m_folders;
    QPointer<FolderCountsNotifier> m_counts;
    QPointer<IsOnlineNotifier> m_online;
    QPointer<PendingSyncIdsNotifier> m_pending;
    std::unique_ptr<NotesPagingPort> m_port;
    std::unique_ptr<NotesPaging> m_paging;
    std::unique_ptr<NotesRequestInbox> m_inbox;
    NotesScreenState *m_state = nullptr;
    NotesListRows *m_rows = nullptr;
    std::unique_ptr<Snapshot> m_sample;
    QList<Note> m_visible;
    QList<Note> m_searchResults;
    double m_windowWidth = 0;
    double m_textScale = 1.0;
    bool m_wasOnline = true;
    int m_revision = 0;
};

} // namespace corvella
