/*
 * Checks the steps, messages and side effects of the import without FFmpeg, a file dialog or
 * system services. A test sets fields of a Fixture, builds the import over its dependencies(),
 * awaits a pick and compares the state with what the fakes wrote back. All fakes but the picker
 * work on the fixture through a reference, so it is declared before the import and has to outlive
 * it. A held extraction waits for the fixture's `release` signal, which lets a test clear or reset
 * the import in the middle of a run.
 */
#include "await_task.h"
#include "core/services/app_config.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/within_time.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A qint64 rather than an int, because QTest checks the type of the values in a data row, and 60 *
// MiB goes into a qint64 column.
constexpr qint64 MiB = 1024 * 1024;

// An empty `answer` means that the user chose nothing. The kinds asked for are recorded in order,
// which is how repickUsesTheLastPicker follows the calls.
class FakePicker : public FilePicker
{
public:
    std::optional<PickedFile> answer;
    bool fails = false;
    QList<PickKind> asked;

    QCoro::Task<std::optional<PickedFile>> pick(PickKind kind) override
    {
        asked << kind;
        // The function is a coroutine, so the exception is kept in the task and comes out where
        // the import awaits it, not at the call.
        if (fails)
            throw std::runtime_error("no dialog");
        co_return answer;
    }
};

// The import with its state writable, to put it in a step that only a run reaches.
class TestImport : public AppAudioImportNotifier
{
public:
    using AppAudioImportNotifier::AppAudioImportNotifier;
    using AudioImportNotifier::setState;
};

// Describes a container of 60 seconds with the wanted streams. The sound keeps index 1 even when
// it is alone, and probeWith(false, true) is the case that the import takes as plain audio.
VideoProbe probeWith(bool picture, bool audio)
{
    VideoProbe probe;
    if (picture) {
        ProbedStream video;
        video.index = 0;
        video.codecType = QStringLiteral("video");
        video.codecName = QStringLiteral("h264");
        probe.streams << video;
    }
    if (audio) {
        ProbedStream sound;
        sound.index = 1;
        sound.codecType = QStringLiteral("audio");
        sound.codecName = QStringLiteral("aac");
        sound.durationSeconds = 60;
        sound.bitRate = 64000;
        probe.streams << sound;
    }
    probe.durationSeconds = 60;
    return probe;
}

// Everything the import reaches, faked; each field says what a test sets or reads.
struct Fixture
{
    // Holds the files that tests pick and is also the private temporary folder the import is told
    // about. Tests must therefore check by name which files are gone.
    QTemporaryDir temporary;
    QMap<QString, QString> configTexts;
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
    // Empty means that the player gave no length, and the import then asks for probeLength.
    std::optional<double> playerLength;
    std::optional<double> probeLength;
    // Lets a test prove that the probe was not asked once the player had answered.
    int probeLengthCalls = 0;
    // A picture with sound by default, so a test with a .mp4 file needs no setup. Empty means that
    // the probe could not read the file.
    std::optional<VideoProbe> videoProbe = probeWith(true, true);
    // The extraction waits until released; cancelling releases it with cancelled.
    WorkEnded release;
    bool holdExtraction = false;
    bool cancelled = false;
    // Thrown by the fake extraction after it has removed its output. A cancel takes precedence
    // over it.
    std::optional<VideoExtractFailure> extractFails;
    std::optional<qint64> failureAudioBytes;
    // The size that the extraction reports. The file it writes holds only the five bytes of
    // "audio", so a test can tell which of the two the import uses.
    qint64 outputBytes = 2 * MiB;
    double outputSeconds = 60;
    // Stays -1 until extract reaches its normal path. Tests use it both to see that no extraction
    // began and to wait until one has.
    int limitSeen = -1;
    QList<double> progressSent = {0.25, 0.5};
    // Paths the import asked to have removed. The fake only records them, so the files themselves
    // stay.
    QStringList pickerCopiesDeleted;
    // Cancelling leaves a held extraction waiting when false.
    bool cancelReleases = true;
    // The extraction writes this output at once and answers it, whatever the plan.
    std::optional<QString> fixedOutput;
    bool cutShort = false;
    // The values set, in order: one true followed by one false is a lock taken and released once.
    QList<bool> wakeLock;
    bool wakeLockThrows = false;
    QList<QPair<QString, QVariantMap>> events;

    // Lies in the temporary folder, where the import deletes its outputs. An output elsewhere is
    // left alone, as onlyOwnOutputsAreDeleted checks.
    QString outputPath() const { return temporary.filePath(QStringLiteral("import-video-1.m4a")); }

    // Every dependency of the import over this fixture; defined below the fakes.
    AudioImportDependencies dependencies();

    // The content is only the letter x, which is enough because the length and stream reads are
    // faked. Size and name are what count.
    QString makeFile(const QString &name, qint64 bytes = 1000)
    {
        const QString path = temporary.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(bytes, 'x'));
        return path;
    }

    // Leaves the reported size empty, so the import reads it from the disk and `bytes` is the size
    // that ends up in the state.
    QString pickedFile(const QString &name, qint64 bytes = 1000)
    {
        const QString path = makeFile(name, bytes);
        picker->answer = PickedFile{path, std::nullopt};
        return path;
    }

    QString lastEvent() const { return events.isEmpty() ? QString() : events.constLast().first; }
};

class FakeHost : public ImportHost
{
public:
    explicit FakeHost(Fixture &f) : m_f(f) {}
    // Parsed anew at each call, so settings inserted after the import was built still take effect.
    AppConfig config() const override { return AppConfig::fromMap(m_f.configTexts, QJsonObject()); }
    void track(QString event, QVariantMap params) override { m_f.events << qMakePair(event, params); }
    bool extractionCutShort() const override { return m_f.cutShort; }

private:
    Fixture &m_f;
};

class FakeWakeLock : public ImportWakeLock
{
public:
    explicit FakeWakeLock(Fixture &f) : m_f(f) {}
    void set(bool on) override
    {
        // Throws before recording, so a failed call leaves no trace in the list.
        if (m_f.wakeLockThrows)
            throw std::runtime_error("no bus");
        m_f.wakeLock << on;
    }

private:
    Fixture &m_f;
};

class FakeLengths : public ImportLengthReads
{
public:
    explicit FakeLengths(Fixture &f) : m_f(f) {}
    QCoro::Task<std::optional<double>> playerLength(QString) override { co_return m_f.playerLength; }
    QCoro::Task<std::optional<double>> probeLength(QString) override
    {
        ++m_f.probeLengthCalls;
        co_return m_f.probeLength;
    }

private:
    Fixture &m_f;
};

class FakeVideoAudio : public ImportVideoAudio
{
public:
    explicit FakeVideoAudio(Fixture &f) : m_f(f) {}
    QCoro::Task<std::optional<VideoProbe>> probe(VideoSource) override { co_return m_f.videoProbe; }
    // Plays a whole extraction: it writes a small output, sends the progress, waits if held, and
    // then either removes the output and throws or answers with it. The file is real, so tests can
    // check on disk who deletes it and when.
    QCoro::Task<VideoExtractResult> extract(VideoSource, VideoExtractPlan plan, int limit,
                                            VideoAudioExtractor::Progress progress) override
    {
        Fixture &f = m_f;
        // This branch skips the limit, the progress and the wait, so limitSeen stays -1 here.
        if (f.fixedOutput) {
            QFile out(*f.fixedOutput);
            out.open(QIODevice::WriteOnly);
            out.write("x");
            co_return VideoExtractResult{*f.fixedOutput, plan.mimeType, 60, 1, 1};
        }
        // Nothing between here and the wait below suspends. Once a test sees the number, a held
        // extraction is already waiting and cannot miss the signal.
        f.limitSeen = limit;
        QFile out(f.outputPath());
        out.open(QIODevice::WriteOnly);
        out.write("audio");
        out.close();
        for (double fraction : f.progressSent)
            progress(fraction);
        if (f.holdExtraction) {
            // Only a signal sent from now on is noticed, which is why tests wait for limitSeen
            // before they clear, reset or release.
            auto waiting = nextEmission(&f.release, &WorkEnded::ended);
            co_await waiting;
        }
        // Read after the wait, because cancel() sets the flag while the extraction is held. If the
        // flag is not set, extractFails must have a value, so reading it below is valid.
        if (f.cancelled || f.extractFails) {
            // A failed extraction leaves no output behind, so the file has to go before the
            // exception is thrown.
            QFile::remove(f.outputPath());
            throw VideoExtractException(f.cancelled ? VideoExtractFailure::cancelled : *f.extractFails, std::nullopt,
                                        f.failureAudioBytes);
        }
        co_return VideoExtractResult{f.outputPath(), plan.mimeType, f.outputSeconds, f.outputBytes, 1234};
    }
    void cancel() override
    {
        // Returning here gives an extraction that ignores the cancel and later ends with a normal
        // result, as lateResultIsDeleted needs.
        if (!m_f.cancelReleases)
            return;
        // The flag has to be set before the signal. The emission may resume extract at once, which
        // would otherwise see no cancel and answer with a result.
        m_f.cancelled = true;
        emit m_f.release.ended();
    }

private:
    Fixture &m_f;
};

class FakeTemporaryFiles : public ImportTemporaryFiles
{
public:
    explicit FakeTemporaryFiles(Fixture &f) : m_f(f) {}
    QString folder() const override { return m_f.temporary.path(); }
    void sweepOldOutputs() override {}
    void deletePickerCopies(QString path) override { m_f.pickerCopiesDeleted << path; }

private:
    Fixture &m_f;
};

// The picker is shared rather than newly made, so a test can change its answer after the import
// was built, as lengthAndSize does.
AudioImportDependencies Fixture::dependencies()
{
    AudioImportDependencies d;
    d.host = std::make_shared<FakeHost>(*this);
    d.wakeLock = std::make_shared<FakeWakeLock>(*this);
    d.picker = picker;
    d.lengths = std::make_shared<FakeLengths>(*this);
    d.video = std::make_shared<FakeVideoAudio>(*this);
    d.files = std::make_shared<FakeTemporaryFiles>(*this);
    return d;
}

} // namespace

class TestAudioImportNotifier : public QObject
{
    Q_OBJECT

private slots:
    void pickedAudioIsReady()
    {
        Fixture f;
        f.playerLength = 12.5;
        // The extension is in capitals: the type must still come out as audio/mpeg, while the name
        // shown keeps its case.
        const QString path = f.pickedFile(QStringLiteral("Talk.MP3"), 4321);
        TestImport import(f.dependencies());
        QList<AudioImportStep> steps;
        // The steps in between are over by the time pickFile ends, so they can only be seen
        // through the signal.
        connect(&import, &AudioImportNotifier::stateChanged, this, [&] { steps << import.state().step; });

        awaitTask(import.pickFile());

        const AudioImportState &s = import.state();
        QCOMPARE(s.step, AudioImportStep::idle);
        QCOMPARE(s.filePath, QFileInfo(path).absoluteFilePath());
        QCOMPARE(s.fileName, QStringLiteral("Talk.MP3"));
        QCOMPARE(s.mimeType, QStringLiteral("audio/mpeg"));
        QCOMPARE(s.fileSizeBytes, qint64(4321));
        QCOMPARE(s.durationSeconds, 12.5);
        QCOMPARE(s.statusMessage, QString());
        QVERIFY(s.canTranscribe());
        QCOMPARE(steps.first(), AudioImportStep::picking);
        QVERIFY(steps.contains(AudioImportStep::validating));
        // The 12.5 seconds from the player settle the length, so there is no second read.
        QCOMPARE(f.probeLengthCalls, 0);
    }

    void pickEndings_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("chooses");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing chosen") << false << false << QString();
        QTest::newRow("picker fails") << true << false << QStringLiteral("Failed to select file");
    }
    void pickEndings()
    {
        QFETCH(bool, fails);
        QFETCH(QString, error);
        Fixture f;
        f.picker->fails = fails;
        TestImport import(f.dependencies());
        import.setState(AudioImportState{}.copyWith({.errorMessage = QStringLiteral("old"), .canRepick = true}));

        awaitTask(import.pickFile());

        QCOMPARE(import.state().step, AudioImportStep::idle);
        // When nothing was chosen the old message must be gone too, so an empty text is expected
        // and not "old".
        QCOMPARE(import.state().errorMessage.value_or(QString()), error);
        QVERIFY(!import.state().canRepick);
    }

    // A reported size of 0 counts as unknown, and the 777 bytes on disk are used. A reported 5
    // wins over the disk even though the two differ.
    void pickerSizeFallsBackToDisk_data()
    {
        QTest::addColumn<std::optional<qint64>>("reported");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("none") << std::optional<qint64>() << qint64(777);
        QTest::newRow("zero") << std::optional<qint64>(0) << qint64(777);
        QTest::newRow("known") << std::optional<qint64>(5) << qint64(5);
    }
    void pickerSizeFallsBackToDisk()
    {
        QFETCH(std::optional<qint64>, reported);
        QFETCH(qint64, expected);
        Fixture f;
        f.playerLength = 3;
        f.pickedFile(QStringLiteral("a.wav"), 777);
        // Has to follow pickedFile, which sets the whole answer anew with an empty size.
        f.picker->answer->size = reported;
        TestImport import(f.dependencies());
        awaitTask(import.pickFile());
        QCOMPARE(import.state().fileSizeBytes, expected);
    }

    void lengthAndSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<double>>("player");
        QTest::addColumn<std::optional<double>>("probe");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("error");
        // A refused type or size drops the file, while a missing length keeps it chosen but not
        // ready.
        QTest::addColumn<bool>("keepsFile");
        QTest::addColumn<std::optional<double>>("duration");

        const QString noLength = QStringLiteral("Could not detect audio duration — the file may be corrupted");
        QTest::newRow("player times out, probe answers")
            << "a.wav" << std::optional<double>() << std::optional<double>(42.0) << qint64(1000) << QString() << true
            << std::optional<double>(42.0);
        QTest::newRow("neither answers") << "a.wav" << std::optional<double>() << std::optional<double>() << qint64(1000)
                                         << noLength << true << std::optional<double>();
        // Zero is treated as no length, not as a very short recording: the duration in the state
        // stays empty.
        QTest::newRow("zero seconds") << "a.wav" << std::optional<double>(0.0) << std::optional<double>(0.0)
                                      << qint64(1000) << noLength << true << std::optional<double>();
        // The player does give a length here, so only the size can be the reason. 60 * MiB divided
        // by 1024 x 1024 shows as 60 MB.
        QTest::newRow("too large") << "a.wav" << std::optional<double>(600.0) << std::optional<double>() << 60 * MiB
                                   << "This file is too large to import (60 MB). The limit is 50 MB." << false
                                   << std::optional<double>();
        QTest::newRow("unsupported") << "clip.mkv" << std::optional<double>(5.0) << std::optional<double>()
                                     << qint64(1000) << "Unsupported file type. Try MP3, M4A, WAV, AAC, FLAC, or OGG."
                                     << false << std::optional<double>();
    }
    void lengthAndSize()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<double>, player);
        QFETCH(std::optional<double>, probe);
        QFETCH(qint64, bytes);
        QFETCH(QString, error);
        QFETCH(bool, keepsFile);
        QFETCH(std::optional<double>, duration);
        Fixture f;
        f.playerLength = player;
        f.probeLength = probe;
        // Only ten bytes are written and `bytes` is merely reported, so the 60 MB row needs no
        // such file on disk.
        const QString path = f.makeFile(name, 10);
        TestImport import(f.dependencies());

        f.picker->answer = PickedFile{path, bytes};
        awaitTask(import.pickFile());

        QCOMPARE(import.state().step, AudioImportStep::idle);
        QCOMPARE(import.state().errorMessage.value_or(QString()), error);
        QCOMPARE(import.state().hasFile(), keepsFile);
        QCOMPARE(import.state().durationSeconds, duration);
        // In these rows a pick is ready exactly when it has no message, including the case that
        // keeps its file without a length.
        QCOMPARE(import.state().canTranscribe(), error.isEmpty());
    }

    // `taken` says whether the shared file replaced what was there. During an upload or processing
    // it is ignored without a message, whereas a missing file gets one.
    void sharedFiles_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("taken");
        QTest::newRow("idle") << int(AudioImportStep::idle) << true << QString() << true;
        QTest::newRow("after an error") << int(AudioImportStep::error) << true << QString() << true;
        QTest::newRow("while uploading") << int(AudioImportStep::uploading) << true << QString() << false;
        QTest::newRow("while processing") << int(AudioImportStep::processing) << true << QString() << false;
        QTest::newRow("missing file") << int(AudioImportStep::idle) << false << "Could not open the shared file" << false;
    }
    void sharedFiles()
    {
        QFETCH(int, step);
        QFETCH(bool, exists);
        QFETCH(QString, error);
        QFETCH(bool, taken);
        Fixture f;
        f.playerLength = 9;
        const QString path = exists ? f.makeFile(QStringLiteral("shared.m4a")) : f.temporary.filePath("gone.m4a");
        TestImport import(f.dependencies());
        import.setState(AudioImportState{}.copyWith({.step = AudioImportStep(step)}));

        awaitTask(import.loadFromSharedFile(path));

        QCOMPARE(import.state().errorMessage.value_or(QString()), error);
        QCOMPARE(import.state().fileName == QStringLiteral("shared.m4a"), taken);
        // An ignored file must leave the running step untouched. The row with the missing file is
        // left out, because it ends with a message of its own.
        if (!taken && error.isEmpty())
            QCOMPARE(import.state().step, AudioImportStep(step));
    }

    void videoIsExtracted()
    {
        Fixture f;
        const QString video = f.pickedFile(QStringLiteral("clip.mp4"), 20 * MiB);
        TestImport import(f.dependencies());
        QList<std::optional<double>> progress;
        // Only the states of the extracting step are kept, so the list starts with the first state
        // of that step.
        connect(&import, &AudioImportNotifier::stateChanged, this, [&] {
            if (import.state().step == AudioImportStep::extracting)
                progress << import.state().extractProgress;
        });

        awaitTask(import.pickFile());

        const AudioImportState &s = import.state();
        QCOMPARE(s.step, AudioImportStep::idle);
        QCOMPARE(s.filePath, f.outputPath());
        // The name shown stays that of the video, although filePath now points to the extracted
        // .m4a file.
        QCOMPARE(s.fileName, QStringLiteral("clip.mp4"));
        QCOMPARE(s.sourceFileName, QStringLiteral("clip.mp4"));
        QCOMPARE(s.sourceBytes, 20 * MiB);
        // The size reported by the extraction, neither that of the video nor the five bytes that
        // the fake wrote.
        QCOMPARE(s.fileSizeBytes, 2 * MiB);
        QCOMPARE(s.durationSeconds, 60.0);
        QVERIFY(!s.extractProgress);
        QVERIFY(s.canTranscribe());
        // The step begins without a fraction, before the extractor has sent any progress.
        QCOMPARE(progress.first(), std::optional<double>());
        QVERIFY(progress.contains(std::optional<double>(0.5)));
        // The lock is taken once for the extraction and released once, with no repeated calls.
        QCOMPARE(f.wakeLock, (QList<bool>{true, false}));
        QVERIFY(!import.holdsWakeLock());
        QCOMPARE(f.lastEvent(), QStringLiteral("video_import_extract_succeeded"));
        QCOMPARE(f.events.constLast().second.value("audio_mb").toLongLong(), 2);
        // Asked for once, with the absolute path of the video, after its sound was extracted. A
        // file that is used directly as audio must not be handed over, see
        // soundOnlyContainerIsTakenAsAudio.
        QCOMPARE(f.pickerCopiesDeleted, QStringList{QFileInfo(video).absoluteFilePath()});
    }

    void videoAudioLimit_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<int>("limit");
        // Both rows ask for 200. Without shrinking the extraction gets 80, and with it 2048. With
        // no settings at all the limit is 50, which the tests that hold an extraction wait for.
        QTest::newRow("shrinking off: the ceiling") << QStringList{"audio_import_max_mb=200"} << 80;
        QTest::newRow("shrinking on: 2048") << QStringList{"audio_import_max_mb=200", "import_shrink_enabled=true"}
                                            << 2048;
    }
    void videoAudioLimit()
    {
        QFETCH(QStringList, record);
        QFETCH(int, limit);
        Fixture f;
        // "audio_import_max_mb=200" becomes the key audio_import_max_mb and the value 200. The
        // second call takes all that follows the first equals sign.
        for (const QString &pair : record)
            f.configTexts.insert(pair.section('=', 0, 0), pair.section('=', 1));
        f.pickedFile(QStringLiteral("clip.mp4"));
        TestImport import(f.dependencies());
        awaitTask(import.pickFile());
        QCOMPARE(f.limitSeen, limit);
    }

    void videoFailures_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("hint");
        QTest::newRow("unreadable") << int(VideoExtractFailure::containerUnreadable) << false
                                    << "container_unreadable" << true;
        // Being cut short changes the reason only for the unreadable container. The next row is
        // cut short too and still reports no_space.
        QTest::newRow("unreadable after quitting") << int(VideoExtractFailure::containerUnreadable) << true
                                                   << "interrupted" << false;
        QTest::newRow("no space") << int(VideoExtractFailure::noSpace) << true << "no_space" << false;
        QTest::newRow("verify") << int(VideoExtractFailure::verifyFailed) << false << "verify_failed" << true;
        QTest::newRow("too large") << int(VideoExtractFailure::audioTooLarge) << false << "audio_too_large" << false;
    }
    void videoFailures()
    {
        QFETCH(int, failure);
        QFETCH(bool, cutShort);
        QFETCH(QString, reason);
        QFETCH(bool, hint);
        Fixture f;
        f.extractFails = VideoExtractFailure(failure);
        f.cutShort = cutShort;
        f.pickedFile(QStringLiteral("clip.mov"));
        f.configTexts.insert("video_import_enabled", "true");
        TestImport import(f.dependencies());

        awaitTask(import.pickFile());

        const AudioImportState &s = import.state();
        QCOMPARE(s.step, AudioImportStep::idle);
        QVERIFY(s.errorMessage && !s.errorMessage->isEmpty());
        // Only failures with some further advice carry a hint, so its absence is checked as well
        // as its presence.
        QCOMPARE(s.errorHint.has_value(), hint);
        QVERIFY(s.canRepick);
        QVERIFY(!s.hasFile());
        QVERIFY(!s.sourceBytes);
        QCOMPARE(f.lastEvent(), QStringLiteral("video_import_extract_failed"));
        QCOMPARE(f.events.constLast().second.value("reason").toString(), reason);
        // The lock must be let go on the failing path too, not only after a success.
        QCOMPARE(f.wakeLock.constLast(), false);
        QVERIFY(!QFile::exists(f.outputPath()));
    }

    void sourceTooLargeFailsAtOnce()
    {
        Fixture f;
        const QString path = f.makeFile(QStringLiteral("big.mp4"));
        // The 5 GB exist only in the reported size, and the file on disk holds 1000 bytes. The
        // 64-bit factor keeps the product from overflowing.
        f.picker->answer = PickedFile{path, 5LL * 1024 * MiB};
        // With no probe answer the import could also complain about an unreadable file, so the
        // message below shows that the size decides.
        f.videoProbe.reset();
        TestImport import(f.dependencies());

        awaitTask(import.pickFile());

        QVERIFY(import.state().errorMessage->contains(QStringLiteral("over 4 GB")));
        QVERIFY(import.state().errorHint);
        // No limit was seen and no lock was taken, so the refusal came before any extraction work.
        QCOMPARE(f.limitSeen, -1);
        QVERIFY(f.wakeLock.isEmpty());
    }

    void soundOnlyContainerIsTakenAsAudio()
    {
        Fixture f;
        // The .webm name first leads to the video path. A probe that finds no picture sends the
        // file back to be taken as audio.
        f.videoProbe = probeWith(false, true);
        f.playerLength = 30;
        const QString path = f.pickedFile(QStringLiteral("voice.webm"));
        TestImport import(f.dependencies());
        QList<AudioImportStep> steps;
        connect(&import, &AudioImportNotifier::stateChanged, this, [&] { steps << import.state().step; });

        awaitTask(import.pickFile());

        QCOMPARE(import.state().filePath, QFileInfo(path).absoluteFilePath());
        QCOMPARE(import.state().mimeType, QStringLiteral("audio/webm"));
        QVERIFY(!import.state().sourceBytes);
        QVERIFY(import.state().canTranscribe());
        QVERIFY(f.pickerCopiesDeleted.isEmpty());
        QVERIFY(QFile::exists(path));
        // The search from index 1 skips the first picking. The steps picking, extracting, picking
        // give 2 > 1, and without a second picking the search gives -1 and the check fails.
        QVERIFY(steps.indexOf(AudioImportStep::picking, 1) > steps.indexOf(AudioImportStep::extracting));
    }

    void clearingStopsTheExtraction()
    {
        Fixture f;
        f.holdExtraction = true;
        f.pickedFile(QStringLiteral("clip.mp4"));
        TestImport import(f.dependencies());
        // The task is kept instead of awaited, because it cannot end while the extraction is held
        // and the test has to act in between.
        QCoro::Task<void> picking = import.pickFile();
        QTRY_COMPARE(f.limitSeen, 50);
        QCOMPARE(import.state().step, AudioImportStep::extracting);
        QVERIFY(import.holdsWakeLock());

        import.clearFile();
        // The pick is awaited only after the clear, so its end is covered as well: the cancelled
        // extraction must neither show an error nor bring back any of the old state.
        awaitTask(std::move(picking));

        QCOMPARE(import.state(), AudioImportState{});
        QVERIFY(f.cancelled);
        QVERIFY(!QFile::exists(f.outputPath()));
        QVERIFY(!import.holdsWakeLock());
        // Clearing is not a failure, so no further event follows the start.
        QCOMPARE(f.lastEvent(), QStringLiteral("video_import_extract_started"));
    }

    void lateResultIsDeleted()
    {
        // GIVEN an extraction that finishes on its own after the user reset the import
        Fixture f;
        f.holdExtraction = true;
        f.pickedFile(QStringLiteral("clip.mp4"));
        // The reset then has no effect on the extraction, which goes on waiting and later
        // succeeds.
        f.cancelReleases = false;
        TestImport import(f.dependencies());
        QCoro::Task<void> picking = import.pickFile();
        QTRY_COMPARE(f.limitSeen, 50);
        import.reset();
        // WHEN its result arrives
        emit f.release.ended();
        awaitTask(std::move(picking));
        // THEN the output is removed and the state stays initial
        QCOMPARE(import.state(), AudioImportState{});
        // The fake keeps its file when it succeeds, so only the import can have deleted it.
        QVERIFY(!QFile::exists(f.outputPath()));
    }

    void onlyOwnOutputsAreDeleted_data()
    {
        QTest::addColumn<bool>("inTemporaryFolder");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("in the private temporary folder") << true << true;
        QTest::newRow("same name elsewhere") << false << false;
    }
    // The extraction answers with a path of the test's choice. The import takes it as it is, but
    // on clearing deletes it only inside its own temporary folder, since the file name is the same
    // in both rows.
    void onlyOwnOutputsAreDeleted()
    {
        QFETCH(bool, inTemporaryFolder);
        QFETCH(bool, deleted);
        Fixture f;
        QTemporaryDir elsewhere;
        const QString folder = inTemporaryFolder ? f.temporary.path() : elsewhere.path();
        const QString output = QDir(folder).filePath(QStringLiteral("import-video-9.m4a"));
        f.fixedOutput = output;
        f.pickedFile(QStringLiteral("clip.mp4"));
        TestImport import(f.dependencies());
        awaitTask(import.pickFile());
        QCOMPARE(import.state().filePath, output);

        import.clearFile();

        QCOMPARE(!QFile::exists(output), deleted);
    }

    // No answer is set, so each pick ends with nothing chosen. The kind must be remembered all the
    // same, and the second round shows that the latest one counts.
    void repickUsesTheLastPicker()
    {
        Fixture f;
        TestImport import(f.dependencies());
        awaitTask(import.pickVideoFromPhotos());
        awaitTask(import.repick());
        awaitTask(import.pickFile());
        awaitTask(import.repick());
        QCOMPARE(f.picker->asked, (QList<PickKind>{PickKind::video, PickKind::video, PickKind::anyFile, PickKind::anyFile}));
    }

    void wakeLockFailureKeepsOldValue()
    {
        Fixture f;
        // Both taking and releasing the lock then throw. The extraction has to finish regardless,
        // and holdsWakeLock stays false because the lock was never obtained.
        f.wakeLockThrows = true;
        f.pickedFile(QStringLiteral("clip.mp4"));
        TestImport import(f.dependencies());
        awaitTask(import.pickFile());
        QVERIFY(!import.holdsWakeLock());
        QVERIFY(import.state().canTranscribe());
    }

    void answerWithinGivesUp()
    {
        WorkEnded never;
        // The signal is a parameter rather than a capture, because parameters are copied into the
        // coroutine while a capture lives only as long as the lambda object.
        auto slow = [](WorkEnded *signal) -> QCoro::Task<std::optional<int>> {
            auto waiting = nextEmission(signal, &WorkEnded::ended);
            co_await waiting;
            co_return 7;
        };
        // `never` is not emitted, so only the limit of 20 ms can end the wait, and running out of
        // time gives an empty answer.
        QCOMPARE(awaitTask(answerWithin(slow(&never), std::chrono::milliseconds(20))), std::optional<int>());
        auto quick = []() -> QCoro::Task<std::optional<int>> { co_return 5; };
        QCOMPARE(awaitTask(answerWithin(quick(), std::chrono::milliseconds(20))), std::optional<int>(5));
    }
};

// The fakes need an event loop but no windows, so a core application is enough and the tests run
// without a display.
QTEST_GUILESS_MAIN(TestAudioImportNotifier)
#include "tst_audio_import_notifier.moc"
