/*
 * Checks which recordings a store gives up when a save takes it past its byte budget. The table
 * test writes the files and an index by hand before the store is made, so that ages and statuses
 * can be chosen freely, lets the store load them, and then saves one more recording to set
 * eviction off. Eviction reports its end by a signal, apart from the save's own result, so the
 * checks wait for both before they compare the index in memory, the index on disk and the files.
 * The second test goes through saves alone and uses the fixture's clock to make a tie.
 */
#include "domain/audio/store/local_audio_store.h"

#include "await_task.h"
#include "store_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// A recording already in the store when eviction runs: 100 bytes, used `age` seconds before the others
// that have a smaller age.
struct Seed
{
    // Turned into a note id by `idOf`, which looks at the first character only, so the names in
    // one row must differ there.
    QString name;
    int age = 0;
    // Goes into the index word for word as the transcript status.
    QString status = QStringLiteral("none");
    // Both upload flags reach the store through the fixture's sets, not through the index.
    bool queued = false;
    bool notYetUploaded = false;
    // Deleted behind the store's back after it loaded: its deletion fails.
    bool goneBeforeEviction = false;
};

// A UUID-shaped id, because the store refuses others: "a" is 0x61, which gives
// "61616161-0000-4000-8000-000000000000". Ids sort as their letters do, which the comparison with
// `survivors` relies on.
QString idOf(const QString &name)
{
    return QString::number(name.at(0).unicode(), 16).repeated(4) + QStringLiteral("-0000-4000-8000-000000000000");
}

} // namespace

// Lets a table column carry a list of seeds; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Seed>)

class TestLocalAudioEviction : public QObject
{
    Q_OBJECT

private slots:
    void evictsLeastRecentlyUsedOutsideThoseSpared_data()
    {
        QTest::addColumn<QList<Seed>>("seeds");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<bool>("queueUnreadable");
        // The note saved last, "n", is always there too and is the most recently used.
        QTest::addColumn<QStringList>("survivors");
        // With "n" there are 400 bytes: dropping "a" leaves 300, still over 250, and dropping "b"
        // leaves 200, so "c" is spared.
        QTest::newRow("oldest first until within the budget")
            << QList<Seed>{{"a", 3}, {"b", 2}, {"c", 1}} << qint64(250) << false << QStringList{"c", "n"};
        // 200 bytes and the new 100 make exactly 300: a total equal to the budget is still within
        // it.
        QTest::newRow("within the budget nothing goes")
            << QList<Seed>{{"a", 3}, {"b", 2}} << qint64(300) << false << QStringList{"a", "b", "n"};
        // Of 500 bytes 200 must go. "a" and "b" are older but spared by their status, so "c" and
        // "d" go instead.
        QTest::newRow("pending and processing stay")
            << QList<Seed>{{"a", 4, "processing"}, {"b", 3, "pending"}, {"c", 2}, {"d", 1, "done"}} << qint64(300) << false
            << QStringList{"a", "b", "n"};
        QTest::newRow("failed transcriptions may go")
            << QList<Seed>{{"a", 2, "failed"}, {"b", 1}} << qint64(250) << false << QStringList{"b", "n"};
        QTest::newRow("queued uploads stay")
            << QList<Seed>{{"a", 3, "none", true}, {"b", 2}, {"c", 1}} << qint64(250) << false << QStringList{"a", "n"};
        QTest::newRow("not yet uploaded stays")
            << QList<Seed>{{"a", 3, "none", false, true}, {"b", 2}, {"c", 1}} << qint64(250) << false << QStringList{"a", "n"};
        // Both seeds are spared, so 300 bytes can only come under 250 by giving up "n" itself.
        QTest::newRow("the one just saved goes last, when nothing else can")
            << QList<Seed>{{"a", 3, "processing"}, {"b", 2, "none", true}} << qint64(250) << false << QStringList{"a", "b"};
        // The bytes of "a" must go on counting: 400 falls to 300 with "b" and to 200 with "c".
        // Were "a" counted as freed, "c" would survive.
        QTest::newRow("a failed deletion keeps its entry and goes on")
            << QList<Seed>{{"a", 3, "none", false, false, true}, {"b", 2}, {"c", 1}} << qint64(250) << false
            << QStringList{"a", "n"};
        // 300 bytes stay despite a budget of 150, since without the queue nobody can tell which
        // recordings still wait for upload.
        QTest::newRow("an unreadable upload queue stops eviction")
            << QList<Seed>{{"a", 3}, {"b", 2}} << qint64(150) << true << QStringList{"a", "b", "n"};
    }
    void evictsLeastRecentlyUsedOutsideThoseSpared()
    {
        QFETCH(QList<Seed>, seeds);
        QFETCH(qint64, budget);
        QFETCH(bool, queueUnreadable);
        QFETCH(QStringList, survivors);
        // GIVEN recordings of 100 bytes each, used at different times
        StoreFixture fixture;
        QByteArray index = R"({"version":1,"entries":[)";
        for (const Seed &seed : seeds) {
            const QString id = idOf(seed.name);
            const QString path = fixture.pathOf(id + ".m4a");
            fixture.writeFile(path, QByteArray(100, 'a'));
            // A greater age gives an earlier time: age 3 becomes second 1'599'999'997. The factor
            // turns seconds into microseconds.
            const QString time = Timestamp::fromUsecsSinceEpoch((1'600'000'000LL - seed.age) * 1'000'000, false).toLocalIsoText();
            index += QStringLiteral(R"({"noteId":"%1","filePath":"%2","durationSeconds":1.0,"bytes":100,"createdAt":"%3",)"
                                    R"("lastAccessedAt":"%3","transcriptStatus":"%4"},)")
                         .arg(id, path, time, seed.status)
                         .toUtf8();
            if (seed.queued)
                fixture.queued.insert(id);
            if (seed.notYetUploaded)
                fixture.notYetUploaded.insert(id);
        }
        // Takes off the comma after the last entry; with no seeds there is none, and the opening
        // bracket would go instead.
        index.chop(seeds.isEmpty() ? 0 : 1);
        fixture.writeFile(fixture.pathOf("index.json"), index + "]}");
        fixture.queueUnreadable = queueUnreadable;
        auto store = fixture.makeStore(budget);
        // Makes the store load while every file is still there. Files removed before that would
        // cost their entries at load, and no deletion could fail later.
        QCOMPARE(awaitTask(store->entries()).size(), seeds.size());
        for (const Seed &seed : seeds) {
            if (seed.goneBeforeEviction)
                QVERIFY(QFile::remove(fixture.pathOf(idOf(seed.name) + ".m4a")));
        }
        // WHEN a new recording is saved
        QSignalSpy evicted(store.get(), &LocalAudioStore::evictionFinished);
        awaitTask(store->save(QByteArray(100, 'n'), idOf("n"), 1));
        // The signal may have come during the save already; `wait` only sees later ones and would
        // then run into its timeout.
        QVERIFY(evicted.count() == 1 || evicted.wait());
        // THEN those listed survive, in the index in memory and on disk, and the others' files are gone
        QStringList expected;
        for (const QString &name : survivors)
            expected.append(idOf(name));
        QStringList kept;
        for (const LocalAudioEntry &entry : awaitTask(store->entries()))
            kept.append(entry.noteId);
        // Only the actual ids are sorted, so each row has to list its survivors alphabetically.
        kept.sort();
        QCOMPARE(kept, expected);
        QStringList onDisk;
        for (const LocalAudioEntry &entry : LocalAudioIndex::fromJson(fixture.readFile(store->indexPath())).entries())
            onDisk.append(entry.noteId);
        onDisk.sort();
        QCOMPARE(onDisk, expected);
        for (const Seed &seed : seeds) {
            // Survivors' files are not looked at, as in the failed deletion the entry stays
            // although its file is gone.
            if (!survivors.contains(seed.name))
                QVERIFY(!QFileInfo::exists(fixture.pathOf(idOf(seed.name) + ".m4a")));
        }
        if (queueUnreadable)
            QCOMPARE(fixture.linesContaining("[LocalAudioStore] upload queue unreadable, not evicting: ").size(), 1);
        for (const Seed &seed : seeds) {
            if (seed.goneBeforeEviction)
                QCOMPARE(fixture.linesContaining("[LocalAudioStore] evict failed for " + idOf(seed.name) + ": ").size(), 1);
        }
    }

    // Three times 100 bytes against 250 means one has to go. A tie must neither take both nor keep
    // both, but which of the two goes is left open.
    void equalTimesEvictOneOfThem()
    {
        // GIVEN two recordings used at the same moment and a budget that holds two of three
        StoreFixture fixture;
        auto store = fixture.makeStore(250);
        fixture.clockSeconds = 100;
        awaitTask(store->save(QByteArray(100, 'a'), idOf("a"), 1));
        // Set again so that the second save starts from the same clock value as the first,
        // whatever the first did to the clock.
        fixture.clockSeconds = 100;
        awaitTask(store->save(QByteArray(100, 'b'), idOf("b"), 1));
        // WHEN a third is saved
        QSignalSpy evicted(store.get(), &LocalAudioStore::evictionFinished);
        awaitTask(store->save(QByteArray(100, 'c'), idOf("c"), 1));
        QVERIFY(evicted.count() == 1 || evicted.wait());
        // THEN exactly one of the two went
        const QList<LocalAudioEntry> entries = awaitTask(store->entries());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.last().noteId, idOf("c"));
        QCOMPARE(awaitTask(store->totalBytes()), 200);
    }
};

QTEST_GUILESS_MAIN(TestLocalAudioEviction)
#include "tst_local_audio_eviction.moc"
