/*
 * Checks how a meeting's sound is mixed into the microphone's part of a take: first the filter
 * graph and the argument list as plain values, then whole runs of mixInto. The real run needs
 * FFmpeg and is skipped without it, while the failing runs use small shell scripts in its place.
 * The rule behind them is that after success only the mixed file is left in the folder, and after
 * a failure only the untouched microphone part. The caller always gets the path of the file that
 * remains.
 */
#include "await_task.h"
#include "domain/audio/meeting/meeting_mix.h"
#include "fake_host_channels.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "meeting_test_files.h"

#include <QProcess>
#include <QTest>

using namespace corvella;
using corvella::test::fakeFfmpeg;
using corvella::test::filesIn;

namespace {

// A second of a 440 Hz tone as the microphone's part, encoded as the recorder writes it.
bool makeMicPart(const QString &path)
{
    // Calls ffmpeg from the search path, so it is of use only once the test has found FFmpeg
    // available. The path goes through ffmpeg_files::argument, like those of the code under test.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                            "sine=frequency=440:sample_rate=48000:duration=1", "-c:a", "aac",
                                            "-b:a", "64k", *ffmpeg_files::argument(path)});
    // Gives up after 30 seconds. A program that cannot be started also ends here as false.
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
}

} // namespace

class TestMeetingMix : public QObject
{
    Q_OBJECT

private slots:
    void theMeetingInputIsDelayedOnlyWhenItBeganLater_data()
    {
        QTest::addColumn<int>("offsetMs");
        QTest::addColumn<QString>("meetingInput");
        QTest::newRow("0 ms") << 0 << "[1:a]aresample=32000,";
        // A negative offset gives the same graph as 0: adelay can only push a signal back, so the
        // filter is left out.
        QTest::newRow("below 0") << -20 << "[1:a]aresample=32000,";
        // The delay is given in milliseconds and applied before resampling; all=1 extends the one
        // figure to all channels.
        QTest::newRow("250 ms") << 250 << "[1:a]adelay=delays=250:all=1,aresample=32000,";
    }
    void theMeetingInputIsDelayedOnlyWhenItBeganLater()
    {
        QFETCH(int, offsetMs);
        QFETCH(QString, meetingInput);
        const QString graph = meeting_mix::graph(offsetMs);
        QVERIFY2(graph.contains(meetingInput), qPrintable(graph));
        QVERIFY(graph.startsWith(QStringLiteral("[0:a]aresample=32000,aformat=channel_layouts=mono[me];")));
        // The mix lasts as long as the longer input, and normalize=0 keeps both at their own
        // level. Their sum can then exceed full scale, which is why a limiter at 0.95 follows.
        QVERIFY(graph.endsWith(QStringLiteral(
            "[me][them]amix=inputs=2:duration=longest:normalize=0,alimiter=limit=0.95:level=0[out]")));
    }

    void eachPathIsOneArgument_data()
    {
        QTest::addColumn<QString>("name");
        // Each name would fall apart or be read as an option if the arguments were ever joined
        // into one line and split again.
        QTest::newRow("quote") << "take \" -i x.m4a";
        QTest::newRow("space") << "my take.m4a";
        QTest::newRow("leading dash") << "-y.m4a";
        QTest::newRow("newline") << "take\n-f null.m4a";
    }
    void eachPathIsOneArgument()
    {
        QFETCH(QString, name);
        // The files need not exist, as only the argument list is built here.
        const QString mic = QDir::temp().filePath(name);
        const QString meeting = QDir::temp().filePath(QStringLiteral("meeting_1.caf"));
        const std::optional<QStringList> args = meeting_mix::arguments(mic, meeting, 250);
        QVERIFY(args);
        // Six arguments come before the output settings and ten from index 6 on. A name split at
        // its space or newline would raise the count.
        QCOMPARE(args->size(), 16);
        QCOMPARE(args->at(0), QStringLiteral("-i"));
        QCOMPARE(args->at(1), *ffmpeg_files::argument(mic));
        // The prefix makes FFmpeg take the rest as a file name, so neither a leading dash nor a
        // colon in it gets a meaning of its own.
        QVERIFY(args->at(1).startsWith(QStringLiteral("file:")));
        QCOMPARE(args->at(3), *ffmpeg_files::argument(meeting));
        QCOMPARE(args->mid(6), (QStringList{"-map", "[out]", "-ac", "1", "-ar", "32000", "-c:a", "aac", "-b:a", "64k"}));
        // A path cannot contain a null character, so there is no valid argument for it and the
        // whole list is refused.
        QVERIFY(!meeting_mix::arguments(QStringLiteral("a") + QChar(0) + QStringLiteral("b.m4a"), meeting, 0));
    }

    void aRealMixIsAsLongAsTheLongerInputAndTakesThePlaceOfBoth()
    {
        const FfmpegRunner runner;
        if (!runner.isAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        QTemporaryDir dir;
        const QString mic = dir.filePath(QStringLiteral("take 1.m4a"));
        const QString meeting = dir.filePath(QStringLiteral("meeting_1.caf"));
        QVERIFY(makeMicPart(mic));
        // The meeting is the longer input, 2 s against the microphone's 1 s, so the length of the
        // result shows which of them set it.
        QVERIFY(test::FakeHostChannels::writeTone(meeting, 0, 2.0, 660));

        const QString result = awaitTask(meeting_mix::mixInto(runner, mic, MeetingCapture{250, meeting}));
        QCOMPARE(result, meeting_mix::mixedPath(mic));
        // Both inputs must be gone. The mixed file's name is the full microphone name, extension
        // included, with ".mixed.m4a" added.
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("take 1.m4a.mixed.m4a")});
        const auto probe = runner.probeHere(result);
        QVERIFY(probe);
        // A missing duration becomes 0 and fails the range check. The target is 0.25 + 2.0 = 2.25
        // s; without the delay it would be about 2.0 and fall below the lower limit.
        const double seconds = FfmpegRunner::durationSeconds(*probe).value_or(0);
        // The meeting's 2 s, delayed by a quarter second, set the length.
        QVERIFY2(seconds > 2.1 && seconds < 2.45, qPrintable(QString::number(seconds)));
        const QJsonObject stream = probe->value("streams").toArray().first().toObject();
        QCOMPARE(stream.value("codec_name").toString(), QStringLiteral("aac"));
        QCOMPARE(stream.value("sample_rate").toString(), QStringLiteral("32000"));
        QCOMPARE(stream.value("channels").toInt(), 1);
    }

    void aFailedMixKeepsTheMicrophonePartAndRemovesTheRest_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("failure code") << QByteArray("echo 'no such filter' >&2; exit 1");
        // A success code alone is not proof of a mix: this script ends with 0 but writes no file,
        // and must count as failed.
        QTest::newRow("empty output") << QByteArray("exit 0");
        // The shell kills itself, so the process ends by a signal and not with an exit code of its
        // own choosing.
        QTest::newRow("killed") << QByteArray("kill -9 $$");
        // An empty script stands for a program path at which nothing exists, so the process cannot
        // even start.
        QTest::newRow("missing program") << QByteArray();
    }
    void aFailedMixKeepsTheMicrophonePartAndRemovesTheRest()
    {
        QFETCH(QByteArray, script);
        QTemporaryDir tools;
        QTemporaryDir dir;
        FfmpegRunner::Programs programs;
        programs.ffmpeg = script.isEmpty() ? tools.filePath(QStringLiteral("missing")) : fakeFfmpeg(tools, "ffmpeg", script);
        const FfmpegRunner runner(programs);
        const QString mic = dir.filePath(QStringLiteral("take.m4a"));
        const QString meeting = dir.filePath(QStringLiteral("meeting_1.caf"));
        QVERIFY(test::writeBytes(mic, "the microphone's part"));
        QVERIFY(test::FakeHostChannels::writeTone(meeting, 0, 0.5, 660));

        const QString result = awaitTask(meeting_mix::mixInto(runner, mic, MeetingCapture{0, meeting}));
        QCOMPARE(result, mic);
        // The meeting's file is removed even though the mix failed, and no partial output may stay
        // behind.
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("take.m4a")});
        // The name alone would not show whether the part had been overwritten, so its bytes are
        // compared as well.
        QFile kept(mic);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the microphone's part"));
    }

    void aMissingMeetingFileRunsNothing()
    {
        QTemporaryDir tools;
        QTemporaryDir dir;
        // The marker lies in the tools folder, so it cannot disturb the listing of the take's
        // folder below.
        const QString ran = tools.filePath(QStringLiteral("ran"));
        FfmpegRunner::Programs programs;
        // The script would fail anyway, and a failed run also returns the microphone part. Only
        // the marker shows whether FFmpeg was started at all.
        programs.ffmpeg = fakeFfmpeg(tools, "ffmpeg", "touch '" + ran.toUtf8() + "'; exit 1");
        const FfmpegRunner runner(programs);
        const QString mic = dir.filePath(QStringLiteral("take.m4a"));
        QVERIFY(test::writeBytes(mic, "mic"));
        const QString result = awaitTask(meeting_mix::mixInto(runner, mic, MeetingCapture{0, dir.filePath("meeting_2.caf")}));
        QCOMPARE(result, mic);
        QVERIFY(!QFile::exists(ran));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("take.m4a")});
    }
};

QTEST_GUILESS_MAIN(TestMeetingMix)
#include "tst_meeting_mix.moc"
