// Extracting the sound of videos made at test time with FFmpeg: the copy, its checks, cancelling, failed runs,
// broken files and names that must stay plain file names; and the housekeeping that removes an output nobody took.
#include "domain/audio/video/video_audio_extractor.h"
#include "domain/audio/video/video_output_housekeeping.h"

#include "audio_fixtures.h"
#include "await_task.h"
#include "ffmpeg/ffmpeg_files.h"
#include "logging/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

constexpr double kClipSeconds = 6.0;

QStringList lavfiPicture()
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc=size=128x96:rate=5")};
}

QStringList lavfiTone()
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=48000")};
}

// A short video with a test picture and a tone, its audio in `audioCodec`.
bool makeVideo(const QString &path, const QStringList &videoCodec, const QStringList &audioCodec)
{
    return audio_fixtures::make(path, lavfiPicture() + lavfiTone() + QStringList{QStringLiteral("-t"),
                                                                                  QString::number(kClipSeconds)}
                                          + videoCodec + audioCodec);
}

const QStringList kMpeg4{QStringLiteral("-c:v"), QStringLiteral("mpeg4")};
const QStringList kVp8{QStringLiteral("-c:v"), QStringLiteral("libvpx"), QStringLiteral("-deadline"),
                       QStringLiteral("realtime"), QStringLiteral("-b:v"), QStringLiteral("100k")};
const QStringList kAac{QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("96k")};
const QStringList kOpus{QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"),
                        QStringLiteral("64k")};
const QStringList kMp3{QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                       QStringLiteral("96k")};

// The MD5 of the first audio stream's packets as stored: equal for a stream copy, different after re-encoding.
QByteArray audioPacketsHash(const QString &path)
{
    FfmpegRequest request;
    request.id = QStringLiteral("hash");
    request.arguments = {QStringLiteral("-i"),   *ffmpeg_files::argument(path), QStringLiteral("-map"),
                         QStringLiteral("0:a:0"), QStringLiteral("-c"),          QStringLiteral("copy"),
                         QStringLiteral("-f"),   QStringLiteral("md5")};
    request.output = FfmpegOutput::StandardOutput;
    QByteArray hash;
    FfmpegRunner().runHere(request, [&hash](const QByteArray &bytes) { hash += bytes; });
    return hash.trimmed();
}

// A stand-in for FFmpeg: a shell script, so a run can be slowed down or made to fail as a full disk does.
QString writeScript(const QString &folder, const QString &body)
{
    const QString path = QDir(folder).filePath(QStringLiteral("fake-ffmpeg"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    script.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class TestVideoAudioExtractor : public QObject
{
    Q_OBJECT

private:
    FfmpegRunner m_runner;
    QTemporaryDir m_media;
    std::unique_ptr<QTemporaryDir> m_temp;
    QStringList m_log;

    QString media(const QString &name) const { return m_media.filePath(name); }
    QString temporaryFolder() const { return m_temp->path(); }
    QStringList leftInTemporaryFolder() const
    {
        return QDir(temporaryFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    VideoAudioExtractor::FolderSource folderSource() const
    {
        const QString folder = temporaryFolder();
        return [folder] { return folder; };
    }

    // The steps the import flow takes for a picked video, ending in the failure's code, "audio" for a file
    // without moving picture (imported as plain audio), or "ok".
    QString importOutcome(VideoAudioExtractor &extractor, const QString &path, int limitMiB = 100)
    {
        const std::optional<VideoProbe> probe = awaitTask(extractor.probe(VideoSource{path}));
        if (!probe)
            return videoExtractFailureCode(VideoExtractFailure::containerUnreadable);
        if (!probe->hasVideo())
            return QStringLiteral("audio");
        try {
            const VideoExtractPlan plan = planVideoExtraction(*probe, limitMiB);
            const VideoExtractResult result = awaitTask(extractor.extract(VideoSource{path}, plan, limitMiB));
            QFile::remove(result.path);
            return QStringLiteral("ok");
        } catch (const VideoExtractException &error) {
            return videoExtractFailureCode(error.failure());
        }
    }

    VideoExtractPlan planOf(const QString &path)
    {
        VideoAudioExtractor extractor(m_runner, folderSource());
        const std::optional<VideoProbe> probe = awaitTask(extractor.probe(VideoSource{path}));
        if (!probe)
            qFatal("fixture does not probe");
        return planVideoExtraction(*probe, 100);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!audio_fixtures::ffmpegAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        QVERIFY(makeVideo(media(QStringLiteral("clip.mp4")), kMpeg4, kAac));
        QVERIFY(makeVideo(media(QStringLiteral("clip.mov")), kMpeg4, kAac));
        QVERIFY(makeVideo(media(QStringLiteral("clip.webm")), kVp8, kOpus));
        QVERIFY(makeVideo(media(QStringLiteral("mp3.mp4")), kMpeg4, kMp3));
    }

    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        m_log.clear();
        setLogSink([this](const QString &line) { m_log << line; });
    }

    void cleanup() { setLogSink({}); }

    void theAudioIsCopiedOutUnchangedAndVerified_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("codec");
        QTest::newRow("MP4 with AAC") << "clip.mp4" << "audio/mp4" << "m4a" << "aac";
        QTest::newRow("MOV with AAC") << "clip.mov" << "audio/mp4" << "m4a" << "aac";
        QTest::newRow("WebM with Opus") << "clip.webm" << "audio/webm" << "webm" << "opus";
    }
    void theAudioIsCopiedOutUnchangedAndVerified()
    {
        QFETCH(QString, video);
        QFETCH(QString, mimeType);
        QFETCH(QString, extension);
        QFETCH(QString, codec);
        const QString source = media(video);
        VideoAudioExtractor extractor(m_runner, folderSource());
        // GIVEN a probed video with moving picture
        const std::optional<VideoProbe> probe = awaitTask(extractor.probe(VideoSource{source}));
        QVERIFY(probe);
        QVERIFY(probe->hasVideo());
        const VideoExtractPlan plan = planVideoExtraction(*probe, 100);
        QCOMPARE(plan.mimeType, mimeType);

        // WHEN its audio is extracted
        QList<double> progress;
        const VideoExtractResult result = awaitTask(
            extractor.extract(VideoSource{source}, plan, 100, [&progress](double fraction) { progress << fraction; }));

        // THEN the copy holds the same audio packets, alone, in the planned container
        const QString name = QFileInfo(result.path).fileName();
        QVERIFY2(QRegularExpression(QStringLiteral("^import-video-\\d+\\.") + extension + u'$').match(name).hasMatch(),
                 qPrintable(name));
        QCOMPARE(QFileInfo(result.path).absolutePath(), QFileInfo(temporaryFolder()).absoluteFilePath());
        QVERIFY(VideoAudioExtractor::isOwnOutput(result.path));
        QCOMPARE(leftInTemporaryFolder(), QStringList{name});
        QCOMPARE(result.mimeType, mimeType);
        QCOMPARE(result.bytes, QFileInfo(result.path).size());
        QVERIFY(result.bytes > 0);
        QVERIFY2(qAbs(result.durationSeconds - kClipSeconds) < 0.2, qPrintable(QString::number(result.durationSeconds)));
        QVERIFY(result.elapsedMs >= 0);
        QCOMPARE(audio_fixtures::audioCodecOf(result.path), codec);
        const QByteArray hash = audioPacketsHash(source);
        QVERIFY(!hash.isEmpty());
        QCOMPARE(audioPacketsHash(result.path), hash);
        const std::optional<VideoProbe> copy = awaitTask(extractor.probe(VideoSource{result.path}));
        QVERIFY(copy);
        QCOMPARE(copy->streams.size(), 1);
        // AND progress stays below 1 until the copy is verified, then ends at 1
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 1.0);
        for (qsizetype i = 0; i + 1 < progress.size(); ++i)
            QVERIFY2(progress[i] >= 0 && progress[i] <= 0.99, qPrintable(QString::number(progress[i])));
    }

    void anOutputNobodyTookIsSweptOnceADayOld()
    {
        // GIVEN an extraction's output that the import never took
        VideoAudioExtractor extractor(m_runner, folderSource());
        const VideoExtractPlan plan = planOf(media(QStringLiteral("clip.mp4")));
        const VideoExtractResult result =
            awaitTask(extractor.extract(VideoSource{media(QStringLiteral("clip.mp4"))}, plan, 100));
        const VideoOutputHousekeeping housekeeping(folderSource());
        // WHEN the temporary folder is swept THEN a fresh output stays, one left for over a day goes
        housekeeping.sweepOldOutputs();
        QVERIFY(QFileInfo::exists(result.path));
        QFile output(result.path);
        QVERIFY(output.open(QIODevice::ReadWrite));
        QVERIFY(output.setFileTime(QDateTime::currentDateTimeUtc().addDays(-2), QFileDevice::FileModificationTime));
        output.close();
        housekeeping.sweepOldOutputs();
        QVERIFY(leftInTemporaryFolder().isEmpty());
    }

    void anMp4WithMp3AudioIsRefused()
    {
        VideoAudioExtractor extractor(m_runner, folderSource());
        const std::optional<VideoProbe> probe = awaitTask(extractor.probe(VideoSource{media(QStringLiteral("mp3.mp4"))}));
        QVERIFY(probe);
        try {
            planVideoExtraction(*probe, 100);
            QFAIL("planned an MP3 stream");
        } catch (const VideoExtractException &error) {
            QCOMPARE(error.failure(), VideoExtractFailure::codecNotSupported);
            QCOMPARE(error.detail(), std::optional<QString>(QStringLiteral("mp3")));
        }
        QVERIFY(leftInTemporaryFolder().isEmpty());
    }

    void aCopyOverTheLimitIsDeleted()
    {
        // GIVEN a plan made without a size estimate (no bit rate known), so only the copy's size can tell
        VideoExtractPlan plan = planOf(media(QStringLiteral("clip.mp4")));
        plan.stream.bitRate.reset();
        VideoAudioExtractor extractor(m_runner, folderSource());
        // WHEN the limit is 0 MiB THEN the copy is refused by its real size and removed
        try {
            awaitTask(extractor.extract(VideoSource{media(QStringLiteral("clip.mp4"))}, plan, 0));
            QFAIL("a copy over the limit was kept");
        } catch (const VideoExtractException &error) {
            QCOMPARE(error.failure(), VideoExtractFailure::audioTooLarge);
            QVERIFY(error.audioBytes().value_or(0) > 0);
        }
        QVERIFY(leftInTemporaryFolder().isEmpty());
    }

    void cancellingHalfwayDeletesThePartialOutput()
    {
        // GIVEN FFmpeg reading the video at its own pace, so the copy takes as long as the clip plays
        FfmpegRunner::Programs programs;
        programs.ffmpeg = writeScript(m_media.path(), QStringLiteral("exec ffmpeg -re \"$@\""));
        const FfmpegRunner slowRunner(programs);
        VideoAudioExtractor extractor(slowRunner, folderSource());
        const QString source = media(QStringLiteral("clip.mp4"));
        bool partialSeen = false;
        // WHEN cancelled once a quarter is copied
        try {
            awaitTask(extractor.extract(VideoSource{source}, planOf(source), 100, [&](double fraction) {
                if (fraction < 0.25)
                    return;
                partialSeen = partialSeen || !leftInTemporaryFolder().filter(QStringLiteral(".tmp.")).isEmpty();
                extractor.cancel();
            }));
            QFAIL("the extraction was not cancelled");
        } catch (const VideoExtractException &error) {
            // THEN it ends in cancelled and nothing of it is left
            QCOMPARE(error.failure(), VideoExtractFailure::cancelled);
        }
        QVERIFY(partialSeen);
        QVERIFY2(leftInTemporaryFolder().isEmpty(), qPrintable(leftInTemporaryFolder().join(u' ')));
    }

    void aCancelWhileIdleDoesNotStopTheNextExtraction()
    {
        VideoAudioExtractor extractor(m_runner, folderSource());
        extractor.cancel();
        const QString source = media(QStringLiteral("clip.mp4"));
        const VideoExtractResult result = awaitTask(extractor.extract(VideoSource{source}, planOf(source), 100));
        QVERIFY(QFileInfo::exists(result.path));
    }

    void aFailedRunIsClassifiedAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("detailEnd");
        // The stand-in writes part of the copy to its last argument, the work file, before it fails.
        const QString writesPart = QStringLiteral("for last; do :; done; head -c 4096 /dev/zero > \"${last#file:}\"; ");
        QTest::newRow("disk full")
            << writesPart + QStringLiteral("echo 'av_interleaved_write_frame(): No space left on device' >&2; exit 1")
            << "no_space" << "<none>";
        QTest::newRow("anything else")
            << writesPart + QStringLiteral("head -c 1000 /dev/zero | tr '\\0' x >&2; echo 'Invalid data' >&2; exit 1")
            << "container_unreadable" << "Invalid data\n";
        QTest::newRow("killed") << writesPart + QStringLiteral("kill -9 $$") << "container_unreadable" << "";
    }
    void aFailedRunIsClassifiedAndLeavesNothing()
    {
        QFETCH(QString, script);
        QFETCH(QString, failure);
        QFETCH(QString, detailEnd);
        const QString source = media(QStringLiteral("clip.mp4"));
        const VideoExtractPlan plan = planOf(source);
        FfmpegRunner::Programs programs;
        programs.ffmpeg = writeScript(m_media.path(), script);
        const FfmpegRunner failingRunner(programs);
        VideoAudioExtractor extractor(failingRunner, folderSource());
        try {
            awaitTask(extractor.extract(VideoSource{source}, plan, 100));
            QFAIL("a failed run gave a result");
        } catch (const VideoExtractException &error) {
            QCOMPARE(videoExtractFailureCode(error.failure()), failure);
            const QString detail = error.detail().value_or(QStringLiteral("<none>"));
            QCOMPARE(detail.right(detailEnd.size()), detailEnd);
            QVERIFY(detail.size() <= 400);
        }
        QVERIFY2(leftInTemporaryFolder().isEmpty(), qPrintable(leftInTemporaryFolder().join(u' ')));
    }

    void filesThatAreNotWholeVideosEndClearly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("from");
        QTest::addColumn<double>("keptFraction");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("empty") << "empty.mp4" << "clip.mp4" << 0.0 << "container_unreadable";
        QTest::newRow("truncated MP4") << "cut.mp4" << "clip.mp4" << 0.5 << "container_unreadable";
        QTest::newRow("truncated WebM") << "cut.webm" << "clip.webm" << 0.5 << "verify_failed";
        QTest::newRow("text named as a video") << "notes.mov" << "" << 1.0 << "container_unreadable";
        QTest::newRow("WAV named as a video") << "tone.mp4" << "tone.wav" << 1.0 << "audio";
    }
    void filesThatAreNotWholeVideosEndClearly()
    {
        QFETCH(QString, name);
        QFETCH(QString, from);
        QFETCH(double, keptFraction);
        QFETCH(QString, outcome);
        // GIVEN a file that is not the video its name says
        QByteArray bytes = "a plain text file, not a video\n";
        if (from == QLatin1String("tone.wav")) {
            QVERIFY(audio_fixtures::make(media(from), lavfiTone() + QStringList{QStringLiteral("-t"), QStringLiteral("2")}));
        }
        if (!from.isEmpty())
            bytes = audio_fixtures::readFile(media(from));
        const QString path = m_media.filePath(QStringLiteral("broken-") + name);
        QVERIFY(audio_fixtures::writeFile(path, bytes.left(qsizetype(bytes.size() * keptFraction))));
        // WHEN imported THEN it fails with its code, and none of its files stay
        VideoAudioExtractor extractor(m_runner, folderSource());
        QCOMPARE(importOutcome(extractor, path), outcome);
        QVERIFY2(leftInTemporaryFolder().isEmpty(), qPrintable(leftInTemporaryFolder().join(u' ')));
    }

    void aSourceBrokenAfterItsPlanFails_data()
    {
        QTest::addColumn<double>("keptFraction");
        QTest::newRow("emptied") << 0.0;
        QTest::newRow("cut in half") << 0.5;
    }
    void aSourceBrokenAfterItsPlanFails()
    {
        QFETCH(double, keptFraction);
        // GIVEN a plan made while the video was whole
        const QString path = m_media.filePath(QStringLiteral("changing.mp4"));
        QFile::remove(path);
        QVERIFY(QFile::copy(media(QStringLiteral("clip.mp4")), path));
        const VideoExtractPlan plan = planOf(path);
        // WHEN the file is cut before the extraction
        const QByteArray bytes = audio_fixtures::readFile(path);
        QVERIFY(audio_fixtures::writeFile(path, bytes.left(qsizetype(bytes.size() * keptFraction))));
        VideoAudioExtractor extractor(m_runner, folderSource());
        try {
            awaitTask(extractor.extract(VideoSource{path}, plan, 100));
            QFAIL("a broken source gave a result");
        } catch (const VideoExtractException &error) {
            // THEN FFmpeg's failure is reported with the end of its log
            QCOMPARE(error.failure(), VideoExtractFailure::containerUnreadable);
            QVERIFY(!error.detail().value_or(QString()).isEmpty());
        }
        QVERIFY(leftInTemporaryFolder().isEmpty());
    }

    void hostileNamesStayPlainFileNames_data()
    {
        QTest::addColumn<QString>("inputName");
        QTest::addColumn<QString>("outputFolderName");
        QTest::newRow("leading dash") << "-i evil.mp4" << "tmp";
        QTest::newRow("option-like") << "-y" << "tmp";
        QTest::newRow("protocol prefix") << "pipe:1.mp4" << "tmp";
        QTest::newRow("concat protocol") << "concat:a.mp4|b.mp4" << "tmp";
        QTest::newRow("quotes and spaces") << "it's \"my\" clip.mov" << "tmp";
        QTest::newRow("newline") << "two\nlines.mp4" << "tmp";
        QTest::newRow("hostile output folder") << "clip.mp4" << "-f null pipe:1 'q\"";
        QTest::newRow("protocol-like output folder") << "clip.mp4" << "http:";
    }
    void hostileNamesStayPlainFileNames()
    {
        QFETCH(QString, inputName);
        QFETCH(QString, outputFolderName);
        // GIVEN the video under a name FFmpeg would read as an option or a protocol if it were not a file name
        QTemporaryDir inputs;
        const QString input = QDir(inputs.path()).filePath(inputName);
        QVERIFY(QFile::copy(media(QStringLiteral("clip.mp4")), input));
        const QString outputFolder = QDir(temporaryFolder()).filePath(outputFolderName);
        QVERIFY(QDir().mkpath(outputFolder));
        VideoAudioExtractor extractor(m_runner, [outputFolder] { return outputFolder; });
        // WHEN probed and extracted
        const std::optional<VideoProbe> probe = awaitTask(extractor.probe(VideoSource{input}));
        QVERIFY(probe);
        const VideoExtractResult result =
            awaitTask(extractor.extract(VideoSource{input}, planVideoExtraction(*probe, 100), 100));
        // THEN the copy comes from that file and lands in that folder, and nothing else is written
        QCOMPARE(QFileInfo(result.path).absolutePath(), QFileInfo(outputFolder).absoluteFilePath());
        QCOMPARE(audioPacketsHash(result.path), audioPacketsHash(input));
        QCOMPARE(QDir(outputFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(result.path).fileName()});
        QCOMPARE(QDir(inputs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{inputName});
    }
};

QTEST_GUILESS_MAIN(TestVideoAudioExtractor)
#include "tst_video_audio_extractor.moc"
