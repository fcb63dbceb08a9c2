#include "core/db/note_search_index.h"

#include "core/db/sqlite_connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <array>

namespace corvella {

namespace {

// Maps note ids to the integer row ids of the FTS5 table, which cannot look a note up by its text id.
const char *const kCreateSearchRows = "CREATE TABLE IF NOT EXISTS note_search_rows ("
                                      "id INTEGER PRIMARY KEY, "
                                      "note_id TEXT NOT NULL UNIQUE, "
                                      "user_id TEXT NOT NULL)";
const char *const kCreateSearchRowsIndex =
    "CREATE INDEX IF NOT EXISTS idx_note_search_rows_user ON note_search_rows(user_id)";
// The text is lower-cased before it is stored, so the tokenizer must not fold it again in its own way. The index
// only has to say which rows hold every trigram of the terms, never where, so it keeps no positions: that
// halves the work of every cache write.
const char *const kCreateSearchText = "CREATE VIRTUAL TABLE IF NOT EXISTS note_search USING fts5("
                                      "title, summary, refined_text, original_text, "
                                      "tokenize = 'trigram case_sensitive 1', detail = 'none')";

// The index answers only when at most one row in this many holds the terms. A query of common words walks long
// lists in the index and narrows little, and scoring every note in memory is quicker then; stopping after that
// many rows keeps such a query short.
constexpr qint64 kNarrowingShare = 16;

// The four searched fields of a note, in the column order of note_search.
using SearchFields = std::array<QByteArray, 4>;

// Lone surrogates become U+FFFD, so that the UTF-8 text SQLite tokenizes keeps every other character in place.
QString withoutLoneSurrogates(QString text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

QByteArray searchText(const QJsonObject &note, const char *key)
{
    // Text read as the note model reads it: anything but a string is no text.
    const QJsonValue value = note.value(QLatin1String(key));
    if (!value.isString())
        return QByteArray("");
    QString text = value.toString();
    // Most note text is ASCII. There QString::toLower only maps A-Z, as QByteArray::toLower does on the Latin-1
    // bytes (which are the UTF-8 bytes), several times faster than looking each character up in the Unicode
    // tables; a sync lower-cases every field of thousands of notes.
    if (isAscii(text))
        return text.toLatin1().toLower();
    return withoutLoneSurrogates(std::move(text).toLower()).toUtf8();
}

SearchFields searchFields(const QJsonObject &note)
{
    return {searchText(note, "title"), searchText(note, "summary"), searchText(note, "refined_text"),
            searchText(note, "original_text")};
}

enum class StoredFields { none, same, different };

StoredFields compareStored(SqliteConnection &db, qint64 rowId, const SearchFields &fields)
{
    auto query = db.prepare("SELECT title, summary, refined_text, original_text FROM note_search WHERE rowid = ?");
    query.bind(1, rowId);
    if (!query.step())
        return StoredFields::none;
    bool equal = true;
    for (int column = 0; column < 4 && equal; ++column)
        equal = query.bytes(column) == fields[std::size_t(column)];
    // A rowid has one row at most: the query is reset as it goes out of scope, with no step to its end.
    return equal ? StoredFields::same : StoredFields::different;
}

// The FTS5 query that asks for every trigram of every term, each quoted, quotes inside doubled. A row that holds
// a term holds all its trigrams; the reverse need not hold, which only lets more notes through to be scored.
QString allTrigramsQuery(const QStringList &terms)
{
    QStringList trigrams;
    for (const QString &term : terms) {
        const QList<uint> codePoints = term.toUcs4();
        for (qsizetype i = 0; i + 3 <= codePoints.size(); ++i) {
            QString trigram = QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData() + i), 3);
            trigram.replace(QLatin1Char('"'), QLatin1String("\"\""));
            trigrams.append(QLatin1Char('"') + trigram + QLatin1Char('"'));
        }
    }
    trigrams.removeDuplicates();
    return trigrams.join(QLatin1String(" AND "));
}

} // namespace

void createNoteSearchIndex(SqliteConnection &db)
{
    db.exec(kCreateSearchRows);
    db.exec(kCreateSearchRowsIndex);
    db.exec(kCreateSearchText);
}

void indexAllCachedNotes(SqliteConnection &db)
{
    QList<NoteToIndex> notes;
    {
        auto query = db.prepare("SELECT id, user_id, payload FROM cached_notes");
        while (query.step()) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(query.bytes(2), &error);
            // An unreadable row is never shown as a note, so it has nothing to be found by.
            if (error.error != QJsonParseError::NoError || !document.isObject())
                continue;
            notes.append(NoteToIndex{query.text(0), query.text(1), document.object()});
        }
    }
    indexNotes(db, notes);
}

void indexNotes(SqliteConnection &db, const QList<NoteToIndex> &notes)
{
    // First every id's row number, then the index rows one after another.
    QList<qint64> rowIds;
    QList<bool> known;
    rowIds.reserve(notes.size());
    known.reserve(notes.size());
    for (const NoteToIndex &entry : notes) {
        // Each id is bound up to twice; converted to UTF-8 once.
        const QByteArray noteId = entry.noteId.toUtf8();
        const QByteArray userId = entry.userId.toUtf8();
        bool found = false;
        qint64 rowId = 0;
        {
            // Reset as it goes out of scope, before the row is written. Stepping it again instead would run the
            // lookup once more where no row was found, as SQLite starts a finished statement over.
            auto find = db.prepare("SELECT id FROM note_search_rows WHERE note_id = ?");
            find.bind(1, noteId);
            found = find.step();
            if (found)
                rowId = find.int64(0);
        }
        if (found) {
            db.prepare("UPDATE note_search_rows SET user_id = ? WHERE id = ? AND user_id != ?")
                .bind(1, userId)
                .bind(2, rowId)
                .bind(3, userId)
                .run();
        } else {
            db.prepare("INSERT INTO note_search_rows(note_id, user_id) VALUES(?, ?)")
                .bind(1, noteId)
                .bind(2, userId)
                .run();
            rowId = db.lastInsertRowId();
        }
        rowIds.append(rowId);
        known.append(found);
    }
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const qint64 rowId = rowIds.at(i);
        const SearchFields fields = searchFields(notes.at(i).note);
        // A sync writes back many notes unchanged; their trigrams need not be made again.
        const StoredFields stored = known.at(i) ? compareStored(db, rowId, fields) : StoredFields::none;
        if (stored == StoredFields::same)
            continue;
        if (stored == StoredFields::different)
            db.prepare("DELETE FROM note_search WHERE rowid = ?").bind(1, rowId).run();
        db.prepare("INSERT INTO note_search(rowid, title, summary, refined_text, original_text) VALUES(?, ?, ?, ?, ?)")
            .bind(1, rowId)
            .bind(2, fields[0])
            .bind(3, fields[1])
            .bind(4, fields[2])
            .bind(5, fields[3])
            .run();
    }
}

void unindexNote(SqliteConnection &db, const QString &noteId)
{
    db.prepare("DELETE FROM note_search WHERE rowid IN (SELECT id FROM note_search_rows WHERE note_id = ?)")
        .bind(1, noteId)
        .run();
    db.prepare("DELETE FROM note_search_rows WHERE note_id = ?").bind(1, noteId).run();
}

void unindexMissingNotes(SqliteConnection &db, const QString &userId)
{
    db.prepare("DELETE FROM note_search WHERE rowid IN (SELECT r.id FROM note_search_rows r WHERE r.user_id = ? "
               "AND NOT EXISTS (SELECT 1 FROM cached_notes c WHERE c.id = r.note_id))")
        .bind(1, userId)
        .run();
    db.prepare("DELETE FROM note_search_rows WHERE user_id = ? "
               "AND NOT EXISTS (SELECT 1 FROM cached_notes c WHERE c.id = note_search_rows.note_id)")
        .bind(1, userId)
        .run();
}

void clearNoteSearchIndex(SqliteConnection &db)
{
    db.exec("DELETE FROM note_search");
    db.exec("DELETE FROM note_search_rows");
}

bool noteSearchIndexCovers(const QString &term)
{
    qsizetype codePoints = 0;
    const qsizetype size = term.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = term.at(i);
        if (c.isNull())
            return false;
        if (c.isHighSurrogate() && i + 1 < size && term.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
        ++codePoints;
    }
    return codePoints >= 3;
}

std::optional<QStringList> noteIdsHoldingAll(SqliteConnection &db, const QString &userId, const QStringList &terms)
{
    if (terms.isEmpty())
        return std::nullopt;
    qint64 rows = 0;
    {
        auto count = db.prepare("SELECT count(*) FROM note_search_rows");
        if (count.step())
            rows = count.int64(0);
        while (count.step()) {
        }
    }
    const qint64 most = rows / kNarrowingShare;
    QJsonArray found;
    {
        auto match = db.prepare("SELECT rowid FROM note_search WHERE note_search MATCH ? LIMIT ?");
        match.bind(1, allTrigramsQuery(terms)).bind(2, most + 1);
        while (match.step())
            found.append(match.int64(0));
    }
    if (found.size() > most)
        return std::nullopt;
    QStringList ids;
    // The row ids travel as one bound JSON array, so no SQL is built from them.
    auto owned = db.prepare("SELECT note_id FROM note_search_rows WHERE user_id = ? "
                            "AND id IN (SELECT value FROM json_each(?))");
    owned.bind(1, userId).bind(2, QJsonDocument(found).toJson(QJsonDocument::Compact));
    while (owned.step())
        ids.append(owned.text(0));
    return ids;
}

} // namespace corvella
