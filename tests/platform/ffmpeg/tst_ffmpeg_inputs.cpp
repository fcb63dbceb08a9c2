/*
 * Runs the installed ffmpeg and ffprobe through FfmpegRunner on small files made on the spot, and
 * checks which inputs get through and how much of them is decoded. A helper writes or encodes a
 * file, then inspectHere probes it and runHere decodes it to raw PCM, so that a refusal or a
 * success has to show in both. initTestCase has to come first: it makes the tone that the playlist
 * and ffconcat rows name. The tests on arguments and format names need no media and call the
 * ffmpeg_inputs functions directly.
 */
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_inputs.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvella;

namespace {

// Media made with FFmpeg's own sources.
bool makeMedia(const QStringList &arguments, const QString &target)
{
    // FFmpeg is started directly here, not through the runner, so the rules under test play no
    // part in making the media.
    QProcess process;
    // "-y" keeps FFmpeg from asking before it overwrites, which would hang a run nobody answers.
    // The "file:" prefix makes the rest a plain path, even if it holds a colon or starts with a
    // dash.
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")}
                                                 + arguments + QStringList{QStringLiteral("file:") + target});
    // The wait fails both on a program that did not start and on one still running after 60
    // seconds. The exit code counts only after a normal exit, so that is asked first.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// True only if every byte was taken. An existing file is emptied first, and the destructor flushes
// and closes the file, so FFmpeg can read it as soon as this returns.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An HLS playlist naming one local segment, with a comment line that is not UTF-8, so that nothing takes the
// file for text.
QByteArray playlistOf(const QString &segment)
{
    // The 3 in EXTINF is the length of the tone made in initTestCase. ENDLIST marks the list as
    // complete, so a reader that did accept it would not keep reloading it for more segments.
    return QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:30\n#\xff\xfe\x80\n#EXTINF:3,\n") + QFile::encodeName(segment)
           + QByteArray("\n#EXT-X-ENDLIST\n");
}

// A decode of the file to raw PCM, as the speech recogniser has one.
FfmpegRequest pcmDecodeOf(const QString &path)
{
    // One channel of 16-bit samples at 8000 Hz gives 16000 bytes for each second, the figure the
    // size checks below rest on. The path must be one that argument() can express, since its
    // result is dereferenced unchecked.
    FfmpegRequest request;
    request.id = QStringLiteral("decode");
    request.arguments = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), *ffmpeg_files::argument(path),
                         QStringLiteral("-ac"),  QStringLiteral("1"),    QStringLiteral("-ar"), QStringLiteral("8000"),
                         QStringLiteral("-f"),   QStringLiteral("s16le")};
    // The PCM goes to the callback given to runHere, so no output path is set.
    request.output = FfmpegOutput::StandardOutput;
    // Bounds a run that blocks on its input, such as one that opened the FIFO; it would then end
    // with another outcome than RefusedInput.
    request.timeout = std::chrono::seconds(15);
    return request;
}

} // namespace

// Every input FFmpeg and FFprobe get through the runner is the one file it names: playlists, scripts and
// other formats that name further files or addresses are refused before anything they name is opened, and a
// decode ends at the length the probe gave, and a margin.
class TestFfmpegInputs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase and only read afterwards. The file lives in m_dir and so lasts as
    // long as the test object.
    QString m_segment;

private Q_SLOTS:
    void initTestCase()
    {
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
        // A real recording a playlist can name: three seconds of tone as ADTS, which HLS takes as a segment.
        m_segment = m_dir.filePath(QStringLiteral("outside.aac"));
        // A failure here stops Qt Test from running the other tests, so no row names a segment
        // that was never made.
        QVERIFY(makeMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "aac"}, m_segment));
    }

    void filesNamingOtherFilesAreRefused_data()
    {
        // The text picks the branch that writes the file. A text that matches no branch ends in
        // the last one and makes a picture, so a new row needs a branch of its own.
        QTest::addColumn<QString>("kind");
        QTest::newRow("HLS playlist named song.mp3") << "playlist";
        QTest::newRow("HLS playlist of a pipe that blocks when opened") << "playlist of a fifo";
        QTest::newRow("HLS playlist of a missing file") << "playlist of a missing file";
        QTest::newRow("ffconcat script") << "ffconcat";
        QTest::newRow("SDP session") << "sdp";
        QTest::newRow("a picture") << "picture";
    }
    void filesNamingOtherFilesAreRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // Each kind gets the same harmless name, so a refusal has to come from the content and not
        // from the extension.
        const QString path = dir.filePath(QStringLiteral("song.mp3"));
        if (kind == QLatin1String("playlist")) {
            QVERIFY(writeFile(path, playlistOf(m_segment)));
        } else if (kind == QLatin1String("playlist of a fifo")) {
            // Opening a FIFO for reading waits for a writer that never comes: a run that opened it would time out.
            const QString fifo = dir.filePath(QStringLiteral("waiting.aac"));
            // The owner may read and write the FIFO, so file permissions are not what keeps it
            // from being opened.
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QVERIFY(writeFile(path, playlistOf(fifo)));
        } else if (kind == QLatin1String("playlist of a missing file")) {
            QVERIFY(writeFile(path, playlistOf(dir.filePath(QStringLiteral("missing.aac")))));
        } else if (kind == QLatin1String("ffconcat")) {
            // The first line is the signature by which FFmpeg knows such a script without "-f
            // concat". The quotes keep a path with spaces in one piece.
            QVERIFY(writeFile(path, QByteArray("ffconcat version 1.0\nfile '") + QFile::encodeName(m_segment) + "'\n"));
        } else if (kind == QLatin1String("sdp")) {
            // A session description for an audio stream over RTP on the loopback address. A reader
            // that accepted it would open a network port and wait for packets.
            QVERIFY(writeFile(path, "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=x\nc=IN IP4 127.0.0.1\nt=0 0\nm=audio 5004 RTP/AVP 0\n"));
        } else {
            // The container is forced because the target ends in .mp3, from which FFmpeg would
            // pick another one. "-update 1" writes the one picture to the exact name instead of
            // treating the name as a numbered pattern.
            QVERIFY(makeMedia({"-f", "lavfi", "-i", "testsrc=size=32x32:duration=1", "-frames:v", "1", "-update", "1", "-f", "image2",
                               "-c:v", "png"},
                              path));
        }
        const FfmpegRunner runner;

        const FfmpegProbe probe = runner.inspectHere(path, std::chrono::seconds(10));
        // When the check fails, the message shows the format the probe saw.
        QVERIFY2(probe.refused(), qPrintable(probe.formatName()));
        QVERIFY(!probe.description);
        // The shorter call gives no description either, so a caller that never asks about refusal
        // still gets nothing to work with.
        QVERIFY(!runner.probeHere(path, std::chrono::seconds(10)));

        QByteArray decoded;
        // The request carries nothing from the probe above: the decode has to refuse the file by
        // itself, not because a caller probed it first.
        const FfmpegResult result = runner.runHere(pcmDecodeOf(path), [&](const QByteArray &bytes) { decoded += bytes; });
        QCOMPARE(result.outcome, FfmpegOutcome::RefusedInput);
        // No byte may reach the callback before the refusal.
        QCOMPARE(decoded.size(), 0);
    }

    void plainFormatsStillProbeAndDecode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("encoding");
        // With an empty list FFmpeg picks the codec that goes with the extension. The other rows
        // name theirs.
        QTest::newRow("wav") << "a.wav" << QStringList();
        QTest::newRow("m4a") << "a.m4a" << QStringList{"-c:a", "aac"};
        QTest::newRow("adts aac") << "a.aac" << QStringList{"-c:a", "aac"};
        QTest::newRow("mp3") << "a.mp3" << QStringList{"-c:a", "libmp3lame"};
        QTest::newRow("flac") << "a.flac" << QStringList();
        QTest::newRow("ogg vorbis") << "a.ogg" << QStringList{"-c:a", "libvorbis"};
        QTest::newRow("webm opus") << "a.webm" << QStringList{"-c:a", "libopus"};
        QTest::newRow("mov") << "a.mov" << QStringList{"-c:a", "aac"};
    }
    void plainFormatsStillProbeAndDecode()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(makeMedia(QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=2"} + encoding, path));
        const FfmpegRunner runner;

        const FfmpegProbe probe = runner.inspectHere(path);
        QVERIFY2(probe.probed(), qPrintable(QString::number(int(probe.failure))));
        // A missing length counts as 0, which is 2.0 away from the expected value and fails the
        // check instead of reading an empty optional. The slack of 0.2 leaves room for the padding
        // lossy codecs add.
        QVERIFY(qAbs(FfmpegRunner::durationSeconds(*probe.description).value_or(0) - 2.0) < 0.2);

        QByteArray decoded;
        FfmpegRequest request = pcmDecodeOf(path);
        // The probed length bounds the decode, as in the test below, so this also shows that the
        // bound does not cut into real sound.
        request.inputSeconds = FfmpegRunner::durationSeconds(*probe.description);
        const FfmpegResult result = runner.runHere(request, [&](const QByteArray &bytes) { decoded += bytes; });
        QVERIFY2(result.completed(), qPrintable(result.describe() + result.log));
        // Two seconds of 8 kHz 16-bit mono, whole.
        QVERIFY2(qAbs(decoded.size() - 32000) < 3200, qPrintable(QString::number(decoded.size())));
    }

    void aDecodeStopsAtTheProbedLengthAndAMargin()
    {
        // GIVEN a source of a minute, said to be two seconds long
        FfmpegRequest request;
        request.id = QStringLiteral("bounded");
        request.arguments = {QStringLiteral("-f"),  QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:duration=60"), QStringLiteral("-ac"), QStringLiteral("1"),
                             QStringLiteral("-ar"), QStringLiteral("8000"),  QStringLiteral("-f"), QStringLiteral("s16le")};
        request.output = FfmpegOutput::StandardOutput;
        // Deliberately wrong: this is the only length the runner is told, while the source goes on
        // for 60 seconds.
        request.inputSeconds = 2.0;
        QByteArray decoded;

        // WHEN it is decoded
        const FfmpegResult result = FfmpegRunner().runHere(request, [&](const QByteArray &bytes) { decoded += bytes; });

        // THEN the output ends at the two seconds and the margin, not at the minute
        QVERIFY2(result.completed(), qPrintable(result.describe() + result.log));
        // 8000 samples of 2 bytes each make 16000 bytes a second.
        const double seconds = double(decoded.size()) / 16000;
        QVERIFY2(qAbs(seconds - ffmpeg_inputs::decodeSecondsFor(2.0)) < 0.5, qPrintable(QString::number(seconds)));
        // Keeps the check above meaningful: with a bound of 60 or more, an uncut decode could pass
        // it.
        QVERIFY(ffmpeg_inputs::decodeSecondsFor(2.0) < 60);
    }

    void inputsArePinned_data()
    {
        const QString protocols = QStringLiteral("-protocol_whitelist");
        const QString demuxers = QStringLiteral("-format_whitelist");
        // Built from the function's own list, so the rows stay right when a demuxer is added or
        // removed.
        const QString allowed = ffmpeg_inputs::allowedDemuxers().join(u',');
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("pinned");
        // FFmpeg applies options to the next file on the command line, so the lists must stand
        // before "-i". The "-f" after the input belongs to the output and does not count as a
        // forced format.
        QTest::newRow("a probed file") << QStringList{"-v", "error", "-i", "file:/a.mp3", "-f", "s16le"}
                                       << QStringList{"-v", "error", protocols, "file,pipe", demuxers, allowed, "-i",
                                                      "file:/a.mp3", "-f", "s16le"};
        // The "-f" before "-i" already settles the demuxer, so only the protocol list is added.
        QTest::newRow("a forced format keeps its demuxer")
            << QStringList{"-f", "s16le", "-ar", "16000", "-i", "pipe:0", "-c:a", "aac"}
            << QStringList{"-f", "s16le", "-ar", "16000", protocols, "file,pipe", "-i", "pipe:0", "-c:a", "aac"};
        // Options do not carry over from one input to the next. The first input names no format
        // and gets both lists; the second has "-f concat" and gets the protocols only.
        QTest::newRow("two inputs each")
            << QStringList{"-i", "file:/a.wav", "-f", "concat", "-safe", "0", "-i", "file:/list.txt", "-map", "0"}
            << QStringList{protocols, "file,pipe", demuxers, allowed, "-i", "file:/a.wav", "-f", "concat", "-safe", "0",
                           protocols, "file,pipe", "-i", "file:/list.txt", "-map", "0"};
        // Lists that are already there are kept as they are, neither widened nor given twice.
        QTest::newRow("an input with its own lists")
            << QStringList{protocols, "file", demuxers, "wav", "-i", "file:/a.wav"}
            << QStringList{protocols, "file", demuxers, "wav", "-i", "file:/a.wav"};
        QTest::newRow("no input") << QStringList{"-version"} << QStringList{"-version"};
    }
    void inputsArePinned()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, pinned);
        QCOMPARE(ffmpeg_inputs::pinned(arguments), pinned);
    }

    void formatNamesAreReadAsDemuxerLists_data()
    {
        QTest::addColumn<QString>("formatName");
        QTest::addColumn<bool>("allowed");
        // FFprobe reports one demuxer under several names joined by commas, so the whole text is
        // handed over, not a single name.
        QTest::newRow("mp4 family") << "mov,mp4,m4a,3gp,3g2,mj2" << true;
        QTest::newRow("webm") << "matroska,webm" << true;
        QTest::newRow("wav") << "wav" << true;
        QTest::newRow("hls") << "hls" << false;
        QTest::newRow("concat") << "concat" << false;
        QTest::newRow("image sequence") << "image2" << false;
        // A probe that names no format must not count as allowed.
        QTest::newRow("empty") << "" << false;
    }
    void formatNamesAreReadAsDemuxerLists()
    {
        QFETCH(QString, formatName);
        QFETCH(bool, allowed);
        QCOMPARE(ffmpeg_inputs::isAllowedFormat(formatName), allowed);
    }
};

QTEST_GUILESS_MAIN(TestFfmpegInputs)
#include "tst_ffmpeg_inputs.moc"
