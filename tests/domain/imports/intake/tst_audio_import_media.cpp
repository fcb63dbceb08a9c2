/*
 * Drives the import with the real ffmpeg and ffprobe programs and checks the state it ends in, the
 * arguments the programs received and the files left on disk. initTestCase makes three recordings
 * of 3 seconds once, which the tests use as they are or copy, cut and rename. The import tests
 * build a Run, whose shell wrappers log the arguments and then hand over to the real program. They
 * set the picker's path and await pickFile in that order, since the picker answers with the path
 * it holds when asked. One test leaves the import aside and asks the media framework for a length
 * directly.
 */
#include "audio/media_backend_check.h"
#include "await_task.h"
#include "core/services/app_config.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/audio_import_providers.h"
#include "domain/imports/intake/intake_services/ffmpeg_import_length_reads.h"
#include "domain/imports/intake/media_length_reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace corvella;

namespace {

// Answers a pick at once with `path`, whatever kind is asked for. It reports no size, so the
// import has to take the size from the disk.
class GivenFile : public FilePicker
{
public:
    QString path;
    QCoro::Task<std::optional<PickedFile>> pick(PickKind) override { co_return PickedFile{path, std::nullopt}; }
};

// The given settings; nothing is tracked and nothing cuts an extraction short.
class SettingsOnlyHost : public ImportHost
{
public:
    explicit SettingsOnlyHost(AppConfig settings) : m_settings(std::move(settings)) {}
    AppConfig config() const override { return m_settings; }
    void track(QString, QVariantMap) override {}
    bool extractionCutShort() const override { return false; }

private:
    AppConfig m_settings;
};

// The real lengths without the media player's.
class ProbedLengthOnly : public FfmpegImportLengthReads
{
public:
    using FfmpegImportLengthReads::FfmpegImportLengthReads;
    // An empty answer sends the import on to the inherited probeLength. That read goes through the
    // run's ffprobe wrapper, so it also shows up in the argument log.
    QCoro::Task<std::optional<double>> playerLength(QString) override { co_return std::nullopt; }
};

// Media made with FFmpeg's own sources, into `folder`.
bool makeMedia(const QString &ffmpeg, const QStringList &arguments, const QString &output)
{
    QProcess process;
    // -y overwrites an existing output without a prompt that nobody could answer. The "file:"
    // prefix keeps a path from being read as an option or as another protocol.
    process.start(ffmpeg, QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} + arguments
                              + QStringList{QStringLiteral("file:") + output});
    // The wait gives false after two minutes or if the program never started, so the exit code is
    // read only once there is one.
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

} // namespace

// The intake against the real FFmpeg and FFprobe: files that cannot be used end idle with their message and
// leave nothing in the private temporary folder; any name reaches the programs as one "file:" argument.
class TestAudioImportMedia : public QObject
{
    Q_OBJECT

    QString m_ffmpeg;
    QString m_ffprobe;
    // Holds the shared recordings until the test object is destroyed. Tests copy a file before
    // they cut it, because later tests read the same ones.
    QTemporaryDir m_media;
    QString m_wav;
    QString m_m4a;
    QString m_mp4;

    // Wrappers that write each argument, NUL-terminated, to a log before running the real program.
    QString wrapper(const QString &folder, const QString &name, const QString &program, const QString &log)
    {
        // The script bears the plain program name inside the run's own tools folder, so parallel
        // runs do not overwrite each other's wrappers.
        const QString path = QDir(folder).filePath(name);
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly))
            return {};
        // The arguments -i and a.wav are logged as -i, NUL, a.wav, NUL. NUL is the one byte an
        // argument cannot hold, so a name with a line break stays one piece. The quoted "$@"
        // passes each argument on whole, and exec replaces the shell, so the exit status and any
        // signal belong to the real program.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + log.toUtf8() + "'; done\nexec '"
                     + program.toUtf8() + "' \"$@\"\n");
        // Closing flushes the buffered text, so the script is complete before anything runs it.
        script.close();
        // A newly written file has no execute permission, and without it the runner could not
        // start the wrapper.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // One import with all it is built on. Members are destroyed in reverse order: the import goes
    // first, then the enhance service and the runner below it, and the folders last. Keep that
    // order when adding members.
    struct Run
    {
        QTemporaryDir temporary;
        // Kept apart from `temporary`, because leftInTemporary would otherwise count the scripts
        // and the log as leftovers.
        QTemporaryDir tools;
        QString log;
        std::unique_ptr<FfmpegRunner> runner;
        std::unique_ptr<AudioEnhanceService> enhance;
        // Run keeps its own share of the picker, so a test can still set the path after the import
        // has taken over its dependencies.
        std::shared_ptr<GivenFile> picker = std::make_shared<GivenFile>();
        std::unique_ptr<AppAudioImportNotifier> import;

        // Splits the common log of both programs into single arguments, in the order they were
        // written. The NUL after the last argument leaves one empty string at the end, and bytes
        // that are not UTF-8 become replacement characters. If neither program ran there is no
        // log, and the list is empty.
        QStringList arguments() const
        {
            QFile file(log);
            if (!file.open(QIODevice::ReadOnly))
                return {};
            QStringList all;
            for (const QByteArray &piece : file.readAll().split('\0'))
                all << QString::fromUtf8(piece);
            return all;
        }
        // Gives bare names, not paths. Hidden files count too, so a dot file left behind is
        // noticed, but subfolders are not listed.
        QStringList leftInTemporary() const
        {
            return QDir(temporary.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
        }
    };

    std::unique_ptr<Run> makeRun(const QMap<QString, QString> &config = {})
    {
        auto run = std::make_unique<Run>();
        run->log = run->tools.filePath(QStringLiteral("arguments.log"));
        const QString ffmpeg = wrapper(run->tools.path(), QStringLiteral("ffmpeg"), m_ffmpeg, run->log);
        const QString ffprobe = wrapper(run->tools.path(), QStringLiteral("ffprobe"), m_ffprobe, run->log);
        run->runner = std::make_unique<FfmpegRunner>(FfmpegRunner::Programs{ffmpeg, ffprobe});
        // The lambdas below capture copies of this path and of the settings, so they stay valid
        // after makeRun has returned.
        const QString temporary = run->temporary.path();
        const AppConfig settings = AppConfig::fromMap(config, QJsonObject());
        run->enhance = std::make_unique<AudioEnhanceService>(*run->runner, [settings] { return settings; },
                                                             [temporary] { return temporary; });
        AudioImportDependencies dependencies;
        dependencies.host = std::make_shared<SettingsOnlyHost>(settings);
        dependencies.picker = run->picker;
        // Comes before `lengths` is assigned, so nothing set here can replace the reader that uses
        // FFprobe alone.
        addMediaReads(dependencies, *run->runner, *run->enhance, [temporary] { return temporary; });
        // The length comes from FFprobe alone, so that every file meets it.
        dependencies.lengths = std::make_shared<ProbedLengthOnly>(*run->runner, *run->enhance);
        run->import = std::make_unique<AppAudioImportNotifier>(std::move(dependencies));
        return run;
    }

private slots:
    void initTestCase()
    {
        // findExecutable gives an empty string when the program is not on the PATH. A skip inside
        // initTestCase skips the whole class, so the other tests can rely on both paths and all
        // three recordings.
        m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        m_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        if (m_ffmpeg.isEmpty() || m_ffprobe.isEmpty())
            QSKIP("ffmpeg and ffprobe are needed: scripts/install-deps.sh installs them");
        m_wav = m_media.filePath(QStringLiteral("tone.wav"));
        m_m4a = m_media.filePath(QStringLiteral("tone.m4a"));
        m_mp4 = m_media.filePath(QStringLiteral("clip.mp4"));
        // hostileNames and mediaFrameworkReadsLengths compare the measured length with these 3
        // seconds, so change both places together.
        QVERIFY(makeMedia(m_ffmpeg, {"-f", "lavfi", "-i", "sine=frequency=440:duration=3"}, m_wav));
        QVERIFY(makeMedia(m_ffmpeg, {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "aac"}, m_m4a));
        // The small picture at 10 frames a second gives the file a real video stream at little
        // cost. The mpeg4 and aac encoders are FFmpeg's own, so no extra codec library is needed.
        QVERIFY(makeMedia(m_ffmpeg, {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=3", "-f", "lavfi", "-i",
                                     "sine=frequency=300:duration=3", "-c:v", "mpeg4", "-c:a", "aac", "-shortest"},
                          m_mp4));
    }

    // `kind` selects the bytes that badFiles writes and `name` is what the import sees. The same
    // text fails for its length as notes.m4a but for its type as notes.txt.
    void badFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString noLength = QStringLiteral("Could not detect audio duration — the file may be corrupted");
        QTest::newRow("truncated") << "truncated" << "cut.m4a" << noLength;
        QTest::newRow("zero bytes") << "empty" << "empty.wav" << noLength;
        QTest::newRow("text named m4a") << "text" << "notes.m4a" << noLength;
        QTest::newRow("wrong type") << "text" << "notes.txt" << "Unsupported file type. Try MP3, M4A, WAV, AAC, FLAC, or OGG.";
        // 330 s x 48000 samples x 2 channels x 2 bytes is 63,360,000 bytes, or 60.4 units of 1024
        // x 1024, which the message shows as 60 MB.
        QTest::newRow("huge") << "huge" << "long.wav" << "This file is too large to import (60 MB). The limit is 50 MB.";
        // Expected for the cut video and also for the playlist rows, whatever extension their
        // names carry.
        const QString unreadable =
            QStringLiteral("We couldn’t read the audio in this video. Export it as an audio file first, then import that file.");
        QTest::newRow("truncated video") << "truncatedVideo" << "cut.mp4" << unreadable;
        // Formats that name other files are never read, whatever those files hold.
        QTest::newRow("playlist named mp3") << "playlist" << "song.mp3" << unreadable;
        QTest::newRow("playlist named mp4") << "playlist" << "clip.mp4" << unreadable;
        QTest::newRow("concat script named m4a") << "ffconcat" << "tape.m4a" << unreadable;
    }
    void badFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (kind == QLatin1String("truncated") || kind == QLatin1String("truncatedVideo")) {
            QVERIFY(QFile::copy(kind == QLatin1String("truncated") ? m_m4a : m_mp4, path));
            QFile file(path);
            // FFmpeg normally writes the index of an MP4 or M4A file after the sound data. The
            // first 300 bytes therefore lack it, and neither streams nor length can be read.
            QVERIFY(file.resize(300));
        } else if (kind == QLatin1String("empty")) {
            QFile file(path);
            // Opening for writing is enough to create a file of zero bytes.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("These are meeting notes, not audio.\n");
        } else if (kind == QLatin1String("playlist")) {
            // A playlist naming a real recording elsewhere on the disk, behind a line that is not UTF-8.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The playlist points at a recording that works. If it were followed, the import would
            // find 3 seconds of sound and succeed, and the comparisons below would fail.
            file.write(QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#\xff\xfe\x80\n#EXTINF:3,\n") + QFile::encodeName(m_m4a)
                       + QByteArray("\n#EXT-X-ENDLIST\n"));
        } else if (kind == QLatin1String("ffconcat")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The first line lets FFmpeg recognise a concat script by its content despite the .m4a
            // name. It names the shared WAV, so following it would give a valid length.
            file.write(QByteArray("ffconcat version 1.0\nfile '") + QFile::encodeName(m_wav) + QByteArray("'\n"));
        } else {
            // 330 s of 48 kHz stereo 16-bit: about 60 MB.
            QVERIFY(makeMedia(m_ffmpeg, {"-f", "lavfi", "-i", "anullsrc=r=48000:cl=stereo", "-t", "330"}, path));
        }
        auto run = makeRun();
        run->picker->path = path;

        awaitTask(run->import->pickFile());

        QCOMPARE(run->import->state().step, AudioImportStep::idle);
        QCOMPARE(run->import->state().errorMessage.value_or(QString()), message);
        // An audio file without a length can stay chosen after the error, so the check is that it
        // cannot be transcribed, not that no file is set.
        QVERIFY(!run->import->state().canTranscribe());
        QCOMPARE(run->leftInTemporary(), QStringList());
        // The picked file lies outside the temporary folder and has to survive the refusal.
        QVERIFY(QFile::exists(path));
    }

    // Names that would change a command if they were split at spaces or line breaks, read as
    // options or taken for a protocol. They must import like any other name.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("video");
        QTest::newRow("quotes") << "it's \"quoted\".wav" << false;
        QTest::newRow("spaces") << "  spaced  name .wav" << false;
        QTest::newRow("leading dash") << "-i evil.wav" << false;
        QTest::newRow("newline") << "line\nbreak.wav" << false;
        QTest::newRow("options and a protocol") << "-f lavfi -i sine=x concat:a.wav" << false;
        QTest::newRow("letters outside ASCII") << "Réunion 1+2 ချိန်.wav" << false;
        QTest::newRow("video with a leading dash") << "-y clip.mp4" << true;
        QTest::newRow("video with a newline") << "clip\n-i x.mp4" << true;
    }
    void hostileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, video);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QVERIFY(QFile::copy(video ? m_mp4 : m_wav, path));
        auto run = makeRun();
        run->picker->path = path;

        awaitTask(run->import->pickFile());

        const AudioImportState &state = run->import->state();
        QVERIFY2(state.canTranscribe(), qPrintable(state.errorMessage.value_or(QStringLiteral("not ready"))));
        QCOMPARE(state.fileName, name);
        // A missing length counts as 0, which is 3 away from the expected value and fails the
        // check without reading an empty optional.
        QVERIFY(qAbs(state.durationSeconds.value_or(0) - 3) < 0.5);
        // The absolute path begins with a slash, so "-i evil.wav" arrives as file:/.../-i
        // evil.wav, and the dash is never the first character of an argument.
        const QString argument = QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
        const QStringList arguments = run->arguments();
        // Probed (and, for a video, copied) with the whole name as one argument.
        QVERIFY(arguments.count(argument) >= (video ? 2 : 1));
        // An argument that holds the name must be exactly the expected one, so a bare path or an
        // output named after the source fails here. A name split into pieces already fails the
        // count above.
        for (const QString &one : arguments)
            QVERIFY2(!one.contains(name) || one == argument, qPrintable(one));
        if (video) {
            // The sound of a video is a new file in the run's temporary folder, while an audio
            // file is used where it lies.
            QVERIFY(state.filePath->startsWith(run->temporary.path()));
            QVERIFY(QFile::exists(*state.filePath));
        }
    }

    void nameThatIsNotUnicode()
    {
        // GIVEN a sound file whose name holds bytes that are not UTF-8, as a file system may hand over
        QTemporaryDir folder;
        // Put together as bytes, because 0xff and 0xfe never occur in UTF-8 and would not survive
        // a QString. The guard below is declared after `folder`, so it removes the file while the
        // folder still exists.
        const QByteArray raw = QFile::encodeName(folder.path()) + QByteArray("/take \xff\xfe one.wav");
        // Qt cannot name this file to remove it with its folder.
        const auto removeRaw = qScopeGuard([raw] { std::remove(raw.constData()); });
        {
            QFile source(m_wav);
            QVERIFY(source.open(QIODevice::ReadOnly));
            // The C function takes the raw bytes of the name, whereas QFile would need it as a
            // QString.
            FILE *out = std::fopen(raw.constData(), "wb");
            QVERIFY(out);
            const QByteArray bytes = source.readAll();
            QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out), size_t(bytes.size()));
            std::fclose(out);
        }
        auto run = makeRun();
        // Decoding may lose the odd bytes, so the import may get a name that matches no file. Both
        // endings are therefore accepted below.
        run->picker->path = QFile::decodeName(raw);

        awaitTask(run->import->pickFile());

        // THEN it is either read through one whole argument or refused with a message; never half a name
        const AudioImportState &state = run->import->state();
        QCOMPARE(state.step, AudioImportStep::idle);
        const QString argument = QStringLiteral("file:") + QFileInfo(run->picker->path).absoluteFilePath();
        const QStringList arguments = run->arguments();
        if (state.canTranscribe()) {
            QVERIFY(arguments.contains(argument));
        } else {
            QVERIFY(state.errorMessage && !state.errorMessage->isEmpty());
            // After a refusal no program may have seen the name, whole or in part. Its readable
            // tail would give that away.
            for (const QString &one : arguments)
                QVERIFY2(!one.contains(QStringLiteral("one.wav")), qPrintable(one));
        }
        QCOMPARE(run->leftInTemporary(), QStringList());
    }

    void mediaFrameworkReadsLengths_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<bool>("known");
        QTest::newRow("a WAV") << "wav" << 15000 << true;
        QTest::newRow("text named m4a") << "text" << 15000 << false;
        QTest::newRow("out of time") << "wav" << 0 << false;
    }
    // Tests the media framework's own read, which ProbedLengthOnly keeps out of the import tests.
    void mediaFrameworkReadsLengths()
    {
        QFETCH(QString, kind);
        QFETCH(int, limitMs);
        QFETCH(bool, known);
        if (!missingMediaElements().isEmpty())
            QSKIP(qPrintable(QStringLiteral("the media framework lacks ") + missingMediaElements().join(QStringLiteral(", "))
                             + QStringLiteral(": the import reads lengths with FFprobe alone here")));
        QTemporaryDir folder;
        QString path = m_wav;
        if (kind == QLatin1String("text")) {
            path = folder.filePath(QStringLiteral("notes.m4a"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not audio");
        }
        // The two rows without a length must answer within 14 s. That is one second below the 15 s
        // limit of the text row, so an answer that came only from the time limit would fail.
        QElapsedTimer timer;
        timer.start();
        const std::optional<double> length = awaitTask(mediaPlayerLength(path, std::chrono::milliseconds(limitMs)));
        QCOMPARE(length.has_value(), known);
        if (known)
            QVERIFY(qAbs(*length - 3) < 0.2);
        else
            // An unreadable file is answered when the framework gives up, not at the time limit.
            QVERIFY2(timer.elapsed() < 14000, qPrintable(QString::number(timer.elapsed())));
    }

    void videoAudioIsCopiedOut()
    {
        auto run = makeRun();
        run->picker->path = m_mp4;
        QList<double> progress;
        connect(run->import.get(), &AudioImportNotifier::stateChanged, this, [&] {
            if (run->import->state().extractProgress)
                progress << *run->import->state().extractProgress;
        });

        awaitTask(run->import->pickFile());

        const AudioImportState &state = run->import->state();
        QVERIFY(state.canTranscribe());
        QCOMPARE(state.sourceFileName, QStringLiteral("clip.mp4"));
        // Without a source size the right side is 0 and the check fails, so this also proves that
        // the size of the video was kept.
        QVERIFY(state.fileSizeBytes.value_or(0) < state.sourceBytes.value_or(0));
        // Exactly one file may be there, the copied sound that the import keeps for the
        // transcription. Any scratch file would show up beside it.
        QCOMPARE(run->leftInTemporary(), QStringList{QFileInfo(*state.filePath).fileName()});
        // The user's own video stays where it was.
        QVERIFY(QFile::exists(m_mp4));

        // Clearing also deletes the copied sound, which nothing would refer to afterwards.
        run->import->clearFile();
        QCOMPARE(run->leftInTemporary(), QStringList());
    }
};

// The class with Q_OBJECT lives in this .cpp file, so its generated code has to be included below,
// after the class definition.
QTEST_MAIN(TestAudioImportMedia)
#include "tst_audio_import_media.moc"
