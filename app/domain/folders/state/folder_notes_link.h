#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// How the folder state reaches the notes it files: the loaded notes (the list and the note open on screen) and
// the notes store. The side that knows both implements it (domain/folder_notes), so that the folders never name
// the notes.
class FolderNotesLink
{
public:
    virtual ~FolderNotesLink() = default;

    // The folder (none: unfiled) of each given note that the list or the open note holds; others are left out.
    virtual QHash<QString, std::optional<QString>> knownFolders(const QStringList &noteIds) const = 0;
    // The listed notes (and the open note) among the ids now carry the target folder.
    virtual void refile(const QStringList &noteIds, const std::optional<QString> &target) = 0;
    // The listed notes (and the open note) of the folder are now unfiled.
    virtual void unfile(const QString &folderId) = 0;
    // Files one note on its own, as the notes store saves any change: queued while the backend is out of reach.
    // For a move the one request for all the notes could not make.
    virtual QCoro::Task<> fileNote(QString noteId, std::optional<QString> folderId) = 0;
};

} // namespace corvella
