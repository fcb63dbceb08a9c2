#pragma once

// The word index of cached notes: an FTS5 table with the trigram tokenizer over the lower-cased title,
// summary, refined text and original text of each cached note, kept in the same transaction as every write of
// cached_notes. It only narrows which notes a word search has to look at: a note holds a term of three or
// more characters in one of those fields, lower-cased as the app lower-cases them, only when its index row
// holds every trigram of the term. Used by the sources of LocalCacheDb and its schema step; not for use outside them.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class SqliteConnection;

// Creates the index tables (empty). Part of the schema of a new file and of the upgrade to version 5.
void createNoteSearchIndex(SqliteConnection &db);
// Writes the index row of every cached note. Part of the upgrade to version 5.
void indexAllCachedNotes(SqliteConnection &db);

// One note to (re)index: its id, owner and payload.
struct NoteToIndex
{
    QString noteId;
    QString userId;
    QJsonObject note;
};

// Replaces the index rows of the notes with the text of their payloads. Inside the caller's transaction, after
// its other writes: a write to another table makes the index store what it holds in memory, so index writes
// mixed with them cost several times more than index writes in a row.
void indexNotes(SqliteConnection &db, const QList<NoteToIndex> &notes);
void unindexNote(SqliteConnection &db, const QString &noteId);
// Drops the index rows of the user's notes that are no longer in cached_notes.
void unindexMissingNotes(SqliteConnection &db, const QString &userId);
void clearNoteSearchIndex(SqliteConnection &db);

// Whether the index can narrow the notes for this lower-cased term: three or more code points, whole surrogate pairs
// only and no NUL. A shorter term matches no trigram, and a lone surrogate does not survive the way to UTF-8.
bool noteSearchIndexCovers(const QString &term);
// Ids of the user's notes whose index row holds every trigram of every term (each term one the index covers):
// every note that holds the terms, and maybe a few more. None when more than one row in sixteen is found, as the
// index narrows too little then: any note may match.
std::optional<QStringList> noteIdsHoldingAll(SqliteConnection &db, const QString &userId, const QStringList &terms);

} // namespace corvella
