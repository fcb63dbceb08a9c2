/*
 * Writes through LocalCacheDb, reads back and compares with literal values, waiting with
 * QCoro::waitFor so that one step is finished before the next. Where the stored columns matter, or
 * a damaged row is needed, a second SQLite handle works on the same file by its path. The folder
 * count test runs short text steps through a small interpreter, then checks the counts against
 * both a written expectation and the rows themselves. The restart test closes the database and
 * opens it again on the same files.
 */
#include "core/db/local_cache_db.h"
#include "local_cache_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace corvella;
using namespace corvella::test;

// The rows of the cache: keyed entries and cached notes per user; what clearing and a restart do to every
// table.
class TestLocalCacheDb : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs init and cleanup around every data row as well as every plain test, so no row
    // sees what an earlier one stored.
    void init() { m_files.setUp(); }
    void cleanup() { m_files.tearDown(); }

    void entriesRoundTrip_data();
    void entriesRoundTrip();
    void entryMissingOrUndecodable();
    void upsertSkipsNotesWithoutTextId();
    void storesCreatedAt();
    void listsNotesNewestFirstPerUser();
    void readsNotesInSlices();
    void readsFolderIdsOfTheCachedNotes();
    void keepsFolderCountsThroughWrites_data();
    void keepsFolderCountsThroughWrites();
    void replaceAllNotesKeepRules_data();
    void replaceAllNotesKeepRules();
    void getAndDeleteNote();

    void clearAllLeavesDroppedEdits();
    void persistsAcrossRestarts();

private:
    LocalCacheFixture m_files;
};

void TestLocalCacheDb::entriesRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    // The rows cover objects and arrays as well as bare text, numbers and booleans, since an entry
    // may be any of these and must come back with the same type.
    QTest::newRow("object") << "app_config_raw" << QJsonValue(QJsonObject{{"a", 1}, {"b", QJsonArray{"x"}}});
    QTest::newRow("array") << "folders_u1" << QJsonValue(QJsonArray{QJsonObject{{"id", "f1"}}});
    QTest::newRow("text") << "marketing_banners_for_me:signed-out" << QJsonValue(QStringLiteral("ဗမာ \"quoted\""));
    QTest::newRow("number") << "unread_count_u1" << QJsonValue(12);
    QTest::newRow("bool") << "todo_write_back_always" << QJsonValue(true);
    // Spliced into a statement unescaped, this key would end the string and drop a table. It has
    // to work as an ordinary key, and the test looks for the outbox table afterwards.
    QTest::newRow("key with quotes and SQL") << "x'); DROP TABLE outbox; --" << QJsonValue(QStringLiteral("kept"));
}

void TestLocalCacheDb::entriesRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);

    auto db = m_files.openDb();
    // The first value is there to be overwritten: a second put under the same key has to replace
    // it, neither failing on the duplicate nor keeping the old value.
    QCoro::waitFor(db->putEntry(key, QJsonValue(QStringLiteral("first"))));
    QCoro::waitFor(db->putEntry(key, value));
    QCOMPARE(QCoro::waitFor(db->getEntry(key)), std::optional(value));

    QCoro::waitFor(db->removeEntry(key));
    QVERIFY(!QCoro::waitFor(db->getEntry(key)));
    RawDb raw(m_files.dbPath());
    // The schema is read through a separate handle, so the check does not rely on the cache's own
    // view of its tables. It matters for the row whose key contains SQL.
    QCOMPARE(raw.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'outbox'"), 1);
}

void TestLocalCacheDb::entryMissingOrUndecodable()
{
    auto db = m_files.openDb();
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("missing"))));
    {
        // The inner scope ends the life of this handle before the cache reads the rows it wrote.
        RawDb raw(m_files.dbPath());
        // The text '1,2' is no JSON value by itself, but put between brackets it becomes a valid
        // array of two. A decoder that wraps bare values in an array therefore has to check that
        // exactly one element came out.
        raw.exec("INSERT INTO cache_entries VALUES('broken', '{not json');"
                 "INSERT INTO cache_entries VALUES('two', '1,2');");
    }
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("broken"))));
    QVERIFY(!QCoro::waitFor(db->getEntry(QStringLiteral("two"))));
    // A damaged entry reads as absent, like a missing one, but it also leaves a log line naming
    // its key. Two reads of damaged entries give two matching lines.
    QCOMPARE(m_files.logged().filter(QRegularExpression("^\\[LocalCache\\] getEntry\\((broken|two)\\) failed: ")).size(), 2);
}

void TestLocalCacheDb::upsertSkipsNotesWithoutTextId()
{
    auto db = m_files.openDb();
    // Three unusable items stand between two good ones: one without an id, one whose id is a
    // number, and one that is not an object. Finding b afterwards shows that a bad item is skipped
    // and does not end the batch.
    QJsonArray batch{note("a", "u1", "2024-01-01T00:00:00Z"), QJsonObject{{"user_id", "u1"}, {"title", "no id"}},
                     QJsonObject{{"id", 5}, {"user_id", "u1"}}, QJsonValue(QStringLiteral("not an object")),
                     note("b", "u1", "2024-01-02T00:00:00Z")};
    QCoro::waitFor(db->upsertNotes(batch));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u1")))), QStringList({"b", "a"}));

    // Upserting again replaces the copy.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z", "renamed")}));
    QCOMPARE(QCoro::waitFor(db->getNoteRaw(QStringLiteral("a")))->value("title").toString(), QStringLiteral("renamed"));
}

void TestLocalCacheDb::storesCreatedAt()
{
    auto db = m_files.openDb();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // The three creation times are one with microseconds, an empty one and one that is no date.
    // The last two must not keep the note out of the cache.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("dated", "u1", "2024-01-01T10:00:00.123456Z"),
                                              note("undated", "u1", QString()), note("bad", "u1", "someday")}));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    RawDb raw(m_files.dbPath());
    // 2024-01-01T10:00:00Z is 1704103200 seconds after the epoch. The fraction .123456 is cut to
    // 123 milliseconds, which gives 1704103200123.
    QCOMPARE(raw.number("SELECT created_at FROM cached_notes WHERE id = 'dated'"), qint64(1704103200123));
    for (const char *sql : {"SELECT created_at FROM cached_notes WHERE id = 'undated'",
                            "SELECT created_at FROM cached_notes WHERE id = 'bad'"}) {
        const qint64 stored = raw.number(sql);
        // Without a usable date the time of the write is stored. The clock was read before the
        // upsert and again after it had finished, so the stored value has to lie between the two,
        // ends included.
        QVERIFY(stored >= before && stored <= after);
    }
}

void TestLocalCacheDb::listsNotesNewestFirstPerUser()
{
    auto db = m_files.openDb();
    // The note of u2 is the newest of all, so it would come first in u1's list if the user filter
    // were lost. The last item has no user_id at all.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("old", "u1", "2023-01-01T00:00:00Z"),
                                              note("new", "u1", "2024-01-01T00:00:00Z"),
                                              note("other", "u2", "2025-01-01T00:00:00Z"),
                                              QJsonObject{{"id", "ownerless"}}}));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u1")))), QStringList({"new", "old"}));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u2")))), QStringList({"other"}));
    // A note without an owner is still stored, and is found under the empty user.
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QString()))), QStringList({"ownerless"}));
}

void TestLocalCacheDb::readsNotesInSlices()
{
    auto db = m_files.openDb();
    // Newest first: c, then the tie b2/b1 by id, then the damaged copy, then a; another user's note between.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z"),
                                              note("b1", "u1", "2024-01-03T00:00:00Z"),
                                              note("b2", "u1", "2024-01-03T00:00:00Z"),
                                              note("c", "u1", "2024-01-04T00:00:00Z"),
                                              note("other", "u2", "2024-01-03T12:00:00Z")}));
    {
        RawDb raw(m_files.dbPath());
        // 1704153600000 is 2024-01-02T00:00:00Z in milliseconds, which places the damaged row
        // between b1 and a.
        raw.exec("INSERT INTO cached_notes(id, user_id, created_at, payload) VALUES('broken', 'u1', 1704153600000, '{not json')");
    }
    const QString user = QStringLiteral("u1");
    // Reading the whole list leaves the damaged row out without a gap, so positions in this list
    // differ from the offsets the slices use: a is fourth here but has offset 4, counted from 0,
    // there.
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(user))), QStringList({"c", "b2", "b1", "a"}));

    const CachedNoteRows first = QCoro::waitFor(db->notesForUserPage(user, 2));
    QCOMPARE(ids(first.rows), QStringList({"c", "b2"}));
    QCOMPARE(first.scanned, 2);
    // The damaged copy is skipped but counted, so the next slice starts after it.
    const CachedNoteRows second = QCoro::waitFor(db->notesForUserPage(user, 2, 2));
    QCOMPARE(ids(second.rows), QStringList({"b1"}));
    // The next offset has to be the old one plus scanned, here 2 + 2 = 4. Adding the number of
    // rows returned would give 3 and read the damaged row again, and a slice of nothing but
    // damaged rows would never move on.
    QCOMPARE(second.scanned, 2);
    const CachedNoteRows last = QCoro::waitFor(db->notesForUserPage(user, 2, 4));
    QCOMPARE(ids(last.rows), QStringList({"a"}));
    // One row is left at offset 4. Scanning fewer rows than the limit of 2 shows that the end was
    // reached.
    QCOMPARE(last.scanned, 1);
    // A limit of 0 means no rows, not an absent limit. Together with the unknown user below it
    // shows that scanned is 0 when there is nothing to read, so a loop can stop on it.
    QCOMPARE(QCoro::waitFor(db->notesForUserPage(user, 0)).scanned, 0);
    QCOMPARE(QCoro::waitFor(db->notesForUserPage(QStringLiteral("nobody"), 5)).scanned, 0);
}

void TestLocalCacheDb::readsFolderIdsOfTheCachedNotes()
{
    auto db = m_files.openDb();
    auto withFolder = [](QJsonObject row, const QJsonValue &folder) {
        row.insert(QStringLiteral("folder_id"), folder);
        return row;
    };
    // Three of u1's notes count as unfiled for different reasons: a null folder, no folder given,
    // and a folder that is a number. The folder f2 belongs to u2 and must not show up for u1.
    QCoro::waitFor(db->upsertNotes(QJsonArray{withFolder(note("filed", "u1", "2024-01-01T00:00:00Z"), "f1"),
                                              withFolder(note("unfiled", "u1", "2024-01-02T00:00:00Z"), QJsonValue::Null),
                                              note("never", "u1", "2024-01-03T00:00:00Z"),
                                              withFolder(note("odd", "u1", "2024-01-04T00:00:00Z"), 7),
                                              withFolder(note("theirs", "u2", "2024-01-05T00:00:00Z"), "f2")}));
    {
        RawDb raw(m_files.dbPath());
        // The first payload is not JSON; the second is valid JSON but not an object. Neither may
        // appear as an unfiled note.
        raw.exec("INSERT INTO cached_notes(id, user_id, created_at, payload) VALUES('broken', 'u1', 1, '{not json');"
                 "INSERT INTO cached_notes(id, user_id, created_at, payload) VALUES('list', 'u1', 2, '[1]')");
    }
    // The same folders, note for note, as reading the whole notes gives (damaged copies left out).
    const auto shown = [](const std::optional<QString> &folder) { return folder.value_or(QStringLiteral("<none>")); };
    QStringList expected;
    // The expectation is built the long way, from whole notes, and treats a folder_id that is not
    // a string as none. The direct read of the folder ids must agree with it.
    for (const QJsonObject &row : QCoro::waitFor(db->notesForUser(QStringLiteral("u1")))) {
        const QJsonValue folder = row.value(QStringLiteral("folder_id"));
        expected.append(folder.isString() ? folder.toString() : QStringLiteral("<none>"));
    }
    QStringList read;
    for (const std::optional<QString> &folder : QCoro::waitFor(db->noteFolderIdsForUser(QStringLiteral("u1"))))
        read.append(shown(folder));
    // Both lists are sorted because only the contents are compared, not the order in which the
    // folder ids arrive.
    expected.sort();
    read.sort();
    // The literal list guards against both ways of reading being wrong alike, for example both
    // empty. The three unfiled notes and the one in f1 make four entries.
    QCOMPARE(read, QStringList({"<none>", "<none>", "<none>", "f1"}));
    QCOMPARE(read, expected);
    QVERIFY(QCoro::waitFor(db->noteFolderIdsForUser(QStringLiteral("nobody"))).isEmpty());
    // AND counted by folder, the unfiled ones under "", the same notes
    QCOMPARE(QCoro::waitFor(db->noteCountsByFolderForUser(QStringLiteral("u1"))),
             (QHash<QString, int>{{QString(), 3}, {QStringLiteral("f1"), 1}}));
    QVERIFY(QCoro::waitFor(db->noteCountsByFolderForUser(QStringLiteral("nobody"))).isEmpty());
}

namespace {

// "u1: =1 f1=2 | u2: f2=1": each user's count by folder key, the unfiled notes under "".
QHash<QString, QHash<QString, int>> countsOf(const QString &text)
{
    // A user left out of the text is expected to have no counts: "u2: f1=1" alone means that u1
    // has none.
    QHash<QString, QHash<QString, int>> result{{QStringLiteral("u1"), {}}, {QStringLiteral("u2"), {}}};
    for (const QString &part : text.split(u'|', Qt::SkipEmptyParts)) {
        QStringList words = part.split(u' ', Qt::SkipEmptyParts);
        // The first word is the user with its colon, so "u1:" becomes "u1". Each part between the
        // bars must begin with such a word. Empty parts are skipped, which absorbs the spaces
        // around a bar.
        const QString user = words.takeFirst().chopped(1);
        // Each remaining word is split at its equals sign: "f1=2" gives the key f1 and the count
        // 2, while "=1" gives the empty key and 1.
        for (const QString &word : std::as_const(words))
            result[user].insert(word.section(u'=', 0, 0), word.section(u'=', 1).toInt());
    }
    return result;
}

// One write of a step of keepsFolderCountsThroughWrites.
void applyStep(LocalCacheDb &db, const QString &dbPath, const QString &step)
{
    // The first word picks the action and the others are read by position, so exactly one space
    // must stand between them: "put a u1 f1" names the note, the user and the folder.
    const QStringList words = step.split(u' ');
    const QString &verb = words.at(0);
    if (verb == QLatin1String("put")) {
        QJsonObject row = note(words.at(1), words.at(2), QStringLiteral("2024-01-01T00:00:00Z"));
        // A dash stands for no folder, and folder_id is then left unset by this step.
        if (words.at(3) != QLatin1String("-"))
            row.insert(QStringLiteral("folder_id"), words.at(3));
        QCoro::waitFor(db.upsertNotes(QJsonArray{row}));
    } else if (verb == QLatin1String("delete")) {
        QCoro::waitFor(db.deleteNote(words.at(1)));
    } else if (verb == QLatin1String("keep")) {
        const QStringList keep = words.at(2).split(u',');
        // The new list is empty, so the notes of this user that are not in the keep set are
        // removed and nothing is added.
        QCoro::waitFor(db.replaceAllNotes(words.at(1), {}, QSet<QString>(keep.begin(), keep.end())));
    } else if (verb == QLatin1String("clear")) {
        QCoro::waitFor(db.clearAll());
    } else {
        // Rows as no write of the app leaves them (a damaged copy, a key changed in place), and a statement
        // that breaks the key and fails as a whole, of which the counts must keep nothing.
        QVERIFY(verb == QLatin1String("sql") || verb == QLatin1String("failing-sql"));
        // This handle goes past the write methods of LocalCacheDb. The counts have to follow these
        // changes too, so they cannot depend on bookkeeping done in those methods.
        sqlite3 *handle = nullptr;
        sqlite3_open(dbPath.toUtf8().constData(), &handle);
        // Everything after the first space is the statement, so its own spaces are preserved.
        const int result = sqlite3_exec(handle, step.section(u' ', 1).toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        // A plain statement has to succeed and a failing one has to fail. Otherwise the unchanged
        // counts expected after a failure would prove nothing.
        QCOMPARE(result == SQLITE_OK, verb == QLatin1String("sql"));
    }
}

} // namespace

void TestLocalCacheDb::keepsFolderCountsThroughWrites_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    // Every row starts from a, b in f1 and c unfiled for u1, and z in f2 for u2.
    QTest::newRow("as written") << QStringList() << "u1: f1=2 =1 | u2: f2=1";
    // Note d opens a new folder f3, and e raises the unfiled count from 1 to 2.
    QTest::newRow("new notes, filed and unfiled") << QStringList({"put d u1 f3", "put e u1 -"})
                                                  << "u1: f1=2 =2 f3=1 | u2: f2=1";
    // Writing a note again must not count it twice: adding one on each write would turn f1=2 into
    // f1=3.
    QTest::newRow("written back unchanged") << QStringList({"put a u1 f1", "put c u1 -"}) << "u1: f1=2 =1 | u2: f2=1";
    // One leaves f1, so it drops from 2 to 1, and u1 gets an f2 of its own. The f2 of u2 stays at
    // 1, because counts belong to a user and folder together.
    QTest::newRow("moved to another folder") << QStringList({"put a u1 f2"}) << "u1: f1=1 f2=1 =1 | u2: f2=1";
    QTest::newRow("taken out of its folder") << QStringList({"put a u1 -"}) << "u1: f1=1 =2 | u2: f2=1";
    QTest::newRow("filed from unfiled") << QStringList({"put c u1 f1"}) << "u1: f1=3 | u2: f2=1";
    QTest::newRow("folder key updated in place")
        << QStringList({"sql UPDATE cached_notes SET folder_key = 'f9' WHERE id = 'c'"}) << "u1: f1=2 f9=1 | u2: f2=1";
    // Removing c takes the unfiled count to 0, and the entry goes with it. Deleting an id that is
    // not there changes nothing.
    QTest::newRow("deleted") << QStringList({"delete a", "delete c", "delete missing"}) << "u1: f1=1 | u2: f2=1";
    // A folder whose count reaches 0 is absent from the result and not listed as f1=0.
    QTest::newRow("a folder's last note deleted") << QStringList({"delete a", "delete b"}) << "u1: =1 | u2: f2=1";
    // Both b and c go, which leaves a in f1, while the notes of u2 are outside the replacement.
    QTest::newRow("all but one replaced by a sync") << QStringList({"keep u1 a"}) << "u1: f1=1 | u2: f2=1";
    // The id alone identifies a note. Writing z for u1 takes it away from u2, whose only count
    // disappears, and adds f2=1 to u1.
    QTest::newRow("a note of another user") << QStringList({"put z u1 f2"}) << "u1: f1=2 =1 f2=1";
    // The folder stays the same while the owner changes, so f1 falls from 2 to 1 for u1 and
    // appears with 1 for u2.
    QTest::newRow("owner changed in place")
        << QStringList({"sql UPDATE cached_notes SET user_id = 'u2' WHERE id = 'a'"}) << "u1: f1=1 =1 | u2: f2=1 f1=1";
    // The statement gives no folder_key, so it is NULL. That marks a damaged row, which is not
    // counted, and differs from the empty key of an unfiled note.
    QTest::newRow("damaged row added")
        << QStringList({"sql INSERT INTO cached_notes(id, user_id, created_at, payload) VALUES('x', 'u1', 1, '{bad')"})
        << "u1: f1=2 =1 | u2: f2=1";
    // The old b disappears through the replacement, without a DELETE being issued, and still has
    // to leave the count: f1 goes from 2 to 1. The new b has a NULL key and adds nothing.
    QTest::newRow("a note replaced by a damaged copy")
        << QStringList({"sql INSERT OR REPLACE INTO cached_notes(id, user_id, created_at, payload) VALUES('b', 'u1', 1, '[1]')"})
        << "u1: f1=1 =1 | u2: f2=1";
    // Going from the empty key to NULL takes c out of the unfiled count, 1 to 0, though the row
    // itself remains.
    QTest::newRow("damaged in place") << QStringList({"sql UPDATE cached_notes SET folder_key = NULL WHERE id = 'c'"})
                                      << "u1: f1=2 | u2: f2=1";
    // While damaged, c counts nowhere, so writing it again has nothing to subtract and adds one:
    // f1 goes from 2 to 3.
    QTest::newRow("a damaged row written again")
        << QStringList({"sql UPDATE cached_notes SET folder_key = NULL WHERE id = 'c'", "put c u1 f1"})
        << "u1: f1=3 | u2: f2=1";
    // The row y could be inserted, but a already exists, so the statement fails as a whole. If the
    // count made for y survived the failure, f1 would read 3.
    QTest::newRow("a failed insert undone")
        << QStringList({"failing-sql INSERT INTO cached_notes(id, user_id, created_at, payload, folder_key) "
                        "SELECT 'y', 'u1', 1, '{}', 'f1' UNION ALL SELECT 'a', 'u1', 1, '{}', 'f1'"})
        << "u1: f1=2 =1 | u2: f2=1";
    // The later write shows that clearing left no count behind for either user and that counting
    // starts again from zero.
    QTest::newRow("cleared") << QStringList({"clear", "put b u2 f1"}) << "u2: f1=1";
}

void TestLocalCacheDb::keepsFolderCountsThroughWrites()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    auto db = m_files.openDb();
    // The starting notes go through the same interpreter as the steps, so the counts are built up
    // by ordinary writes from the first note on.
    for (const char *step : {"put a u1 f1", "put b u1 f1", "put c u1 -", "put z u2 f2"})
        applyStep(*db, m_files.dbPath(), QString::fromLatin1(step));
    for (const QString &step : std::as_const(steps))
        applyStep(*db, m_files.dbPath(), step);

    const QHash<QString, QHash<QString, int>> counts = countsOf(expected);
    RawDb raw(m_files.dbPath());
    for (const QString &user : {QStringLiteral("u1"), QStringLiteral("u2")}) {
        const QHash<QString, int> read = QCoro::waitFor(db->noteCountsByFolderForUser(user));
        QCOMPARE(read, counts.value(user));
        // The same as counting the rows themselves.
        QHash<QString, int> counted;
        // Rows with a NULL key are left out, as they are in the counts. Comparing with the rows
        // catches a count that drifted even if the written expectation had the same mistake.
        for (const QString &key : raw.column(QStringLiteral("SELECT folder_key FROM cached_notes WHERE user_id = '%1' "
                                                            "AND folder_key IS NOT NULL").arg(user).toUtf8().constData()))
            ++counted[key];
        QCOMPARE(read, counted);
    }
}

void TestLocalCacheDb::replaceAllNotesKeepRules_data()
{
    QTest::addColumn<QStringList>("keep");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QString>("expectedTitleOfB");

    // Cached for u1: a, b, c (all "cached"); the new list holds b ("fresh") and d.
    QTest::newRow("empty keep set") << QStringList() << QStringList({"b", "d"}) << "fresh";
    // Note a survives although the list lacks it; c is in neither the list nor the keep set and
    // goes.
    QTest::newRow("kept and not in list") << QStringList({"a"}) << QStringList({"a", "b", "d"}) << "fresh";
    // The keep set protects a note from removal, not from an update: b is in both and ends up with
    // the title from the list.
    QTest::newRow("kept and in list takes the list's copy") << QStringList({"b", "c"}) << QStringList({"b", "c", "d"})
                                                             << "fresh";
    // The second id matches no note. Spliced into the statement, its OR 1=1 would match every row,
    // and c would be kept as well.
    QTest::newRow("keep id with quotes") << QStringList({"a", "x') OR 1=1 --"}) << QStringList({"a", "b", "d"})
                                         << "fresh";
}

void TestLocalCacheDb::replaceAllNotesKeepRules()
{
    QFETCH(QStringList, keep);
    QFETCH(QStringList, expectedIds);
    QFETCH(QString, expectedTitleOfB);

    auto db = m_files.openDb();
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z", "cached"),
                                              note("b", "u1", "2024-01-02T00:00:00Z", "cached"),
                                              note("c", "u1", "2024-01-03T00:00:00Z", "cached"),
                                              note("z", "u2", "2024-01-04T00:00:00Z", "cached")}));

    QCoro::waitFor(db->replaceAllNotes(QStringLiteral("u1"),
                                       QJsonArray{note("b", "u1", "2024-01-02T00:00:00Z", "fresh"),
                                                  note("d", "u1", "2024-01-05T00:00:00Z", "fresh")},
                                       QSet<QString>(keep.begin(), keep.end())));

    // The notes come newest first, so d would lead. Sorting by id makes the result comparable with
    // the expected lists.
    QStringList stored = ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u1"))));
    stored.sort();
    QCOMPARE(stored, expectedIds);
    QCOMPARE(QCoro::waitFor(db->getNoteRaw(QStringLiteral("b")))->value("title").toString(), expectedTitleOfB);
    // Another user's cache is never touched.
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser(QStringLiteral("u2")))), QStringList({"z"}));
}

void TestLocalCacheDb::getAndDeleteNote()
{
    auto db = m_files.openDb();
    QVERIFY(!QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))));
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z")}));
    // The whole object is compared, so a field lost or changed on its way through the database
    // would show.
    QCOMPARE(QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))), std::optional(note("a", "u1", "2024-01-01T00:00:00Z")));
    QCoro::waitFor(db->deleteNote(QStringLiteral("a")));
    QVERIFY(!QCoro::waitFor(db->getNoteRaw(QStringLiteral("a"))));
}

void TestLocalCacheDb::clearAllLeavesDroppedEdits()
{
    auto db = m_files.openDb();
    // One record of each kind is written first; on empty tables the zeros checked below would hold
    // even if clearAll did nothing.
    QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z")}));
    QCoro::waitFor(db->putEntry("folders_u1", QJsonArray{}));
    QCoro::waitFor(db->outbox().enqueueOp("a", "delete", {}, "u1"));
    QCoro::waitFor(db->droppedEdits().record("a", "summary", "keep me", "u1"));

    QCoro::waitFor(db->clearAll());

    QCOMPARE(QCoro::waitFor(db->notesForUser("u1")).size(), 0);
    QVERIFY(!QCoro::waitFor(db->getEntry("folders_u1")));
    QCOMPARE(QCoro::waitFor(db->outbox().pendingOpCount("u1")), 0);
    // Of the four records written above, the dropped edit is the one that outlasts clearAll.
    QCOMPARE(QCoro::waitFor(db->droppedEdits().forNote("a", "u1")).size(), 1);
}

void TestLocalCacheDb::persistsAcrossRestarts()
{
    // GIVEN rows of every kind written for two users
    {
        // This db lives only inside the block. Its destruction and the second openDb stand in for
        // a restart, and the files remain because init does not run in between.
        auto db = m_files.openDb();
        QCoro::waitFor(db->upsertNotes(QJsonArray{note("a", "u1", "2024-01-01T00:00:00Z"),
                                                  note("b", "u2", "2024-01-01T00:00:00Z")}));
        QCoro::waitFor(db->putEntry("profile_u1", QJsonObject{{"name", "A"}}));
        QCoro::waitFor(db->outbox().enqueueOp("a", "delete", {}, "u1"));
        QCoro::waitFor(db->outbox().enqueueOp("b", "delete", {}, "u2"));
        QCoro::waitFor(db->droppedEdits().record("a", "summary", "text", "u1"));
        // Not awaited: a write given just before the app goes away still lands.
        db->outbox().enqueueOp("a", "update", QJsonObject{{"title", "late"}}, "u1");
    }

    // WHEN the app starts again
    auto db = m_files.openDb();

    // THEN each user finds their own rows
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser("u1"))), QStringList({"a"}));
    QCOMPARE(ids(QCoro::waitFor(db->notesForUser("u2"))), QStringList({"b"}));
    QCOMPARE(QCoro::waitFor(db->getEntry("profile_u1")), std::optional(QJsonValue(QJsonObject{{"name", "A"}})));
    const QList<OutboxOp> ops = QCoro::waitFor(db->outbox().pendingOps("u1"));
    // The delete was waited for and the update was not. Finding both means that closing the
    // database finishes the writes already handed to it.
    QCOMPARE(ops.size(), 2);
    // The late update comes second, so operations are returned in the order they were given.
    QCOMPARE(ops[1].payload.value("title").toString(), QStringLiteral("late"));
    QCOMPARE(QCoro::waitFor(db->outbox().pendingOps("u2")).size(), 1);
    QCOMPARE(QCoro::waitFor(db->droppedEdits().forNote("a", "u1")).size(), 1);
}

// QCoro::waitFor runs an event loop while a task is pending, which needs an application object.
// This macro creates one without a GUI.
QTEST_GUILESS_MAIN(TestLocalCacheDb)
#include "tst_local_cache_db.moc"
