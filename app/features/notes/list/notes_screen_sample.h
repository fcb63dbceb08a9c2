#pragma once

#include "domain/folders/models/folder.h"
#include "domain/notes/models/note.h"
#include "domain/notes/state/folder_windows.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// What a preview of the notes screen shows in place of the providers: the notes, the folders, the folder
// window, the network, the notes waiting to sync, the load status and whether older notes exist.
struct NotesScreenSample
{
    QList<Note> notes;
    std::optional<QList<Folder>> folders;
    FolderViewState window;
    bool online = true;
    int pending = 0;
    // "data", "loading" or "error".
    QString status = QStringLiteral("data");
    bool more = false;

    // Reads a preview's map: {notes: [{id, title, transcript, summary, folderId, daysAgo, minutesAgo}],
    // folders, window: {loaded, hasMore, fromCache, failed, total}, online, pending, status, more}. Notes are
    // dated back from now.
    static NotesScreenSample fromMap(const QVariantMap &sample, const QDateTime &now);
};

} // namespace corvella
