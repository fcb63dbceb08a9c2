/*
 * Checks how figures about one transcription are gathered, stored as a JSON file per note and read
 * back. A collector takes values through its setters, and flush passes the record to the store
 * found in a provider scope. Whether anything is written depends on the build flavour, the staff
 * flag and a bound note id. MetricsWorld gives a test its own scope, folder, fixed clock and log
 * capture, so results can be seen as files, as store reads, through a watched provider and in the
 * logged lines.
 */
#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/audio/metrics/transcription_metrics_providers.h"
#include "domain/profile/staff/staff_status.h"

#include "await_task.h"
#include "core/config/env.h"
#include "domain/audio/metrics/transcription_notification.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// Needed for Flavor to serve as a QTest column, whose values are kept in QVariants.
Q_DECLARE_METATYPE(corvella::Flavor)

namespace {

const QString kNote = QStringLiteral("0f8e2a4c-1b2d-4e5f-8a9b-0c1d2e3f4a5b");
// A fixed instant tells a record that fell back on the store's clock from one that carries its own
// capture time.
const Timestamp kNow = Timestamp::fromUsecsSinceEpoch(1'700'000'000'000'000, false);

// A scope whose metrics store lives in a documents folder of the test's own, and the lines logged meanwhile.
struct MetricsWorld
{
    // Members are destroyed in reverse order, so the folder outlives the scope and the store that
    // writes into it.
    QTemporaryDir documents;
    ProviderScope scope;
    QStringList logged;

    MetricsWorld()
    {
        // The override is set before anything reads the provider, so the store of this scope
        // writes under documents and takes kNow as the time.
        scope.overrideWith(transcriptionMetricsStoreProvider, [this](ProviderScope &) {
            return std::make_unique<TranscriptionMetricsStore>(documents.path(), [] { return kNow; });
        });
        setLogSink([this](const QString &line) { logged.append(line); });
    }
    // The sink points at this world, so it must be taken out before logged is destroyed; a later
    // log line would otherwise append to a dead list.
    ~MetricsWorld() { setLogSink({}); }

    QString recordPath(const QString &noteId = kNote) const
    {
        // This has to match the folder and name the store uses, because tests both look for its
        // records here and plant their own.
        return documents.path() + "/transcription_metrics/" + noteId + ".json";
    }
    TranscriptionMetricsStore &store() { return scope.read(transcriptionMetricsStoreProvider); }
};

} // namespace

class TestTranscriptionMetrics : public QObject
{
    Q_OBJECT

private slots:
    void enabledByFlavourOrStaff_data()
    {
        QTest::addColumn<Flavor>("flavor");
        QTest::addColumn<bool>("isStaff");
        QTest::addColumn<bool>("written");
        // Production writes for staff only; staging and dev write for users who are not staff too.
        QTest::newRow("production, not staff") << Flavor::prod << false << false;
        QTest::newRow("production, staff") << Flavor::prod << true << true;
        QTest::newRow("staging, not staff") << Flavor::staging << false << true;
        QTest::newRow("dev, not staff") << Flavor::dev << false << true;
    }
    void enabledByFlavourOrStaff()
    {
        QFETCH(Flavor, flavor);
        QFETCH(bool, isStaff);
        QFETCH(bool, written);
        MetricsWorld world;
        TranscriptionMetricsCollector collector(isStaff, kNote, "voice_memo_inline", flavor);
        collector.setProfile("close-talk");
        awaitTask(collector.flush(world.scope));
        QCOMPARE(QFile::exists(world.recordPath()), written);
        // The revision goes from 0 to 1 with a saved record and stays at 0 when the collector is
        // disabled.
        QCOMPARE(world.scope.read(transcriptionMetricsRevisionProvider).value(), written ? 1 : 0);
        // Nothing is logged either way.
        QVERIFY(world.logged.isEmpty());
    }

    void signedInUserComesFromTheStaffSeam()
    {
        MetricsWorld world;
        // The flavour of the test build counts here: in production a user not marked as staff must
        // get a disabled collector, while in another flavour this check holds either way.
        QVERIFY(!TranscriptionMetricsCollector::forSignedInUser(world.scope, kNote, "import").isEnabled()
                || Env::flavor() != Flavor::prod);
        world.scope.read(isStaffProvider).set(true);
        // With the staff flag set the flavour no longer matters, so this check has no exception.
        QVERIFY(TranscriptionMetricsCollector::forSignedInUser(world.scope, kNote, "import").isEnabled());
    }

    void flushWithoutANoteIdWritesNothing()
    {
        MetricsWorld world;
        // Staging enables the collector without staff, so the missing note id is the reason for
        // the skipped flush.
        TranscriptionMetricsCollector collector(false, std::nullopt, "import", Flavor::staging);
        awaitTask(collector.flush(world.scope));
        QCOMPARE(world.logged, QStringList{"[TranscriptionMetrics] flush skipped — no noteId bound"});
        QVERIFY(!QDir(world.documents.path() + "/transcription_metrics").exists());
        // Binding the note later is enough.
        collector.noteId = kNote;
        // The skipped flush has not used the collector up; the same object writes on this second
        // call.
        awaitTask(collector.flush(world.scope));
        QVERIFY(QFile::exists(world.recordPath()));
    }

    void writesTheRecordInItsFixedForm()
    {
        MetricsWorld world;
        TranscriptionMetricsCollector collector(false, kNote, "voice_memo_job", Flavor::dev);
        collector.setProfile("tabletop");
        collector.setVerdict("tooQuiet");
        collector.setSourceProbe(MeasuredAudio{60.0, 32000, 480000});
        // Values that were not measured must appear in the file as null and not be left out.
        collector.setEnhancedProbe(MeasuredAudio{std::nullopt, std::nullopt, 1000});
        collector.setEnhanceMs(120);
        collector.setUploadMs(340);
        collector.setGeminiMs(5600);
        awaitTask(collector.flush(world.scope));
        QFile file(world.recordPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray json = file.readAll();
        // The raw bytes are compared because parsed JSON would hide the order of the keys and
        // whether 60.0 was written as 60. The text stops before the value of totalMs, which no
        // call here sets.
        const QByteArray expectedStart =
            "{\"pathLabel\":\"voice_memo_job\",\"profile\":\"tabletop\",\"validatorVerdict\":\"tooQuiet\","
            "\"sourceDurationSeconds\":60.0,\"sourceSampleRateHz\":32000,\"sourceBytes\":480000,"
            "\"enhancedDurationSeconds\":null,\"enhancedSampleRateHz\":null,\"enhancedBytes\":1000,"
            "\"enhanceMs\":120,\"uploadMs\":340,\"geminiMs\":5600,\"totalMs\":";
        QVERIFY2(json.startsWith(expectedStart), json.constData());
        QVERIFY(json.contains(",\"capturedAt\":\""));
        const std::optional<TranscriptionMetrics> read = awaitTask(world.store().get(kNote));
        QCOMPARE(read->sourceSampleRateHz, std::optional<qint64>(32000));
        QCOMPARE(read->enhancedBytes, std::optional<qint64>(1000));
    }

    void disabledCollectorStaysEmpty()
    {
        // Production without staff is the disabled case, so the setters below must leave the
        // record at its defaults.
        TranscriptionMetricsCollector collector(false, kNote, "import", Flavor::prod);
        collector.setProfile("import-shrink-48k");
        collector.setVerdict("ok");
        collector.setSourceProbe(MeasuredAudio{1.0, 1, 1});
        collector.setEnhanceMs(1);
        const TranscriptionMetrics record = collector.record();
        QCOMPARE(record.profile, QStringLiteral("none"));
        QCOMPARE(record.validatorVerdict, std::nullopt);
        QCOMPARE(record.sourceBytes, std::nullopt);
        QCOMPARE(record.enhanceMs, std::nullopt);
        QCOMPARE(record.totalMs, std::nullopt);
    }

    void readingDefaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("pathLabel");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("capturedNow");
        // Missing or null fields fall back: the path label to unknown, the profile to none, and a
        // capture time that is absent or does not parse to the store's clock.
        QTest::newRow("no path label or capture time") << QByteArray(R"({"profile":"playground"})") << true << "unknown"
                                                       << "playground" << true;
        QTest::newRow("nulls") << QByteArray(R"({"pathLabel":null,"profile":null,"capturedAt":null})") << true << "unknown"
                               << "none" << true;
        QTest::newRow("a capture time that does not parse") << QByteArray(R"({"pathLabel":"import","capturedAt":"later"})")
                                                            << true << "import" << "none" << true;
        // This time parses and differs from kNow, so the record must keep it.
        QTest::newRow("a capture time") << QByteArray(R"({"pathLabel":"import","capturedAt":"2025-03-01T09:15:02.123456"})")
                                        << true << "import" << "none" << false;
        QTest::newRow("fractions are cut off") << QByteArray(R"({"sourceBytes":10.9,"totalMs":3.2})") << true << "unknown"
                                               << "none" << true;
        // A field of the wrong type makes the whole record unreadable; it does not fall back as a
        // missing one does. The columns after readable go unused in such rows, because the test
        // returns before comparing them.
        QTest::newRow("a number as text") << QByteArray(R"({"sourceBytes":"10"})") << false << "" << "" << false;
        QTest::newRow("a label that is not text") << QByteArray(R"({"pathLabel":1})") << false << "" << "" << false;
        QTest::newRow("not JSON") << QByteArray("{") << false << "" << "" << false;
        QTest::newRow("not an object") << QByteArray("[]") << false << "" << "" << false;
    }
    void readingDefaults()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(QString, pathLabel);
        QFETCH(QString, profile);
        QFETCH(bool, capturedNow);
        MetricsWorld world;
        // Nothing has been saved in this world yet, so the folder has to be made here; QFile does
        // not create missing folders.
        QDir().mkpath(world.documents.path() + "/transcription_metrics");
        QFile file(world.recordPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        const std::optional<TranscriptionMetrics> read = awaitTask(world.store().get(kNote));
        QCOMPARE(read.has_value(), readable);
        if (!readable) {
            // An unreadable file gives no value and leaves exactly one line in the log.
            QCOMPARE(world.logged.filter("[TranscriptionMetrics] read failed: ").size(), 1);
            return;
        }
        QCOMPARE(read->pathLabel, pathLabel);
        QCOMPARE(read->profile, profile);
        QCOMPARE(read->capturedAt == kNow, capturedNow);
        // Only the row about fractions contains 10.9, which must be cut to 10 and not rounded to
        // 11.
        if (json.contains("10.9"))
            QCOMPARE(read->sourceBytes, std::optional<qint64>(10));
    }

    void aSecondTranscriptionReplacesTheRecordAndShowsAtOnce()
    {
        // GIVEN a view watching the note's record
        MetricsWorld world;
        ProviderWatch<TranscriptionMetricsRead> watch = world.scope.watch(transcriptionMetricsProvider, kNote);
        // The reference leads into the object the watch holds, so watch must stay alive for as
        // long as shown is used.
        TranscriptionMetricsRead &shown = *watch.get();
        TranscriptionMetricsCollector first(false, kNote, "voice_memo_inline", Flavor::staging);
        awaitTask(first.flush(world.scope));
        // WHEN a second transcription of the note flushes
        TranscriptionMetricsCollector second(false, kNote, "voice_memo_job", Flavor::staging);
        // The watched read may finish later than this flush, so the check below polls while events
        // are processed. There the outer value says that a read has finished, the inner one that a
        // record was found.
        awaitTask(second.flush(world.scope));
        // THEN the view shows the second record
        QTRY_VERIFY(!shown.state().isLoading() && shown.state().value && *shown.state().value
                    && (*shown.state().value)->pathLabel == QStringLiteral("voice_memo_job"));
        // The file is named after the note id, so the second record takes the place of the first
        // and no work file may remain beside it.
        QCOMPARE(QDir(world.documents.path() + "/transcription_metrics").entryList(QDir::Files).size(), 1);
    }

    void savesGoOnAfterTheFolderWasRemoved()
    {
        MetricsWorld world;
        TranscriptionMetricsCollector collector(false, kNote, "import", Flavor::staging);
        awaitTask(collector.flush(world.scope));
        QVERIFY(QDir(world.documents.path() + "/transcription_metrics").removeRecursively());
        TranscriptionMetricsCollector again(false, kNote, "import", Flavor::staging);
        // The folder was there after the first flush and is gone now, so a save must be able to
        // make it again and cannot rely on an earlier one.
        awaitTask(again.flush(world.scope));
        QVERIFY(QFile::exists(world.recordPath()));
    }

    void noteIdsThatAreNotUuidsNameNoFile()
    {
        MetricsWorld world;
        // Joined to the store's folder, this id would name escape.json one level up, in documents.
        // Save writes nothing and get gives no value, and with one logged line each they make the
        // two counted below.
        awaitTask(world.store().save("../escape", TranscriptionMetrics()));
        QCOMPARE(awaitTask(world.store().get("../escape")), std::nullopt);
        QVERIFY(!QFile::exists(world.documents.path() + "/escape.json"));
        QCOMPARE(world.logged.size(), 2);
    }

    void notificationDoesNothing()
    {
        // Beyond both calls returning, the one thing to observe is that instance gives the same
        // object each time.
        TranscriptionNotification::instance().show("Transcribing");
        TranscriptionNotification::instance().close();
        QCOMPARE(&TranscriptionNotification::instance(), &TranscriptionNotification::instance());
    }
};

// The guiless main sets up a QCoreApplication, whose event loop serves the awaited tasks and
// QTRY_VERIFY without a display.
QTEST_GUILESS_MAIN(TestTranscriptionMetrics)
#include "tst_transcription_metrics.moc"
