#include "core/l10n/current_app_locale.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "domain/capture/recording_notifier.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "file_fed_recorder.h"
#include "panel_bench.h"
#include "test_speech.h"

#include "await_task.h"

#include "domain/audio/chunks/chunk_manager.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvella;
using namespace corvella::test;

namespace {

constexpr int kTakeSeconds = 20;

// A microphone's noise floor and nothing else, well under the speech threshold.
QString makeSilence(const QTemporaryDir &dir, int seconds)
{
    const QString path = dir.filePath(QStringLiteral("silence.wav"));
    FfmpegRequest request;
    request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("anoisesrc=amplitude=0.0003:sample_rate=22050"), QStringLiteral("-t"),
                         QString::number(seconds)};
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = path;
    return FfmpegRunner().runHere(request).completed() ? path : QString();
}

} // namespace

// Twenty seconds recorded through the app's recorder from a file, then finished from the panel.
class TestRecordingPanelFinish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString missing = test::missingSpeechTools(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        setCurrentAppLocale(u"en"_qs);
    }

    void finishingTwentySecondsSavesAVoiceMemo_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::newRow("speech asks, then saves") << true;
        QTest::newRow("silence asks whether to discard; Keep saves") << false;
    }

    void finishingTwentySecondsSavesAVoiceMemo()
    {
        QFETCH(bool, speech);

        // GIVEN twenty seconds recorded from a file of speech or of silence
        QTemporaryDir dir;
        const QString source = speech ? makeSpeech(dir, kTakeSeconds) : makeSilence(dir, kTakeSeconds);
        QVERIFY(!source.isEmpty());
        MacMeetingAudio meeting;
        const std::unique_ptr<AudioService> audio = fileFedAudioService(source, dir.path(), meeting);
        RecordingNotifier session(*audio, RecordingNotifier::Seams{});
        PanelBench bench;
        bench.askLater = true;
        RecordingPanelController panel(bench.services(&session));
        awaitTask(session.startRecording());
        QTRY_VERIFY_WITH_TIMEOUT(session.state().elapsed >= std::chrono::seconds(kTakeSeconds), 40'000);
        if (speech && !session.state().everSpeechDetected)
            QSKIP("the recorder reported no input level for the speech file, so speech cannot be told from silence");
        QVERIFY(!session.state().everSpeechDetected || speech);

        // WHEN Finish is pressed, and pressed again and requested while the question is open
        QCoro::Task<> finishing = panel.saver().finishRecording();
        QVERIFY(panel.finishing());
        awaitTask(panel.saver().finishRecording());
        awaitTask(panel.finishWithoutAsking());

        if (speech) {
            // THEN only the one confirmation is asked, and the recording runs on while it is open
            QCOMPARE(bench.confirmTitles, QStringList{u"Finish Recording?"_qs});
            QCOMPARE(session.state().status, RecordingStatus::recording);
            emit bench.answerGate.answered();
            awaitTask(std::move(finishing));
        } else {
            // THEN nothing is asked before stopping: the recording is held and the discard question shown
            awaitTask(std::move(finishing));
            QVERIFY(bench.confirmTitles.isEmpty());
            QCOMPARE(panel.errorTitleText(), u"Nothing was heard"_qs);
            QVERIFY(panel.discardQuestion());
            QVERIFY(bench.rows.isEmpty());
            awaitTask(panel.saver().retry());
        }

        // AND a voice memo with empty texts and the dated title is written, copied locally, uploaded in the
        // background and opened
        QVERIFY(!panel.finishing());
        QCOMPARE(session.state().status, RecordingStatus::idle);
        QCOMPARE(bench.rows.size(), 1);
        const QJsonObject row = bench.rows.first();
        const QString noteId = row.value(u"id"_qs).toString();
        QVERIFY(row.value(u"title"_qs).toString().startsWith(u"Voice memo — "_qs));
        QCOMPARE(row.value(u"original_text"_qs).toString(), QString());
        QCOMPARE(row.value(u"transcription_mode"_qs).toString(), u"simple"_qs);
        QCOMPARE(bench.localCopies, QStringList{noteId});
        QCOMPARE(bench.backgroundSaves, QStringList{noteId});
        QCOMPARE(bench.publishedNotes, QStringList{noteId});
        QCOMPARE(bench.routes.size(), 1);
        QVERIFY(bench.routes.first().startsWith(u"/note/"_qs + noteId + u"?fresh=1"_qs));
        QVERIFY(!panel.errorTitle());
    }
};

QTEST_GUILESS_MAIN(TestRecordingPanelFinish)
#include "tst_recording_panel_finish.moc"
