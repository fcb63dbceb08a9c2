#pragma once

// How many of each user's cached notes each folder key holds (cached_notes.folder_key: a folder id, "" for the
// unfiled notes; damaged rows have no key and are not counted), kept by triggers on cached_notes, so that the
// side navigation reads a few rows where a count over the notes' index walks every note. Used by LocalCacheDb
// and its schema step; not for use outside them.

#include <QHash>
#include <QString>

namespace corvella {

class SqliteConnection;

// Creates the count table and the triggers that keep it, and fills it from the notes already cached. Part of
// the schema of a new file and of the upgrade to version 7.
void createNoteFolderCounts(SqliteConnection &db);
// Whether the file has the count table (a newer build's file may lack it).
bool hasNoteFolderCounts(SqliteConnection &db);
// The user's notes counted by folder key.
QHash<QString, int> noteFolderCounts(SqliteConnection &db, const QString &userId);

} // namespace corvella
