// A take started outside the recorder panel, recorded through the app's recorder from a file and handed over
// whole: its earlier parts joined with the last bytes.
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/whole_take_collector.h"
#include "file_fed_recorder.h"
#include "laid_end_to_end_joiner.h"
#include "test_speech.h"

#include "await_task.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvella;
using namespace corvella::test;

class TestWholeTakeCollector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString missing = test::missingSpeechTools(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
    }

    void appendedTakeIsHandedOverWhole_data()
    {
        QTest::addColumn<bool>("joins");
        QTest::newRow("joined and its folder removed") << true;
        QTest::newRow("join fails: nothing handed over, every part kept") << false;
    }

    void appendedTakeIsHandedOverWhole()
    {
        QFETCH(bool, joins);

        // GIVEN three seconds recorded from a file, two parts of the take already cut into its chunk session
        QTemporaryDir dir;
        const QString source = makeSpeech(dir, 3);
        QVERIFY(!source.isEmpty());
        MacMeetingAudio meeting;
        const std::unique_ptr<AudioService> audio = fileFedAudioService(source, dir.path(), meeting);
        RecordingNotifier session(*audio, RecordingNotifier::Seams{});
        ChunkManagerState current;
        LaidEndToEndJoiner joiner(joins ? 0 : 1);
        WholeTakeCollector collector(session, current, joiner);
        ChunkSessionEnvironment environment;
        environment.temporaryFolder = [path = dir.path()] { return path; };
        auto chunks = std::make_shared<ChunkManager>(environment);
        awaitTask(chunks->startSession());
        awaitTask(chunks->commitChunk(QByteArray(3000, 'a')));
        awaitTask(chunks->commitChunk(QByteArray(3000, 'b')));
        const QString folder = chunks->sessionFolder();
        current.publish(chunks);
        awaitTask(session.startRecording());
        session.enableChunking(chunks.get(), [](const ChunkRecord &) {});
        QTRY_VERIFY_WITH_TIMEOUT(session.state().elapsed >= std::chrono::seconds(2), 20'000);

        // WHEN the note page that started it takes the recording
        const std::optional<QByteArray> whole = awaitTask(collector.takeWholeRecording());

        // THEN the take has stopped and is no longer the current one
        QCOMPARE(session.state().status, RecordingStatus::idle);
        QVERIFY(!current.manager());
        if (joins) {
            // AND the whole take comes back: the parts cut before, then the last bytes; the folder is gone
            QVERIFY(whole.has_value());
            QVERIFY(whole->startsWith(QByteArray(3000, 'a') + QByteArray(3000, 'b')));
            QVERIFY(whole->size() > 6000);
            QVERIFY(!QDir(folder).exists());
        } else {
            // AND nothing comes back, while every part, the last one too, stays on disk for a later start
            QVERIFY(!whole.has_value());
            QCOMPARE(chunks->chunks().size(), 3);
            QVERIFY(QDir(folder).exists());
        }
    }
};

QTEST_GUILESS_MAIN(TestWholeTakeCollector)
#include "tst_whole_take_collector.moc"
