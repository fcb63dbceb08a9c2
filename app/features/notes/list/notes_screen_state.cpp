/*
 * Holds what the notes screen shows and applies the rules for changing it. User actions and
 * requests from the inbox alter the fields, emit changed for the views, and reach the outside
 * world only through the effects object. Changes of segment or folder also end in publish, which
 * passes on a view only if it differs from the last one. Search and selection belong to the notes
 * segment, and opening the search ends selection. Requests handled during start take shorter
 * paths, as there is no earlier screen state to undo.
 */
#include "features/notes/list/notes_screen_state.h"

#include "core/models/folder_key.h"

#include <algorithm>

namespace corvella {

NotesScreenState::NotesScreenState(std::unique_ptr<NotesScreenEffects> effects, QObject *parent)
    : QObject(parent)
    , m_effects(std::move(effects))
{
}

// The handlers capture this object, so the inbox must not call them after it is destroyed.
NotesRequestInbox::Handlers NotesScreenState::requestHandlers()
{
    return {
        .showView = [this](const NotesViewRecord &view) { showView(view); },
        // Only while the To-do segment is shown: its list is the one that adds.
        .addTodo =
            [this] {
                if (m_segment == 1)
                    emit addTodoRequested();
            },
        .openBeside = [this](const QString &id) { openBeside(id); },
        .select = [this](const QString &id) { selectRequested(id); },
        .showTodoSegment = [this] { showTodoSegment(); },
    };
}

void NotesScreenState::start(NotesRequestInbox &inbox)
{
    // Marks requests that attach handles at once as part of the opening state; later ones find the
    // flag off and reset the search and selection.
    m_starting = true;
    inbox.attach();
    m_starting = false;
    // Needed because showView returns without publishing during the start. If another handler
    // already published the same view, this does nothing.
    publish();
}

void NotesScreenState::showView(const NotesViewRecord &view)
{
    if (m_starting) {
        // A new screen simply starts in the requested view.
        m_segment = view.todo ? 1 : 0;
        m_folderFilter = view.folderId;
        if (m_folderFilter)
            m_effects->loadFolder(*m_folderFilter);
        emit changed();
        return;
    }
    // Has to run before m_searching is turned off, since it releases the keyboard focus only while
    // the search is open.
    clearSearchText();
    m_segment = view.todo ? 1 : 0;
    m_searching = false;
    m_selecting = false;
    emit changed();
    // The segment is already set, so a folder change publishes segment and folder as one view.
    // With an unchanged folder this returns early, and the publish below announces a segment
    // change.
    setFolderFilter(view.folderId);
    publish();
}

void NotesScreenState::showTodoSegment()
{
    m_segment = 1;
    if (!m_starting) {
        // The search text and the selected notes wait for the notes segment.
        m_searching = false;
        m_selecting = false;
    }
    emit changed();
    publish();
}

void NotesScreenState::openBeside(const QString &noteId)
{
    clearSearchText();
    m_segment = 0;
    m_searching = false;
    m_selecting = false;
    m_besideNoteId = noteId;
    emit changed();
    setFolderFilter(std::nullopt);
    publish();
}

void NotesScreenState::selectRequested(const QString &noteId)
{
    m_segment = 0;
    // During the start the folder from a view request handled just before is kept, so the
    // selection opens inside that folder.
    if (!m_starting) {
        clearSearchText();
        m_searching = false;
        // Set directly: the list keeps its place and no folder window loads for it.
        m_folderFilter = std::nullopt;
    }
    emit changed();
    enterSelectMode(noteId);
    publish();
}

// Leaves search and selection as they are; guardsBack ignores them while the to-do segment is
// shown, and they return with the notes segment.
void NotesScreenState::setSegment(int segment)
{
    if (segment == m_segment)
        return;
    m_segment = segment;
    emit changed();
    publish();
}

void NotesScreenState::setFolderFilter(const std::optional<QString> &key)
{
    if (key == m_folderFilter)
        return;
    m_folderFilter = key;
    m_effects->clearPagingFailure();
    emit changed();
    m_effects->scrollToTop();
    // Clearing the filter needs no load, because the unfiltered list has no folder window.
    if (key)
        m_effects->loadFolder(*key);
    publish();
}

void NotesScreenState::openSearch()
{
    m_searching = true;
    m_selecting = false;
    m_selected.clear();
    emit changed();
    m_effects->focusSearch(true);
}

void NotesScreenState::closeSearch()
{
    m_effects->focusSearch(false);
    m_searching = false;
    m_query.clear();
    emit changed();
}

void NotesScreenState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit changed();
}

void NotesScreenState::escalateSearch()
{
    // Trimmed only for the hand-over: "  plan " is passed on as "plan", the field keeps its
    // spaces, and a blank query goes nowhere.
    const QString trimmed = m_query.trimmed();
    if (trimmed.isEmpty())
        return;
    m_effects->focusSearch(false);
    // The local search stays open with its text, so coming back shows the same results.
    m_effects->escalate(trimmed);
}

void NotesScreenState::enterSelectMode(const QString &noteId)
{
    // Starts over with that one note: a view request may have left an earlier selection behind.
    m_selecting = true;
    m_selected = QStringList{noteId};
    emit changed();
}

void NotesScreenState::exitSelectMode()
{
    // Refused during a bulk delete, so the selection stays until the batches have taken their
    // notes out of it.
    if (m_busy || !m_selecting)
        return;
    m_selecting = false;
    m_selected.clear();
    emit changed();
}

void NotesScreenState::setSelected(const QString &noteId, bool selected)
{
    const bool holds = m_selected.contains(noteId);
    if (selected == holds)
        return;
    // Selection mode stays on when the last note is unticked.
    if (selected)
        m_selected.append(noteId);
    else
        m_selected.removeAll(noteId);
    emit changed();
}

void NotesScreenState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit changed();
}

void NotesScreenState::toggleSelectAll(const QStringList &visibleIds)
{
    // The empty check matters: all_of is true for an empty range, so without it an empty list
    // would clear the selection.
    if (m_busy || visibleIds.isEmpty())
        return;
    // With a and x selected and a and b shown, the first call gives a, x, b; the second finds both
    // shown notes selected and clears everything, x included.
    const bool allSelected = std::all_of(visibleIds.begin(), visibleIds.end(),
                                         [this](const QString &id) { return m_selected.contains(id); });
    if (allSelected) {
        m_selected.clear();
    } else {
        for (const QString &id : visibleIds) {
            if (!m_selected.contains(id))
                m_selected.append(id);
        }
    }
    emit changed();
}

void NotesScreenState::beginBulkDelete(int total)
{
    m_busy = true;
    m_deletedCount = 0;
    m_deleteTotal = total;
    emit changed();
}

void NotesScreenState::batchDeleted(const QStringList &ids, int deletedSoFar)
{
    // A running total, not this batch's size: batches of 20 and 5 report 20, then 25.
    m_deletedCount = deletedSoFar;
    for (const QString &id : ids)
        m_selected.removeAll(id);
    emit changed();
}

void NotesScreenState::openNote(const QString &noteId, bool split)
{
    // The note beside the list is not part of the published view, so changed is enough here.
    if (split) {
        m_besideNoteId = noteId;
        emit changed();
        return;
    }
    m_effects->push(QStringLiteral("/note/") + noteId);
}

void NotesScreenState::closePane()
{
    if (!m_besideNoteId)
        return;
    m_besideNoteId.reset();
    emit changed();
}

void NotesScreenState::startSelectionFrom(const QString &noteId)
{
    if (m_searching)
        closeSearch();
    enterSelectMode(noteId);
}

// Keeps the order of selection: c, a, b with a, b, d shown becomes a, b. Selection mode stays on
// even if nothing remains.
void NotesScreenState::visibleNotesChanged(const QStringList &visibleIds)
{
    if (m_selected.isEmpty())
        return;
    QStringList kept;
    for (const QString &id : std::as_const(m_selected)) {
        if (visibleIds.contains(id))
            kept.append(id);
    }
    // The kept ids are a subset of the selected ones, so equal sizes mean that nothing was
    // dropped.
    if (kept.size() == m_selected.size())
        return;
    m_selected = kept;
    emit changed();
}

void NotesScreenState::foldersChanged(const std::optional<QList<Folder>> &folders)
{
    // The unfiled key is not a folder's id and would always look deleted, and folders that are not
    // loaded say nothing about whether the shown one still exists.
    if (!m_folderFilter || *m_folderFilter == kUnfiledFolderKey || !folders)
        return;
    const QString key = *m_folderFilter;
    if (std::none_of(folders->begin(), folders->end(), [&key](const Folder &f) { return f.id() == key; }))
        setFolderFilter(std::nullopt);
}

void NotesScreenState::onlineChanged(bool online)
{
    if (!online)
        return;
    m_effects->clearPagingFailure();
    // A folder shown from the cache loads again from the backend.
    if (m_folderFilter && m_effects->folderFromCache(*m_folderFilter))
        m_effects->loadFolder(*m_folderFilter);
}

bool NotesScreenState::handleBack()
{
    if (!guardsBack())
        return false;
    // Selection is undone before search. During a bulk delete exitSelectMode does nothing, yet
    // back still counts as handled, so the screen stays open.
    if (m_selecting)
        exitSelectMode();
    else
        closeSearch();
    return true;
}

// Emits nothing and leaves m_searching alone; the callers set the remaining fields and then
// announce the change once.
void NotesScreenState::clearSearchText()
{
    if (m_searching)
        m_effects->focusSearch(false);
    m_query.clear();
}

void NotesScreenState::publish()
{
    const NotesViewRecord current = view();
    // Before the first publication the optional is empty and equals no view, so the first view
    // always goes out.
    if (m_published == current)
        return;
    // Stored before the effect runs, so a publish triggered from within it sees the view as
    // already sent.
    m_published = current;
    m_effects->publishView(current);
}

} // namespace corvella
