/*
 * Checks how a Note is built from a backend JSON row, which values it refuses or tolerates, and
 * how it is written back, copied, moved and read through Qt's meta-object system. Most tests start
 * from one of two constant rows, often with a single key changed, pass it to Note::fromJson and
 * look at the accessors. Rows that must be refused are expected to throw JsonFormatException with
 * the offending key in the message. The checks on local times rely on the time zone that
 * initTestCase sets before the tests run.
 */
#include "domain/notes/models/note.h"
#include "core/models/json_format_exception.h"
#include "json_fixture.h"

#include <QTest>
#include <ctime>

using namespace corvella;

namespace {

// Holds just the two ids and the two times, so a test that adds one key knows that any other
// effect comes from a default. The two literals join into one JSON object, which is why the first
// ends with a comma.
const char *minimalRow = R"({"id": "n1", "user_id": "u1", "created_at": "2024-03-05T13:27:05.123456+00:00",)"
                         R"("updated_at": "2024-03-06T08:00:00.000001+00:00"})";

// A row as the backend returns it, every column set.
const char *fullRow
    = R"({)"
      R"("id": "7d0c4c52-8f1e-4c9e-9d3b-2f1d7c0e5a11",)"
      R"("user_id": "2b6f0d2e-1111-4a4a-9c9c-0123456789ab",)"
      R"("title": "Weekly sync",)"
      R"("original_text": "  raw transcript  ",)"
      R"("refined_text": "",)"
      R"("language": "en",)"
      R"("style_id": "style-9",)"
      R"("style_name": "Crisp",)"
      R"("share_token": "0123456789abcdef0123456789abcdef",)"
      R"("tags": ["work", " work ", "work"],)"
      R"("folder_id": "f-1",)"
      R"("created_at": "2024-03-05T13:27:05.123456+00:00",)"
      R"("updated_at": "2024-03-05T13:30:00.654321+00:00",)"
      R"("transcription_status": "awaiting",)"
      R"("audio_storage_path": "u1/voice_memos/n1.m4a",)"
      R"("audio_duration_seconds": 62,)"
      R"("audio_purged_at": "2024-04-01T00:00:00Z",)"
      R"("transcription_mode": "summary",)"
      R"("summary": "We agreed on the plan.",)"
      R"("category": "meeting",)"
      R"("dominant_language": "en",)"
      R"("speakers": [{"name": "Aye", "role": "lead", "label": "A"}],)"
      R"("outline": [{"heading": "Plan", "start_ms": 0}, "Budget"],)"
      R"("extractions": {"decisions": ["Ship it"], "custom": {"kept": true}},)"
      R"("source_type": "youtube",)"
      R"("source_url": "https://example.org/watch",)"
      R"("summary_length": "short",)"
      R"("summary_language": "en",)"
      R"("summary_edited_at": "2024-03-05T14:00:00Z",)"
      R"("minutes_text": "Minutes",)"
      R"("minutes_edited_at": "2024-03-05T15:00:00Z",)"
      R"("segments": [{"start_ms": 0, "end_ms": 1500, "speaker_label": "A", "speaker_name": "Aye", "text": "Hello"}],)"
      R"("who_spoke": {"A": "Aye"},)"
      R"("column_added_later": 1)"
      R"(})";

// The value is given as JSON text, so a string needs its own quotes: 7 is a number, while
// R"("soon")" is the text soon. Text that doesn't parse throws std::invalid_argument from the
// fixture helper, not the exception the Note tests expect.
QJsonObject withKey(const char *baseRow, const QString &key, const QString &valueJson)
{
    QJsonObject row = jsonObject(QString::fromUtf8(baseRow));
    // insert replaces the value of an existing key, so the same helper can spoil a required key or
    // add an optional one. The row is parsed afresh on each call, so no change leaks into another
    // test.
    row.insert(key, jsonValue(valueJson));
    return row;
}

// Gives a row where the key is absent, which is a different case from a key holding null; for
// null, use withKey with the text null.
QJsonObject withoutKey(const char *baseRow, const QString &key)
{
    QJsonObject row = jsonObject(QString::fromUtf8(baseRow));
    row.remove(key);
    return row;
}

// Exceptions from the read pass straight through, so a test that uses this for a refused value
// fails with an uncaught exception unless it catches it.
Note readMinimalWith(const QString &key, const QString &valueJson)
{
    return Note::fromJson(withKey(minimalRow, key, valueJson));
}

} // namespace

// Qt Test runs each private slot as a test, apart from special names such as initTestCase. A slot
// whose name ends in _data fills a table first, and the slot without that ending then runs once
// per table row.
class TestNote : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Yangon is 6 hours 30 minutes ahead of UTC all year. With a fixed zone that isn't UTC, a
        // time wrongly read as UTC gives a different result from one read as local, whatever
        // machine runs the tests.
        qputenv("TZ", "Asia/Yangon");
        // The C library may keep the zone it has already loaded, so it must be told to read TZ
        // again after the change.
        tzset();
    }

    void minimalRowReadsWithDefaults()
    {
        const Note note = Note::fromJson(jsonObject(minimalRow));
        QCOMPARE(note.id(), QStringLiteral("n1"));
        QCOMPARE(note.userId(), QStringLiteral("u1"));
        QCOMPARE(note.title(), QString());
        QCOMPARE(note.originalText(), QString());
        QCOMPARE(note.refinedText(), QString());
        // A missing language becomes the word NONE, unlike the other text fields here, which
        // become empty.
        QCOMPARE(note.language(), QStringLiteral("NONE"));
        QVERIFY(note.tags().isEmpty());
        QVERIFY(note.speakers().isEmpty());
        QVERIFY(note.outline().isEmpty());
        QVERIFY(note.outlineStartMs().isEmpty());
        QVERIFY(note.segments().isEmpty());
        // These fields are optional, and the checks ask for no value at all; a field holding an
        // empty string would fail here.
        QVERIFY(!note.styleId() && !note.styleName() && !note.shareToken() && !note.folderId());
        QVERIFY(!note.transcriptionStatus() && !note.audioStoragePath() && !note.audioDurationSeconds());
        QVERIFY(!note.audioPurgedAt() && !note.transcriptionMode() && !note.summary() && !note.category());
        QVERIFY(!note.dominantLanguage() && !note.extractions() && !note.sourceType() && !note.sourceUrl());
        QVERIFY(!note.summaryLength() && !note.summaryLanguage() && !note.summaryEditedAt());
        QVERIFY(!note.minutesText() && !note.minutesEditedAt() && !note.whoSpoke());
        QVERIFY(!note.hasOverview());
        QVERIFY(note.createdAt().isUtc());
        // The offset +00:00 comes back as Z, and all six fraction digits survive. QDateTime stops
        // at milliseconds, so a Timestamp that stored nothing finer would lose the final 456.
        QCOMPARE(note.createdAt().toIsoString(), QStringLiteral("2024-03-05T13:27:05.123456Z"));
        QCOMPARE(note.updatedAt().toIsoString(), QStringLiteral("2024-03-06T08:00:00.000001Z"));
    }

    void fullRowReadsEveryColumn()
    {
        const Note note = Note::fromJson(jsonObject(fullRow));
        QCOMPARE(note.originalText(), QStringLiteral("  raw transcript  ")); // texts are kept as stored
        QCOMPARE(note.tags(), QStringList({ "work", " work ", "work" })); // no trimming, no de-duplication
        QCOMPARE(note.folderId(), std::optional<QString>("f-1"));
        QCOMPARE(note.audioDurationSeconds(), std::optional<double>(62.0));
        // The stored text has no fraction, yet the output has six digits: toIsoString writes a
        // fixed width.
        QCOMPARE(note.audioPurgedAt()->toIsoString(), QStringLiteral("2024-04-01T00:00:00.000000Z"));
        QVERIFY(note.audioPurgedAt()->isUtc());
        QCOMPARE(note.speakers().size(), 1);
        QCOMPARE(note.outline(), QStringList({ "Plan", "Budget" }));
        // The first entry starts at 0 and the second, a bare string, has no start. Zero is a real
        // position and must not be mistaken for a missing one.
        QCOMPARE(note.outlineStartMs(), (QList<std::optional<qint64>> { 0, std::nullopt }));
        QVERIFY(note.extractions().has_value());
        // The key custom matches none of the extraction lists used in these tests, so finding it
        // in raw() shows that the stored object is kept as well as the parsed values.
        QCOMPARE(note.extractions()->raw().value("custom").toObject().value("kept").toBool(), true);
        QCOMPARE(note.sourceType(), std::optional<QString>("youtube"));
        QCOMPARE(note.segments().size(), 1);
        QCOMPARE(note.segments().at(0).endMs, std::optional<qint64>(1500));
        QCOMPARE(note.whoSpoke()->value("A").toString(), QStringLiteral("Aye"));
        // This follows from the status awaiting in the row; statusPredicates shows that the status
        // is enough without an audio path.
        QVERIFY(note.isVoiceMemo());
        QVERIFY(note.hasOverview());
    }

    // The nine columns a full update writes come back exactly as the row held them.
    void fullRowWritesBackUnchanged()
    {
        const QJsonObject row = jsonObject(fullRow);
        const QJsonObject written = Note::fromJson(row).toJson();
        const QStringList columns { "id", "user_id", "title", "original_text", "refined_text", "language", "style_id",
            "style_name", "share_token" };
        // The count catches extra columns and the loop catches missing or changed ones, since
        // value() on an absent key gives an undefined value that equals none in the row. Both
        // checks are needed to prove the set is exact.
        QCOMPARE(written.keys().size(), columns.size());
        for (const QString &column : columns)
            QCOMPARE(written.value(column), row.value(column));
        // Reading what was written (with the times added back) gives the same nine columns again.
        QJsonObject again = written;
        // toJson leaves out both times, but fromJson throws when created_at is missing, so the
        // written object can't be read back until they are restored.
        again.insert("created_at", row.value("created_at"));
        again.insert("updated_at", row.value("updated_at"));
        QCOMPARE(Note::fromJson(again).toJson(), written);
    }

    void toJsonWritesNullsForAbsentFields()
    {
        const QJsonObject written = Note::fromJson(jsonObject(minimalRow)).toJson();
        QCOMPARE(written.size(), 9);
        // isNull() is false for a key that isn't there, so these lines prove that the key is
        // written with an explicit null rather than left out.
        QVERIFY(written.value("style_id").isNull());
        QVERIFY(written.value("style_name").isNull());
        QVERIFY(written.value("share_token").isNull());
        QCOMPARE(written.value("title").toString(), QString());
        QCOMPARE(written.value("language").toString(), QStringLiteral("NONE"));
        // Columns outside the nine must be absent altogether, not null, so that a write can't
        // overwrite them with nothing.
        QVERIFY(!written.contains("tags"));
        QVERIFY(!written.contains("folder_id"));
    }

    void badRowsFail_data()
    {
        // The values streamed into each row must follow the order of these columns, and the test
        // fetches them by the names given here.
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("key"); // the key the failure must name

        QTest::newRow("id missing") << withoutKey(minimalRow, "id") << "id";
        QTest::newRow("id number") << withKey(minimalRow, "id", "7") << "id";
        QTest::newRow("user_id null") << withKey(minimalRow, "user_id", "null") << "user_id";
        QTest::newRow("created_at missing") << withoutKey(minimalRow, "created_at") << "created_at";
        QTest::newRow("created_at not a date") << withKey(minimalRow, "created_at", R"("soon")") << "created_at";
        // A number is refused as a time; it is not taken as seconds since 1970.
        QTest::newRow("updated_at number") << withKey(minimalRow, "updated_at", "1700000000") << "updated_at";
        QTest::newRow("title number") << withKey(minimalRow, "title", "3") << "title";
        QTest::newRow("language object") << withKey(minimalRow, "language", "{}") << "language";
        QTest::newRow("folder_id bool") << withKey(minimalRow, "folder_id", "false") << "folder_id";
        // Text is not split at the comma into two tags; the whole value is refused.
        QTest::newRow("tags text") << withKey(minimalRow, "tags", R"("a,b")") << "tags";
        // One bad element fails the whole list, and the message names the list's key because the
        // element has none of its own.
        QTest::newRow("tags with a number") << withKey(minimalRow, "tags", R"(["a", 2])") << "tags";
        // Text that looks like a number is not converted: "62" in quotes fails, while 62 reads as
        // 62.0.
        QTest::newRow("duration text") << withKey(minimalRow, "audio_duration_seconds", R"("62")")
                                       << "audio_duration_seconds";
        // The type is what matters here: a number fails, but text that isn't a date reads as no
        // value, as lenientValuesRead shows.
        QTest::newRow("audio_purged_at number") << withKey(minimalRow, "audio_purged_at", "5") << "audio_purged_at";
        QTest::newRow("summary_edited_at bool")
            << withKey(minimalRow, "summary_edited_at", "true") << "summary_edited_at";
        QTest::newRow("minutes_edited_at object")
            << withKey(minimalRow, "minutes_edited_at", "{}") << "minutes_edited_at";
        QTest::newRow("summary list") << withKey(minimalRow, "summary", "[]") << "summary";
        // For a fault inside a nested object, the message must name the inner key, here text, not
        // the column segments.
        QTest::newRow("segment text number")
            << withKey(minimalRow, "segments", R"([{"start_ms": 0, "text": 5}])") << "text";
        // The segment needs a numeric start and some text; otherwise it would be dropped before
        // end_ms was read and nothing would throw.
        QTest::newRow("segment end_ms text")
            << withKey(minimalRow, "segments", R"([{"start_ms": 0, "end_ms": "9", "text": "hi"}])") << "end_ms";
        QTest::newRow("segment speaker_label number")
            << withKey(minimalRow, "segments", R"([{"start_ms": 0, "speaker_label": 1, "text": "hi"}])")
            << "speaker_label";
        QTest::newRow("speaker role number")
            << withKey(minimalRow, "speakers", R"([{"name": "Aye", "role": 1}])") << "role";
        QTest::newRow("speaker name number") << withKey(minimalRow, "speakers", R"([{"name": 1}])") << "name";
        QTest::newRow("outline heading number") << withKey(minimalRow, "outline", R"([{"heading": 1}])") << "heading";
        // The bad value sits two levels down, in an object inside a list inside extractions, and
        // must still fail the read of the whole note.
        QTest::newRow("action item text number")
            << withKey(minimalRow, "extractions", R"({"actionItems": [{"text": 1}]})") << "text";
        QTest::newRow("qa answer number")
            << withKey(minimalRow, "extractions", R"({"qa": [{"question": "Why?", "answer": 2}]})") << "answer";
    }

    void badRowsFail()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, key);
        try {
            Note::fromJson(row);
            // QFAIL records the failure and returns rather than throwing, so the catch below can't
            // swallow it.
            QFAIL("the row was read");
        } catch (const JsonFormatException &error) {
            // The key is searched for together with its quotes. Without them, a message about
            // user_id would also satisfy a row that expects id.
            QVERIFY2(QString::fromUtf8(error.what()).contains("\"" + key + "\""), error.what());
        }
    }

    // Optional keys that are missing, null or of a type the reader tolerates never fail the read.
    void lenientValuesRead_data()
    {
        // Each row here gives a value that must neither throw nor leave anything behind in the
        // fields checked by lenientValuesRead.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        QTest::newRow("who_spoke text") << "who_spoke"
                                        << R"("Aye")";
        QTest::newRow("who_spoke list") << "who_spoke"
                                        << "[]";
        QTest::newRow("audio_purged_at not a date") << "audio_purged_at"
                                                    << R"("purged")";
        QTest::newRow("summary_edited_at not a date") << "summary_edited_at"
                                                      << R"("")";
        QTest::newRow("tags null") << "tags"
                                   << "null";
        QTest::newRow("speakers object") << "speakers"
                                         << "{}";
        QTest::newRow("outline text") << "outline"
                                      << R"("Plan")";
        QTest::newRow("segments number") << "segments"
                                         << "4";
        QTest::newRow("extractions list") << "extractions"
                                          << "[1]";
        // Each list ends up empty: one decision is blank, the other is a number, the action item
        // has no text and qa has no entries. The whole field then reads as no value, not as an
        // empty object.
        QTest::newRow("extractions only blanks")
            << "extractions"
            << R"({"decisions": ["  ", 3], "actionItems": [{"owner": "Aye"}], "qa": []})";
        // A start given as text is tolerated here, whereas a heading given as a number makes the
        // read fail.
        QTest::newRow("outline start_ms text") << "outline"
                                               << R"([{"heading": "Plan", "start_ms": "5"}])";
        QTest::newRow("unknown column") << "brand_new_column"
                                        << R"({"x": 1})";
    }

    void lenientValuesRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const Note note = readMinimalWith(key, value);
        // One set of checks serves every row, since the columns a row doesn't touch are missing
        // from the minimal row and read as empty anyway.
        QVERIFY(!note.whoSpoke());
        QVERIFY(!note.audioPurgedAt());
        QVERIFY(!note.summaryEditedAt());
        QVERIFY(!note.extractions());
        QVERIFY(note.tags().isEmpty());
        QVERIFY(note.speakers().isEmpty());
        QVERIFY(note.segments().isEmpty());
        // The outline may hold an entry, because one row has a valid heading, so what is checked
        // is that headings and starts have equal length.
        QCOMPARE(note.outline().size(), note.outlineStartMs().size());
    }

    void durationTakesAnyNumber()
    {
        QCOMPARE(readMinimalWith("audio_duration_seconds", "62").audioDurationSeconds(), std::optional<double>(62.0));
        QCOMPARE(
            readMinimalWith("audio_duration_seconds", "12.75").audioDurationSeconds(), std::optional<double>(12.75));
        QVERIFY(!readMinimalWith("audio_duration_seconds", "null").audioDurationSeconds());
    }

    void editTimesAreLocalAndPurgeTimeKeepsItsZone()
    {
        const Note note = Note::fromJson(jsonObject(fullRow));
        // The stored text ends in Z, yet the value is held as local time. The next line shows that
        // the instant is unchanged, as toIsoString writes in UTC.
        QVERIFY(!note.summaryEditedAt()->isUtc());
        QCOMPARE(note.summaryEditedAt()->toIsoString(), QStringLiteral("2024-03-05T14:00:00.000000Z"));
        QVERIFY(!note.minutesEditedAt()->isUtc());
        QVERIFY(note.audioPurgedAt()->isUtc());
        // Text without a zone is taken as local time, so 06:30 in Yangon, at 6:30 ahead, is 00:00
        // UTC. This expectation fails if initTestCase sets another zone.
        const Note noZone = readMinimalWith("audio_purged_at", R"("2024-04-01T06:30:00")");
        QVERIFY(!noZone.audioPurgedAt()->isUtc());
        QCOMPARE(noZone.audioPurgedAt()->toIsoString(), QStringLiteral("2024-04-01T00:00:00.000000Z"));
    }

    void outlineReadsHeadingsAndStarts()
    {
        // A text heading, a padded object heading with a fractional start, an empty heading and a bare number.
        const Note note = readMinimalWith(
            "outline", R"([" Intro ", {"heading": "  Budget  ", "start_ms": 61000.7}, {"heading": ""}, 42])");
        // Headings are trimmed, and the empty heading and the bare number are left out of both
        // lists, so two of the four entries remain. The start 61000.7 loses its fraction and
        // becomes 61000.
        QCOMPARE(note.outline(), QStringList({ "Intro", "Budget" }));
        QCOMPARE(note.outlineStartMs(), (QList<std::optional<qint64>> { std::nullopt, 61000 }));
    }

    void outlineStartsStayAlignedWithHeadings()
    {
        const Note note = readMinimalWith("outline",
            R"([{"heading": null, "start_ms": 5}, {"heading": "A", "start_ms": null}, {"start_ms": 7},)"
            R"({"heading": "B", "start_ms": -2500.9}, {"heading": "C", "start_ms": 9000}])");
        // Entries without a heading take their starts with them. If the 5 of the null heading
        // stayed, it would be shown against A, and each later start would be one place off.
        QCOMPARE(note.outline(), QStringList({ "A", "B", "C" }));
        // The fraction is cut towards zero: -2500.9 gives -2500, where rounding down would give
        // -2501.
        QCOMPARE(note.outlineStartMs(), (QList<std::optional<qint64>> { std::nullopt, -2500, 9000 }));
        const QJsonArray stored = note.outlineJson();
        QCOMPARE(stored.size(), 3);
        // A heading without a start is written without start_ms, not with null. QJsonObject keeps
        // its keys sorted, so comparing the compact text is stable.
        QCOMPARE(compact(stored.at(0).toObject()), QStringLiteral(R"({"heading":"A"})"));
        QCOMPARE(compact(stored.at(1).toObject()), QStringLiteral(R"({"heading":"B","start_ms":-2500})"));
        QCOMPARE(compact(stored.at(2).toObject()), QStringLiteral(R"({"heading":"C","start_ms":9000})"));
    }

    void segmentsAreFilteredAndSorted()
    {
        const Note note = readMinimalWith("segments",
            R"([)"
            R"({"start_ms": 3000, "text": "third"},)"
            R"({"start_ms": 1000.9, "end_ms": 1999.9, "text": "  first  ", "speaker_label": "A", "speaker_name": null},)"
            R"({"start_ms": 2000, "text": "   "},)"
            R"({"start_ms": "2500", "text": "start is text"},)"
            R"({"text": "no start"},)"
            R"("not an object",)"
            R"({"start_ms": 2000, "text": "second"},)"
            R"({"start_ms": 3000, "text": "third again"})"
            R"(])");
        // Eight entries go in and four are dropped: blank text, a start given as text, no start,
        // and a value that isn't an object. The rest are sorted by start: 1000, 2000, 3000, 3000.
        QCOMPARE(note.segments().size(), 4);
        const NoteSegment &first = note.segments().at(0);
        QCOMPARE(first.text, QStringLiteral("first"));
        // 1000.9 and 1999.9 are cut to 1000 and 1999, not rounded to 1001 and 2000.
        QCOMPARE(first.startMs, 1000);
        QCOMPARE(first.endMs, std::optional<qint64>(1999));
        QCOMPARE(first.speakerLabel, std::optional<QString>("A"));
        QVERIFY(!first.speakerName);
        QCOMPARE(note.segments().at(1).text, QStringLiteral("second"));
        QVERIFY(!note.segments().at(1).endMs);
        // Equal starts keep their stored order.
        QCOMPARE(note.segments().at(2).text, QStringLiteral("third"));
        QCOMPARE(note.segments().at(3).text, QStringLiteral("third again"));
    }

    // A segment without text is dropped before its other fields are read.
    void droppedSegmentDoesNotFailOnItsOtherFields()
    {
        // The same kind of end_ms makes the read throw when the segment has text, as a row of
        // badRowsFail shows, so an empty result here proves the order of the checks.
        const Note note = readMinimalWith("segments", R"([{"start_ms": 0, "text": " ", "end_ms": "x"}])");
        QVERIFY(note.segments().isEmpty());
    }

    void speakersAreTrimmedAndFiltered()
    {
        const Note note = readMinimalWith("speakers",
            R"([)"
            R"({"name": "   ", "role": "host"},)"
            R"({"name": " Aye ", "role": "  ", "label": " A "},)"
            R"("Bo",)"
            R"({"name": "Chit", "role": null},)"
            R"({"role": "guest"})"
            R"(])");
        // Aye and Chit remain of the five entries. A blank name, a plain string and a missing name
        // drop the entry without an error, although a name that is a number throws.
        QCOMPARE(note.speakers().size(), 2);
        QCOMPARE(note.speakers().at(0).name, QStringLiteral("Aye"));
        // A role of blanks reads as no role, the same as null, so callers needn't test for empty
        // text.
        QVERIFY(!note.speakers().at(0).role);
        QCOMPARE(note.speakers().at(0).label, std::optional<QString>("A"));
        QCOMPARE(note.speakers().at(1).name, QStringLiteral("Chit"));
        // A value that isn't an object yields no speaker rather than an exception; the plain
        // string Bo above is skipped in the same way.
        QVERIFY(!NoteSpeaker::fromJson(QJsonValue(3)));
    }

    void hasOverview_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");

        // Text made of blanks doesn't count as a summary, so an overview needs something to show.
        QTest::newRow("summary of blanks") << "summary"
                                           << R"("   ")" << false;
        QTest::newRow("summary") << "summary"
                                 << R"("We met.")" << true;
        // A category counts as soon as it is present, even when empty; unlike the summary, its
        // text isn't looked at.
        QTest::newRow("empty category") << "category"
                                        << R"("")" << true;
        QTest::newRow("null category") << "category"
                                       << "null" << false;
        QTest::newRow("speaker") << "speakers"
                                 << R"([{"name": "Aye"}])" << true;
        // The speaker is dropped while reading because its name is blank, so the note has no
        // speakers left to count.
        QTest::newRow("blank speaker only") << "speakers"
                                            << R"([{"name": " "}])" << false;
        QTest::newRow("outline") << "outline"
                                 << R"(["Plan"])" << true;
        QTest::newRow("extraction") << "extractions"
                                    << R"({"quotes": ["Onward"]})" << true;
        QTest::newRow("empty extraction") << "extractions"
                                          << R"({"quotes": []})" << false;
    }

    void hasOverview()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, expected);
        QCOMPARE(readMinimalWith(key, value).hasOverview(), expected);
    }

    void statusPredicates_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("voiceMemo");
        QTest::addColumn<bool>("processing");
        QTest::addColumn<bool>("failed");
        // The minimal row has no audio path or source, so the status alone decides the three
        // answers, and at most one of them is true.
        QTest::newRow("awaiting") << R"("awaiting")" << true << false << false;
        QTest::newRow("processing") << R"("processing")" << false << true << false;
        QTest::newRow("failed") << R"("failed")" << false << false << true;
        QTest::newRow("other") << R"("done")" << false << false << false;
        QTest::newRow("null") << "null" << false << false << false;
    }

    void statusPredicates()
    {
        QFETCH(QString, status);
        const Note note = readMinimalWith("transcription_status", status);
        // QTEST compares the result with the named column of the current row, so the expected
        // values need no QFETCH.
        QTEST(note.isVoiceMemo(), "voiceMemo");
        QTEST(note.isImportProcessing(), "processing");
        QTEST(note.isImportFailed(), "failed");
    }

    void sampleIsTheWelcomeSource()
    {
        QVERIFY(readMinimalWith("source_type", R"("welcome")").isSample());
        QVERIFY(!readMinimalWith("source_type", R"("youtube")").isSample());
        // A note without a source type must answer no rather than fail on the missing value.
        QVERIFY(!Note::fromJson(jsonObject(minimalRow)).isSample());
    }

    void copyWithKeepsWhatIsNotNamed()
    {
        const Note note = Note::fromJson(jsonObject(fullRow));

        // GIVEN a note in a folder, WHEN its folder function yields nothing, THEN the note is unfiled.
        const Note unfiled = note.copyWith({ .folderId = [] { return std::optional<QString>(); } });
        // Fields that may be empty are passed as functions, which separates two requests: no
        // function keeps the value, and a function that returns nothing clears it.
        QVERIFY(!unfiled.folderId());
        QCOMPARE(unfiled.shareToken(), note.shareToken());
        QCOMPARE(unfiled.title(), note.title());
        QCOMPARE(unfiled.summary(), note.summary());
        // Copying doesn't move the update time forward; a caller that wants a new one must set it.
        QCOMPARE(unfiled.updatedAt(), note.updatedAt());

        // A null title keeps the title; a given one replaces it.
        QCOMPARE(note.copyWith({ .title = std::nullopt }).title(), note.title());
        QCOMPARE(note.copyWith({ .title = QStringLiteral("Renamed") }).title(), QStringLiteral("Renamed"));

        // Revoking a share link clears the token; the other producer fields follow the same rule.
        const Note changed = note.copyWith({
            .shareToken = [] { return std::optional<QString>(); },
            .transcriptionMode = [] { return std::optional<QString>("simple"); },
            .minutesText = [] { return std::optional<QString>(); },
            .minutesEditedAt = [] { return std::optional<Timestamp>(); },
        });
        QVERIFY(!changed.shareToken());
        QCOMPARE(changed.transcriptionMode(), std::optional<QString>("simple"));
        QVERIFY(!changed.minutesText());
        QVERIFY(!changed.minutesEditedAt());
        QCOMPARE(changed.folderId(), note.folderId());

        const Note respoken = note.copyWith({ .originalText = QStringLiteral("new"),
            .refinedText = QStringLiteral("newer"),
            .speakers = QList<NoteSpeaker> {} });
        QCOMPARE(respoken.originalText(), QStringLiteral("new"));
        QCOMPARE(respoken.refinedText(), QStringLiteral("newer"));
        // An empty list is a given value and replaces the speakers. Leaving the field out keeps
        // them, as with the plain text fields.
        QVERIFY(respoken.speakers().isEmpty());
        QCOMPARE(note.speakers().size(), 1); // the receiver is unchanged
    }

    void directConstructionDefaults()
    {
        const Timestamp now = Timestamp::now();
        // Fields left out take the defaults declared in NoteFields. The named ones must follow the
        // order of declaration, as C++ requires of designated initializers, so reordering the
        // struct breaks this call and those to copyWith.
        const Note typed(NoteFields { .id = QString(),
            .userId = "u1",
            .title = "Draft",
            .originalText = "text",
            .refinedText = "",
            .language = "en",
            .createdAt = now,
            .updatedAt = now });
        QCOMPARE(typed.id(), QString());
        QVERIFY(typed.tags().isEmpty() && typed.segments().isEmpty() && typed.outline().isEmpty());
        QVERIFY(!typed.folderId() && !typed.extractions() && !typed.summary());
        QCOMPARE(typed.toJson().value("title").toString(), QStringLiteral("Draft"));
    }

    // Coroutines return members by moving from them; the member must still read as the same note after.
    void movedFromNoteStaysWhole()
    {
        // Must not be const: std::move on a const object would select the copy, and the test would
        // no longer exercise the move.
        Note kept = Note::fromJson(jsonObject(fullRow));
        const Note taken = std::move(kept);
        QCOMPARE(kept.id(), taken.id());
        QCOMPARE(kept.title(), taken.title());
        Note assigned;
        // Moves out of the same note a second time, now by assignment, so both the move
        // constructor and the move assignment must leave the source readable.
        assigned = std::move(kept);
        QCOMPARE(kept.title(), assigned.title());
    }

    void gadgetExposesFieldsToViews()
    {
        const Note note = Note::fromJson(jsonObject(fullRow));
        const QMetaObject &meta = Note::staticMetaObject;
        // A property is looked up by name at run time, so a misspelt or removed one doesn't stop
        // compilation; it yields an invalid value, and the comparisons below then fail.
        const auto read
            = [&](const char *name) { return meta.property(meta.indexOfProperty(name)).readOnGadget(&note); };
        QCOMPARE(read("title").toString(), QStringLiteral("Weekly sync"));
        QCOMPARE(read("folderId").toString(), QStringLiteral("f-1"));
        QCOMPARE(read("hasOverview").toBool(), true);
        // QDateTime holds milliseconds, so .123456 seconds arrives in the view as 123 ms; the
        // finer digits remain in the Timestamp.
        QCOMPARE(read("createdAt").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(13, 27, 5, 123), Qt::UTC));
    }
};

// Provides a main with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestNote)
#include "tst_note.moc"
