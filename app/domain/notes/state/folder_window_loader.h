#pragma once

#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/models/note.h"
#include "domain/notes/state/folder_windows.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace corvella {

class NotesNotifier;

// Loads and pages the folder windows of the one notes list, and publishes each window's view state. A folder
// window's notes live in the notifier's list beside the all-notes window's and reach it the same way; the
// cursor and view state of each window are kept here. Owned by the notifier it works on.
class FolderWindowLoader : public QObject
{
    Q_OBJECT
public:
    // Both are the notifier's.
    FolderWindowLoader(NotesNotifier &notes, NotesListSource &source);

    std::optional<FolderCursor> cursor(const QString &key) const { return m_windows.cursor(key); }
    FolderViewState view(const QString &key) const { return m_windows.view(key); }
    QList<Note> visibleIn(const QString &key, const QList<Note> &list) const { return m_windows.visibleIn(key, list); }

    // The window's first page and its total; offline, what the cache holds of it. A second load of a window
    // while one runs returns at once.
    QCoro::Task<> load(QString key);
    // The window's next older page; whether the window shows more notes after it.
    QCoro::Task<bool> loadMore(QString key);

    // Moves a window's known total when a note enters or leaves its folder in the app.
    void changeTotal(const QString &key, int delta);
    // Forgets every window: the list started over.
    void closeAll();

    // Views: start work without waiting; failures are logged.
    Q_INVOKABLE void open(const QString &key);
    Q_INVOKABLE void requestMore(const QString &key);

signals:
    void viewChanged(const QString &key);

private:
    void setView(const QString &key, const FolderViewState::Changes &changes);
    // After a failed first page: the cache's notes of the window when offline, else a failed window.
    QCoro::Task<> settleFailedLoad(QString key, std::exception_ptr failure);
    QCoro::Task<> fillFromCache(QString key);
    bool isCurrent(const QPointer<FolderWindowLoader> &self, quint64 generation) const;

    NotesNotifier &m_notes;
    NotesListSource &m_source;
    FolderWindows m_windows;
};

} // namespace corvella
