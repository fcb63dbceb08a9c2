#pragma once

#include "domain/folders/models/folder.h"
#include "domain/notes/state/notes_view_requests.h"
#include "features/notes/list/notes_screen_effects.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// The notes screen's state and its rules: which segment and folder it shows, the search field's life cycle,
// the note beside the list, selection, and how it answers the requests other screens leave for it. It reads
// nothing by itself; the screen's model feeds it the providers' changes and carries out its effects.
class NotesScreenState : public QObject
{
    Q_OBJECT
public:
    explicit NotesScreenState(std::unique_ptr<NotesScreenEffects> effects, QObject *parent = nullptr);

    int segment() const { return m_segment; }
    const std::optional<QString> &folderFilter() const { return m_folderFilter; }
    const std::optional<QString> &besideNoteId() const { return m_besideNoteId; }
    bool searching() const { return m_searching; }
    const QString &query() const { return m_query; }
    bool selecting() const { return m_selecting; }
    // In the order the notes were added.
    const QStringList &selected() const { return m_selected; }
    bool busy() const { return m_busy; }
    // Notes deleted so far by the running bulk delete, and how many it started with.
    int deletedCount() const { return m_deletedCount; }
    int deleteTotal() const { return m_deleteTotal; }
    // The local results replace the list while the search is open with something in it.
    bool showsSearchResults() const { return m_searching && !m_query.trimmed().isEmpty(); }
    NotesViewRecord view() const { return {m_folderFilter, m_segment == 1}; }

    // Handles the pending requests (a view, then the to-do segment, then a selection), then each later one
    // once, in the order the screen's listeners run.
    void start(NotesRequestInbox &inbox);
    NotesRequestInbox::Handlers requestHandlers();

    void setSegment(int segment);
    void setFolderFilter(const std::optional<QString> &key);
    void openSearch();
    void closeSearch();
    void setQuery(const QString &query);
    void escalateSearch();
    void enterSelectMode(const QString &noteId);
    void exitSelectMode();
    void setSelected(const QString &noteId, bool selected);
    void setBusy(bool busy);
    // Select all / Deselect all over the shown notes: with every shown note selected the selection empties
    // (also of notes no longer shown); otherwise the shown notes are added after those already selected.
    void toggleSelectAll(const QStringList &visibleIds);
    // A bulk delete starts: busy with nothing deleted of total.
    void beginBulkDelete(int total);
    // A batch went: its notes leave the selection and the count moves on.
    void batchDeleted(const QStringList &ids, int deletedSoFar);

    // A card was tapped: in the split layout the pane switches to it, otherwise its page opens.
    void openNote(const QString &noteId, bool split);
    // The pane's page closed: the pane falls back to the newest shown note.
    void closePane();
    // The card's "select" action: the search closes first.
    void startSelectionFrom(const QString &noteId);

    // The shown notes changed: selected notes that left them leave the selection.
    void visibleNotesChanged(const QStringList &visibleIds);
    // The folder list changed: a shown folder that is gone gives way to all notes.
    void foldersChanged(const std::optional<QList<Folder>> &folders);
    void onlineChanged(bool online);

    // Back on the notes segment: ends selection, else closes the search. False when back should leave as
    // usual (nothing to undo, or the to-do segment is shown).
    bool handleBack();
    bool guardsBack() const { return m_segment == 0 && (m_selecting || m_searching); }

signals:
    void changed();
    // The shown to-do list is to open its manual entry once more.
    void addTodoRequested();

private:
    void showView(const NotesViewRecord &view);
    void showTodoSegment();
    void openBeside(const QString &noteId);
    void selectRequested(const QString &noteId);
    void clearSearchText();
    void publish();

    std::unique_ptr<NotesScreenEffects> m_effects;
    bool m_starting = false;
    int m_segment = 0;
    std::optional<QString> m_folderFilter;
    std::optional<QString> m_besideNoteId;
    bool m_searching = false;
    QString m_query;
    bool m_selecting = false;
    QStringList m_selected;
    bool m_busy = false;
    int m_deletedCount = 0;
    int m_deleteTotal = 0;
    std::optional<NotesViewRecord> m_published;
};

} // namespace corvella
