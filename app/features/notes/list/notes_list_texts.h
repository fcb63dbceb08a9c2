#pragma once

// The notes list's texts that carry a number or a name, in the catalogue's language.

#include "domain/folders/models/folder.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// The folder label: none without a filter; the loaded folder's name; "Unfiled" for the unfiled key and for a
// folder id that is not (or not yet) among the loaded folders.
std::optional<QString> notesFolderLabel(const AppLocalizations &l10n, const std::optional<QString> &folderKey,
                                        const std::optional<QList<Folder>> &folders);

// "1 note", "3 notes".
QString notesCountText(const AppLocalizations &l10n, int count);

// The first line of the local search results; folderLabel is set while a folder filter is.
QString localMatchesText(const AppLocalizations &l10n, int count, const std::optional<QString> &folderLabel);

// The search field's hint.
QString notesSearchHint(const AppLocalizations &l10n, const std::optional<QString> &folderLabel);

// The last row of the local search results; query is the trimmed search text.
QString searchEveryNoteText(const AppLocalizations &l10n, const QString &query);

// The sync chip's text and its spoken label.
QString notSyncedText(const AppLocalizations &l10n, int count);
QString notesWaitingToSyncText(const AppLocalizations &l10n, int count);

// The offline line under a folder served from the cache.
QString cachedFolderLine(const AppLocalizations &l10n);

} // namespace corvella
