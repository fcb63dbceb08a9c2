#pragma once

#include "domain/folders/state/folder_notes_link.h"

#include <QPointer>

#include <memory>

namespace corvella {

class ProviderScope;

// The way from the folder state of a provider scope to its notes: the list of notesProvider, the note of
// currentNoteProvider and the notes store. Each is looked up when the folder state asks, never kept, so that a
// list rebuilt after a sign-out is the one reached, and a list nobody has read yet is not started for it.
class LoadedNotesFolderLink : public FolderNotesLink
{
public:
    explicit LoadedNotesFolderLink(ProviderScope &scope);

    QHash<QString, std::optional<QString>> knownFolders(const QStringList &noteIds) const override;
    void refile(const QStringList &noteIds, const std::optional<QString> &target) override;
    void unfile(const QString &folderId) override;
    QCoro::Task<> fileNote(QString noteId, std::optional<QString> folderId) override;

private:
    QPointer<ProviderScope> m_scope;
};

// The link of a scope, for whoever needs to see what the folder state sees.
std::shared_ptr<FolderNotesLink> folderNotesLinkOf(ProviderScope &scope);

// Makes foldersProvider of the scope build its notifier with the link installed, and the note sync reload the
// folders after it caught up. Call it once, before anything reads foldersProvider or creates the note sync (a
// folder state or sync built earlier is disposed and built again on next read).
void installFolderNotesLink(ProviderScope &scope);

} // namespace corvella
