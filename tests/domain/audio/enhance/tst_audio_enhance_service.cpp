// The enhancement jobs run through FFmpeg on media made at test time.
#include "domain/audio/enhance/audio_enhance_service.h"

#include "audio_fixtures.h"
#include "await_task.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Names of the plain files in a folder, hidden ones included, so that a work file with a leading
// dot would show up in a comparison. Sorting gives a fixed order, and expected lists have to be
// written in that order.
QStringList filesAndHiddenIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

} // namespace

// Each test gets two empty folders: one for the input and the copies written beside it, one for
// what the service puts in its temporary folder. Log lines are collected in m_log, as several
// outcomes can be told apart only by what was logged. Comparing complete folder listings, not just
// the expected file, is what reveals a forgotten work file.
class TestAudioEnhanceService : public QObject
{
    Q_OBJECT

private:
    FfmpegRunner m_runner;
    // The service gets this through a function, so a test may change it after init() has built the
    // service.
    AppConfig m_config;
    std::unique_ptr<QTemporaryDir> m_media;
    std::unique_ptr<QTemporaryDir> m_temporary;
    std::unique_ptr<AudioEnhanceService> m_service;
    QStringList m_log;

    QString media(const QString &name) const { return m_media->filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips all the tests of the class, so the others need no check
        // for FFmpeg.
        if (!audio_fixtures::ffmpegAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
    }

    void init()
    {
        // One test switches a setting off; without this reset the change would carry over to the
        // tests after it.
        m_config = AppConfig::defaults();
        m_media = std::make_unique<QTemporaryDir>();
        m_temporary = std::make_unique<QTemporaryDir>();
        // Copied into the function below, which therefore does not depend on m_temporary.
        const QString temporary = m_temporary->path();
        m_service = std::make_unique<AudioEnhanceService>(
            m_runner, [this] { return m_config; }, [temporary] { return temporary; });
        // Cleared before the sink is set, so m_log holds just the lines of the current test.
        m_log.clear();
        setLogSink([this](const QString &line) { m_log << line; });
    }

    void cleanup()
    {
        // The sink captures this object, so it must not stay installed after the test.
        setLogSink({});
        m_service.reset();
    }

    void playbackCopyReportsRisingProgressAndAppearsWhenDone()
    {
        // GIVEN a recording of a minute
        const QString input = media(QStringLiteral("rec_1.m4a"));
        QVERIFY(audio_fixtures::makeRecording(input, 60));

        // WHEN its playback copy is made
        QList<double> progress;
        // The last argument is the length of the input in seconds, here the same 60 the recording
        // was made with.
        const std::optional<QString> output = awaitTask(m_service->enhanceForPlayback(
            input, [&progress](double fraction) { progress << fraction; }, 60));

        // THEN it is "<base>.playback.mp3", of the same length, and progress rose without reaching 1
        QCOMPARE(output, std::optional<QString>(media(QStringLiteral("rec_1.playback.mp3"))));
        QCOMPARE(filesAndHiddenIn(m_media->path()), (QStringList{"rec_1.m4a", "rec_1.playback.mp3"}));
        // Encoding may shift the length slightly, so less than a second of difference passes. An
        // unreadable duration counts as 0 and fails.
        QVERIFY(qAbs(audio_fixtures::durationOf(*output).value_or(0) - 60) < 1);
        // With a single report the check for rising order would hold trivially. It also has to
        // come before first() and last(), which need a list that is not empty.
        QVERIFY2(progress.size() >= 2, qPrintable(QString::number(progress.size())));
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QVERIFY(progress.first() > 0);
        // Reports stop at 0.99 at most; completion is told by the returned path, not by a fraction
        // of 1.
        QVERIFY(progress.last() <= 0.99);
        QVERIFY(progress.last() > 0.5);
    }

    void cancelledHalfwayLeavesNeitherCopyNorWorkFile()
    {
        const QString input = media(QStringLiteral("rec_2.m4a"));
        QVERIFY(audio_fixtures::makeRecording(input, 60));
        // An earlier copy is replaced by the run, so a cancelled run leaves none.
        QVERIFY(audio_fixtures::writeFile(media(QStringLiteral("rec_2.playback.mp3")), "earlier"));

        bool cancelled = false;
        const std::optional<QString> output = awaitTask(m_service->enhanceForPlayback(
            input,
            [&](double fraction) {
                // Cancels from inside the progress callback, while the job is still running. The
                // flag keeps it to one call should more reports arrive, and later proves that the
                // run really got halfway.
                if (fraction >= 0.5 && !cancelled) {
                    cancelled = true;
                    m_service->cancelActive();
                }
            },
            60));

        QVERIFY(cancelled);
        QVERIFY(!output);
        // Neither a partial copy nor the earlier one remains, only the input.
        QCOMPARE(filesAndHiddenIn(m_media->path()), QStringList{"rec_2.m4a"});
        QVERIFY(m_log.contains(QStringLiteral("[AudioEnhance/enhance/playback] cancelled")));
    }

    void enhancementWritesBesideItsInput_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("output");
        // The rows differ in job and not always in output: close-talk and chunk both end in
        // ".enh.m4a", the other two in ".enh.mp3".
        QTest::newRow("close-talk") << "closetalk" << "rec.enh.m4a";
        QTest::newRow("tabletop to mp3") << "mp3" << "rec.enh.mp3";
        QTest::newRow("chunk") << "chunk" << "rec.enh.m4a";
        QTest::newRow("playground, every switch off") << "playground" << "rec.enh.mp3";
    }
    void enhancementWritesBesideItsInput()
    {
        QFETCH(QString, job);
        QFETCH(QString, output);
        const QString input = media(QStringLiteral("rec.m4a"));
        QVERIFY(audio_fixtures::makeRecording(input, 4));
        std::optional<QString> result;
        if (job == QStringLiteral("closetalk"))
            result = awaitTask(m_service->enhance(input, false));
        else if (job == QStringLiteral("mp3"))
            result = awaitTask(m_service->enhanceToMp3(input, {}, true, 4));
        else if (job == QStringLiteral("chunk"))
            result = awaitTask(m_service->enhanceForChunk(input));
        else
            result = awaitTask(m_service->enhanceWithOverride(input, EnhanceConfigOverride()));
        // The output name replaces the input's extension: rec.m4a becomes rec.enh.m4a or
        // rec.enh.mp3.
        QCOMPARE(result, std::optional<QString>(media(output)));
        // "rec.enh" sorts before "rec.m4a", so the output comes first for both extensions.
        QCOMPARE(filesAndHiddenIn(m_media->path()), (QStringList{output, "rec.m4a"}));
        QVERIFY(QFileInfo(*result).size() > 0);
    }

    // A name that would have split a command line into more options (a second output here) is one file name.
    void hostileNamesStayFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote and a second output") << R"(a" -f wav -y "evil.wav" ".m4a)";
        QTest::newRow("leading dash") << "-i.m4a";
        QTest::newRow("protocol-like") << "pipe:1.m4a";
        QTest::newRow("spaces and quotes") << "it's a \"memo\" .m4a";
    }
    void hostileNamesStayFileNames()
    {
        QFETCH(QString, name);
        const QString input = media(name);
        QVERIFY(audio_fixtures::makeRecording(input, 3));
        // Cuts at the last dot only. The first name also has a dot inside "evil.wav", which stays
        // part of the base, and "pipe:1.m4a" gives "pipe:1".
        const QString base = name.left(name.lastIndexOf(u'.'));

        QCOMPARE(awaitTask(m_service->enhance(input, false)), std::optional<QString>(media(base + ".enh.m4a")));
        QCOMPARE(awaitTask(m_service->enhanceForPlayback(input, {}, 3)), std::optional<QString>(media(base + ".playback.mp3")));
        QCOMPARE(awaitTask(m_service->validate(input)), ValidationVerdict::ok);
        const std::optional<AudioProbe> probe = awaitTask(m_service->probe(input));
        // 32000 Hz is the rate of the made recording, so the probe has read this very file.
        QVERIFY(probe && probe->sampleRateHz == 32000);
        // Shrinking may keep nothing of so short a file, but it writes only in the temporary folder.
        const std::optional<QString> shrunk = awaitTask(m_service->shrinkImportForUpload(input, 32, {}, {}, 3));
        // Either the returned file is the only one there, or nothing was returned and the folder
        // is empty.
        QCOMPARE(filesAndHiddenIn(m_temporary->path()), shrunk ? QStringList{QFileInfo(*shrunk).fileName()} : QStringList());

        // Already in sorted order, since the names share a base and go on with ".enh", ".m4a" and
        // ".playback".
        QCOMPARE(filesAndHiddenIn(m_media->path()), (QStringList{base + ".enh.m4a", name, base + ".playback.mp3"}));
        // A relative name, so this looks in the working directory, where a second output called
        // evil.wav would have landed.
        QVERIFY(!QFile::exists(QStringLiteral("evil.wav")));
    }

    void brokenInputsLeaveNoWorkFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // 100 repetitions give a file of some size, so this row is refused for its content and not
        // for being nearly empty like the first.
        QTest::newRow("not audio") << QByteArray("just some text, not a recording\n").repeated(100);
    }
    void brokenInputsLeaveNoWorkFile()
    {
        QFETCH(QByteArray, bytes);
        const QString input = media(QStringLiteral("broken.m4a"));
        QVERIFY(audio_fixtures::writeFile(input, bytes));

        QVERIFY(!awaitTask(m_service->enhance(input, true)));
        QVERIFY(!awaitTask(m_service->enhanceForPlayback(input, [](double) {}, 10)));
        QVERIFY(!awaitTask(m_service->probe(input)));
        // Validation answers ok when it cannot measure: a file that fails to probe is let through
        // to upload, not held back.
        QCOMPARE(awaitTask(m_service->validate(input)), ValidationVerdict::ok);

        QCOMPARE(filesAndHiddenIn(m_media->path()), QStringList{"broken.m4a"});
        // The filter matches a part of the line, so the exit code is left open. Exactly one line
        // shows that the plain enhancement and the probe do not log under the playback label.
        QVERIFY(m_log.filter(QStringLiteral("[AudioEnhance/enhance/playback] failed (code=")).size() == 1);
        QVERIFY(m_log.contains(QStringLiteral("[AudioEnhance/validate] probe failed code=1; allowing upload")));
    }

    void aMissingInputRunsNothing()
    {
        const QString input = media(QStringLiteral("gone.m4a"));
        // The calls below get a path at which no file was ever created. Four return nothing or no
        // copy, while validation again answers ok.
        QVERIFY(!awaitTask(m_service->enhance(input, false)));
        QVERIFY(!awaitTask(m_service->probe(input)));
        QCOMPARE(awaitTask(m_service->validate(input)), ValidationVerdict::ok);
        QVERIFY(!awaitTask(m_service->shrinkImportForUpload(input, 48, {}, {}, 100)));
        // One line from all the calls together, so the others meet a missing input without this
        // message.
        QVERIFY(m_log.filter(QStringLiteral("input missing")).size() == 1);
        QCOMPARE(filesAndHiddenIn(m_media->path()), QStringList());
        QCOMPARE(filesAndHiddenIn(m_temporary->path()), QStringList());
    }

    void validateJudgesLoudness_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<ValidationVerdict>("verdict");
        // The two speech rows bracket the limit for "too quiet", which lies somewhere between -23
        // and -45 LUFS. Silence has a verdict of its own and is not just very quiet speech.
        QTest::newRow("speech near -23 LUFS") << "speech-23" << ValidationVerdict::ok;
        QTest::newRow("speech near -45 LUFS") << "speech-45" << ValidationVerdict::tooQuiet;
        QTest::newRow("silence") << "silence" << ValidationVerdict::silent;
    }
    void validateJudgesLoudness()
    {
        QFETCH(QString, fixture);
        QFETCH(ValidationVerdict, verdict);
        const QString path = media(fixture + QStringLiteral(".wav"));
        if (fixture == QStringLiteral("silence")) {
            QVERIFY(audio_fixtures::makeSilence(path, 5));
        } else {
            // Checked only for the speech rows, so the silence row still runs without the sample.
            if (!audio_fixtures::speechSample())
                QSKIP("PocketSphinx's test data is not installed (scripts/install-deps.sh installs it)");
            QVERIFY(audio_fixtures::makeSpeechAt(path, fixture == QStringLiteral("speech-23") ? -23 : -45));
        }
        QCOMPARE(awaitTask(m_service->validate(path)), verdict);
        // The measured loudness is logged for each of the three verdicts, not just for the
        // rejections.
        QVERIFY(!m_log.filter(QStringLiteral("[AudioEnhance/validate] integrated=")).isEmpty());
    }

    void validateSwitchedOffRunsNothing()
    {
        const QString path = media(QStringLiteral("silence.wav"));
        // Silence would be judged silent if it were measured, so an ok here can come only from the
        // switch.
        QVERIFY(audio_fixtures::makeSilence(path, 2));
        m_config.ffmpegValidatorEnabled = false;
        QCOMPARE(awaitTask(m_service->validate(path)), ValidationVerdict::ok);
        // An empty log also rules out a probe that ran and failed, since that ends in ok as well
        // but leaves a line.
        QCOMPARE(m_log, QStringList());
    }

    void probeReadsDurationAndSampleRate()
    {
        const QString path = media(QStringLiteral("rec.m4a"));
        QVERIFY(audio_fixtures::makeRecording(path, 5));
        const std::optional<AudioProbe> probe = awaitTask(m_service->probe(path));
        QVERIFY(probe);
        // A missing duration counts as 0, which is 5 seconds off and fails.
        QVERIFY(qAbs(probe->durationSeconds.value_or(0) - 5) < 0.1);
        QCOMPARE(probe->sampleRateHz, std::optional<int>(32000));
        QCOMPARE(probe->bytes, QFileInfo(path).size());
    }

    void shrinkMakesAMonoMp3InTheTemporaryFolder()
    {
        const QString input = media(QStringLiteral("lecture.wav"));
        QVERIFY(audio_fixtures::makeRecording(input, 30));
        QList<double> progress;
        const std::optional<QString> output = awaitTask(m_service->shrinkImportForUpload(
            input, 48, [&progress](double fraction) { progress << fraction; }, [] { return false; }, 30));
        QVERIFY(output);
        // Both sides are made absolute, so the comparison does not depend on how the temporary
        // path was written.
        QCOMPARE(QFileInfo(*output).absolutePath(), QFileInfo(m_temporary->path()).absoluteFilePath());
        QVERIFY(QFileInfo(*output).fileName().startsWith(QStringLiteral("import_shrink_")));
        // The result is the only file in the folder, so no intermediate file was left beside it.
        QCOMPARE(filesAndHiddenIn(m_temporary->path()), QStringList{QFileInfo(*output).fileName()});
        QCOMPARE(audio_fixtures::audioCodecOf(*output), QStringLiteral("mp3"));
        const std::optional<AudioProbe> probe = awaitTask(m_service->probe(*output));
        // The input is a made recording like the others, whose rate is 32000 Hz in the probe test;
        // shrinking brings it down to 16000.
        QCOMPARE(probe->sampleRateHz, std::optional<int>(16000));
        QVERIFY(!progress.isEmpty());
        QVERIFY(progress.last() <= 0.99);
    }

    void shrinkThatSavesTooLittleIsDropped()
    {
        // Already a 32 kbit/s MP3: at 48 kbit/s it would grow.
        const QString input = media(QStringLiteral("small.mp3"));
        // 20 seconds at 32 kbit/s are about 80,000 bytes, while 48 kbit/s would take about
        // 120,000, so the shrunk copy is larger than its input.
        QVERIFY(audio_fixtures::make(input, {"-f", "lavfi", "-i", "sine=frequency=300:duration=20", "-ac", "1",
                                             "-c:a", "libmp3lame", "-b:a", "32k"}));
        QVERIFY(!awaitTask(m_service->shrinkImportForUpload(input, 48, {}, {}, 20)));
        // The copy that was not worth keeping has been deleted, not merely left out of the result.
        QCOMPARE(filesAndHiddenIn(m_temporary->path()), QStringList());
        QVERIFY(!m_log.filter(QStringLiteral("[AudioEnhance/importShrink] not worth it")).isEmpty());
    }

    void shrinkOfBrokenImportsEndsInALoggedFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << "empty";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("not audio despite its extension") << "text";
    }
    void shrinkOfBrokenImportsEndsInALoggedFailure()
    {
        QFETCH(QString, kind);
        const QString input = media(QStringLiteral("import.m4a"));
        if (kind == QStringLiteral("empty")) {
            QVERIFY(audio_fixtures::writeFile(input, QByteArray()));
        } else if (kind == QStringLiteral("text")) {
            // The content contradicts the .m4a name, so the failure has to come from reading the
            // file and not from its extension.
            QVERIFY(audio_fixtures::writeFile(input, QByteArray("<html>not a recording</html>\n").repeated(200)));
        } else {
            // The index of this MP4 sits at its end, so the first half alone cannot be read.
            const QString whole = media(QStringLiteral("whole.m4a"));
            QVERIFY(audio_fixtures::makeRecording(whole, 10));
            QFile file(whole);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(audio_fixtures::writeFile(input, file.read(file.size() / 2)));
        }
        QVERIFY(!awaitTask(m_service->shrinkImportForUpload(input, 48, {}, {}, 10)));
        QCOMPARE(filesAndHiddenIn(m_temporary->path()), QStringList());
        // The exit code after "code=" may differ between the three kinds of input, so only the
        // beginning of the line is matched.
        QVERIFY2(!m_log.filter(QStringLiteral("[AudioEnhance/importShrink] failed (code=")).isEmpty(),
                 qPrintable(m_log.join(u'\n')));
    }

    void shrinkStopsWhenItsCancelQuerySaysSo()
    {
        const QString input = media(QStringLiteral("long.wav"));
        // Two minutes of audio, so that the job is still running when the query is asked a second
        // time.
        QVERIFY(audio_fixtures::makeRecording(input, 120));
        int asked = 0;
        // Answers false the first time and true the second, so the job is stopped after it has
        // started and not before.
        const std::optional<QString> output = awaitTask(m_service->shrinkImportForUpload(
            input, 48, {}, [&asked] { return ++asked >= 2; }, 120));
        QVERIFY(!output);
        // Once the query has said yes it is not asked again.
        QCOMPARE(asked, 2);
        QCOMPARE(filesAndHiddenIn(m_temporary->path()), QStringList());
        QVERIFY(m_log.contains(QStringLiteral("[AudioEnhance/importShrink] cancelled")));
    }

    void disposeRemovesOnlyAnExistingFile()
    {
        const QString path = media(QStringLiteral("rec.enh.m4a"));
        QVERIFY(audio_fixtures::writeFile(path, "x"));
        m_service->dispose(path);
        // The second call finds no file and must pass without an error or a log line, so disposing
        // twice is harmless.
        m_service->dispose(path);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_log, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAudioEnhanceService)
#include "tst_audio_enhance_service.moc"
