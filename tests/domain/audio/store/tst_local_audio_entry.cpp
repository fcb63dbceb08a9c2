/*
 * Checks the values derived from a LocalAudioEntry and the JSON form in which LocalAudioIndex
 * keeps entries. The entry tests build their input with entryAt, while most reading tests start
 * from the text of entryJson and alter single fields by replacing bytes. That makes the exact
 * spelling and order of the text in entryJson part of the tests: a replacement that no longer
 * matches changes nothing and raises no error by itself.
 */
#include "domain/audio/store/local_audio_entry.h"
#include "domain/audio/store/local_audio_index.h"

#include <QTest>

using namespace corvella;

namespace {

const QString kEntryNote = QStringLiteral("0f8e2a4c-1b2d-4e5f-8a9b-0c1d2e3f4a5b");

// The duration is always 75 seconds, so a result of 75 means the trim bounds were not applied.
LocalAudioEntry entryAt(const QString &filePath, std::optional<qint64> start = {}, std::optional<qint64> end = {})
{
    LocalAudioEntry entry;
    entry.noteId = kEntryNote;
    entry.filePath = filePath;
    entry.durationSeconds = 75;
    entry.trimStartMs = start;
    entry.trimEndMs = end;
    return entry;
}

// The extra fields are placed directly after the last required one, so they must begin with a
// comma. With empty fields the entry has only its required keys.
QByteArray entryJson(const QByteArray &fields)
{
    return R"({"version":1,"entries":[{"noteId":")" + kEntryNote.toUtf8()
        + R"(","filePath":"/d/voice_memos/a.m4a","durationSeconds":12.0,"bytes":100,)"
          R"("createdAt":"2025-03-01T09:15:02.123","lastAccessedAt":"2025-03-01T09:15:02.123")"
        + fields + "}]}";
}

} // namespace

class TestLocalAudioEntry : public QObject
{
    Q_OBJECT

private slots:
    // The index writes times without an offset, so they are read as local time. Fixing the zone
    // before any test runs makes the results the same on every machine.
    void initTestCase() { qputenv("TZ", "Asia/Yangon"); }

    void derivedPaths_data()
    {
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<std::optional<qint64>>("start");
        QTest::addColumn<std::optional<qint64>>("end");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("playback");
        QTest::newRow("untrimmed") << "/d/voice_memos/n.m4a" << std::optional<qint64>() << std::optional<qint64>()
                                   << "/d/voice_memos/n.m4a" << "/d/voice_memos/n.playback.mp3";
        QTest::newRow("trimmed") << "/d/voice_memos/n.m4a" << std::optional<qint64>(1500) << std::optional<qint64>(61500)
                                 << "/d/voice_memos/n.trimmed.m4a" << "/d/voice_memos/n.playback.mp3";
        // A single bound is not a trim: the trimmed path exists only when both start and end are
        // set.
        QTest::newRow("only a start bound") << "/d/n.m4a" << std::optional<qint64>(1500) << std::optional<qint64>()
                                            << "/d/n.m4a" << "/d/n.playback.mp3";
        QTest::newRow("only an end bound") << "/d/n.m4a" << std::optional<qint64>() << std::optional<qint64>(9000)
                                           << "/d/n.m4a" << "/d/n.playback.mp3";
        // The extension is cut at the last dot of the whole path, not of the file name, so
        // "/d/v1.2/recording" is reduced to "/d/v1" before the suffix is added.
        QTest::newRow("the last dot lies in a folder name")
            << "/d/v1.2/recording" << std::optional<qint64>(0) << std::optional<qint64>(10) << "/d/v1.trimmed.m4a"
            << "/d/v1.playback.mp3";
        // Without a dot nothing is cut and the suffix is added to the whole path.
        QTest::newRow("no dot at all") << "recording" << std::optional<qint64>(0) << std::optional<qint64>(10)
                                       << "recording.trimmed.m4a" << "recording.playback.mp3";
    }
    void derivedPaths()
    {
        QFETCH(QString, filePath);
        QFETCH(std::optional<qint64>, start);
        QFETCH(std::optional<qint64>, end);
        QFETCH(QString, trimmed);
        QFETCH(QString, playback);
        const LocalAudioEntry entry = entryAt(filePath, start, end);
        QCOMPARE(entry.trimmedFilePath(), trimmed);
        QCOMPARE(entry.playbackEnhancedPath(), playback);
    }

    void effectiveDuration()
    {
        // With both bounds the length is (61500 - 1500) / 1000 = 60 seconds. With one bound the
        // full 75 seconds stand, and a start of 0 counts as a bound that is set.
        QCOMPARE(entryAt("/d/n.m4a", 1500, 61500).effectiveDurationSeconds(), 60.0);
        QCOMPARE(entryAt("/d/n.m4a", 1500).effectiveDurationSeconds(), 75.0);
        QCOMPARE(entryAt("/d/n.m4a", 0, 250).effectiveDurationSeconds(), 0.25);
    }

    // The limit is nine tenths of the nominal size: 60 s at 64 kbit/s is 480,000 bytes, so 432,000
    // is enough and one byte less is not. At 32 kbit/s the limit halves to 216,000. Without a
    // positive duration there is no size to compare with, and 100 bytes pass.
    void playbackFileLooksComplete_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("kbps");
        QTest::addColumn<bool>("complete");
        QTest::newRow("nothing, 10 s") << qint64(0) << 10.0 << 64 << false;
        QTest::newRow("100 bytes, no duration") << qint64(100) << 0.0 << 64 << true;
        QTest::newRow("100 bytes, a negative duration") << qint64(100) << -1.0 << 64 << true;
        QTest::newRow("431,999 bytes for 60 s") << qint64(431'999) << 60.0 << 64 << false;
        QTest::newRow("432,000 bytes for 60 s") << qint64(432'000) << 60.0 << 64 << true;
        QTest::newRow("216,000 bytes for 60 s at 32 kbit/s") << qint64(216'000) << 60.0 << 32 << true;
        QTest::newRow("215,999 bytes for 60 s at 32 kbit/s") << qint64(215'999) << 60.0 << 32 << false;
    }
    void playbackFileLooksComplete()
    {
        QFETCH(qint64, bytes);
        QFETCH(double, duration);
        QFETCH(int, kbps);
        QFETCH(bool, complete);
        QCOMPARE(LocalAudioEntry::playbackFileLooksComplete(bytes, duration, kbps), complete);
    }

    void copyWithChangesOnlyWhatIsGiven()
    {
        const LocalAudioEntry trimmed = entryAt("/d/n.m4a", 1500, 61500);
        LocalAudioEntryChanges clearStart;
        // Gives the field an empty value, which clears the bound. A field left alone in the
        // changes, like trimEndMs here, keeps what the entry had.
        clearStart.trimStartMs = std::optional<qint64>();
        const LocalAudioEntry changed = trimmed.copyWith(clearStart);
        QCOMPARE(changed.trimStartMs, std::nullopt);
        QCOMPARE(changed.trimEndMs, std::optional<qint64>(61500));
        QCOMPARE(trimmed.copyWith({}), trimmed);
        QCOMPARE(trimmed.copyWith(LocalAudioEntryChanges::status("done")).transcriptStatus, QStringLiteral("done"));
    }

    void writesTheIndexForm()
    {
        LocalAudioEntry entry = entryAt("/d/voice_memos/a.m4a", 1500);
        entry.durationSeconds = 12;
        entry.bytes = 100;
        entry.createdAt = *Timestamp::tryParse("2025-03-01T09:15:02.123456");
        // Written back as "03.500": a fraction of whole milliseconds gets three digits, and one
        // with microseconds, as in createdAt, gets six.
        entry.lastAccessedAt = *Timestamp::tryParse("2025-03-01T09:15:03.5");
        entry.tabletopMode = true;
        LocalAudioIndex index;
        index.put(entry);
        // Compared as bytes, which also fixes the order of the keys, the "12.0" for a whole number
        // of seconds and the null for a bound that is not set.
        QCOMPARE(index.toJson(),
                 R"({"version":1,"entries":[{"noteId":")" + kEntryNote.toUtf8()
                     + R"(","filePath":"/d/voice_memos/a.m4a","durationSeconds":12.0,"bytes":100,)"
                       R"("createdAt":"2025-03-01T09:15:02.123456","lastAccessedAt":"2025-03-01T09:15:03.500",)"
                       R"("transcriptStatus":"none","lowVolumeDetected":false,"tabletopMode":true,"trimStartMs":1500,"trimEndMs":null}]})");
        // What was written reads back the same.
        QCOMPARE(LocalAudioIndex::fromJson(index.toJson()).entries(), index.entries());
    }

    // Missing or null optional parts are accepted, but a value of the wrong type makes the whole
    // index unreadable.
    void readsTheIndex_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("count");
        QTest::newRow("no entries key") << QByteArray(R"({"version":1})") << true << 0;
        QTest::newRow("null entries") << QByteArray(R"({"version":1,"entries":null})") << true << 0;
        QTest::newRow("no version is fine") << QByteArray(R"({"entries":[]})") << true << 0;
        QTest::newRow("null optional fields")
            << entryJson(R"(,"transcriptStatus":null,"lowVolumeDetected":null,"tabletopMode":null,"trimStartMs":null)") << true << 1;
        // The second entry lacks its required fields. One bad entry rejects the good one beside it
        // too, rather than being skipped.
        QTest::newRow("an entry of two") << entryJson("").replace("}]}", R"(},{"noteId":"x"}]})") << false << 0;
        QTest::newRow("not JSON") << QByteArray("{\"entries\":[") << false << 0;
        QTest::newRow("not an object") << QByteArray("[]") << false << 0;
        QTest::newRow("entries not an array") << QByteArray(R"({"entries":{}})") << false << 0;
        QTest::newRow("an element not an object") << QByteArray(R"({"entries":[1]})") << false << 0;
        // The closing brace in the pattern picks lastAccessedAt, the last field. The same time in
        // createdAt is followed by a comma and stays valid.
        QTest::newRow("a date that does not parse") << entryJson("").replace("09:15:02.123\"}", "yesterday\"}") << false << 0;
        QTest::newRow("bytes as text") << entryJson("").replace("\"bytes\":100", "\"bytes\":\"100\"") << false << 0;
        QTest::newRow("a status that is not text") << entryJson(R"(,"transcriptStatus":3)") << false << 0;
        QTest::newRow("a flag that is not a bool") << entryJson(R"(,"tabletopMode":"yes")") << false << 0;
    }
    void readsTheIndex()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(int, count);
        if (!readable) {
            // The count column is not used for unreadable input, since no index comes back.
            QVERIFY_THROWS_EXCEPTION(LocalAudioIndexError, LocalAudioIndex::fromJson(json));
            return;
        }
        QCOMPARE(LocalAudioIndex::fromJson(json).size(), count);
    }

    // Fractions are cut toward zero, not rounded: 1234.9 becomes 1234 and -2.5 becomes -2. A
    // duration written as the integer 12 is still read as 12.0, and the optional fields left out
    // take their defaults.
    void readingDefaultsAndFractions()
    {
        const LocalAudioEntry entry = LocalAudioIndex::fromJson(
            entryJson(R"(,"trimStartMs":1500.9,"trimEndMs":-2.5)").replace("\"bytes\":100", "\"bytes\":1234.9")
                .replace("\"durationSeconds\":12.0", "\"durationSeconds\":12"))
                                          .entries()
                                          .first();
        QCOMPARE(entry.bytes, 1234);
        QCOMPARE(entry.durationSeconds, 12.0);
        QCOMPARE(entry.trimStartMs, std::optional<qint64>(1500));
        QCOMPARE(entry.trimEndMs, std::optional<qint64>(-2));
        QCOMPARE(entry.transcriptStatus, QStringLiteral("none"));
        QVERIFY(!entry.lowVolumeDetected);
        QVERIFY(!entry.tabletopMode);
    }

    void readsTimesWithMicroseconds()
    {
        const LocalAudioEntry entry =
            LocalAudioIndex::fromJson(entryJson("").replace("09:15:02.123\"}", "09:15:02.123456\"}")).entries().first();
        // Only lastAccessedAt was given six digits. Its .123456 against the .123 of createdAt
        // leaves 456 microseconds, which would be lost if times were kept in milliseconds.
        QCOMPARE(entry.lastAccessedAt.usecsSinceEpoch() - entry.createdAt.usecsSinceEpoch(), 456);
        QCOMPARE(entry.lastAccessedAt.toLocalIsoText(), QStringLiteral("2025-03-01T09:15:02.123456"));
    }

    void aLaterEntryOfTheSameNoteReplacesItInPlace()
    {
        // Cuts off the opening of the index. The next line drops the closing "]}", which leaves
        // the bare entry object to build a list from.
        const QByteArray one = entryJson("").mid(QByteArray(R"({"version":1,"entries":[)").size());
        const QByteArray first = one.left(one.size() - 2);
        QByteArray other = first;
        other.replace(kEntryNote.toUtf8(), "11111111-2222-4333-8444-555555555555");
        QByteArray again = first;
        again.replace("\"bytes\":100", "\"bytes\":7");
        const LocalAudioIndex index = LocalAudioIndex::fromJson("{\"entries\":[" + first + "," + other + "," + again + "]}");
        // Three elements give two entries: the repeated note keeps its first position but takes
        // the later values, here bytes 7 in place of 100.
        QCOMPARE(index.size(), 2);
        QCOMPARE(index.entries().first().noteId, kEntryNote);
        QCOMPARE(index.entries().first().bytes, 7);
    }
};

QTEST_GUILESS_MAIN(TestLocalAudioEntry)
#include "tst_local_audio_entry.moc"
