/*
 * Drives MeetingAudio from start through pause, retry and stop, over a scripted sound server,
 * scripted files and a clock kept in a plain variable, so no audio hardware is needed. Blocks
 * enter through the fake server's play, and results are read from the answer of stopForMix and
 * from the size of the CAF file on disk. MeetingWorld holds that setup, and MeetingShell puts a
 * shell on top of it for the tests of retrying and of requests from the app. Every test builds its
 * own world, so no state passes from one to the next.
 */
#include "await_task.h"
#include "host/meeting/caf_files.h"
#include "host/meeting/meeting_audio.h"
#include "host/meeting/meeting_audio_shell_part.h"
#include "host/platform/fake_app_restarter.h"
#include "host/platform/fake_microphone_access.h"
#include "host/platform/fake_settings_pages.h"
#include "host/shell/mac_shell.h"
#include "host/platform/fake_sound_server.h"
#include "host_channels/host_channel_error.h"
#include "preferences/preferences.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace corvella;

namespace {

// Files that fail or dawdle where a test says, over real CAF files.
class ScriptedFiles final : public MeetingAudioFiles
{
public:
    // Appends counted over every file; the one numbered failAppend fails.
    std::atomic<int> appends = 0;
    // Counted from 0, so 1 fails the second append; -1 matches no append.
    int failAppend = -1;
    int appendDelayMs = 0;
    bool refuse = false;

    std::unique_ptr<MeetingAudioFile> create(const QString &path) override
    {
        // Thrown before the CAF file is created, so a refused file leaves nothing on disk.
        if (refuse)
            throw MeetingAudioFileError("no space left on device");
        // The wrapper keeps a reference to this object, which must therefore outlive the files it
        // hands out.
        return std::make_unique<File>(*this, m_caf.create(path));
    }

private:
    class File final : public MeetingAudioFile
    {
    public:
        File(ScriptedFiles &owner, std::unique_ptr<MeetingAudioFile> inner) : m_owner(owner), m_inner(std::move(inner)) { }
        bool append(const float *samples, qsizetype frames) override
        {
            // Read and increment are one atomic step, so two appends cannot get the same number,
            // even from different threads.
            const int number = m_owner.appends++;
            if (m_owner.appendDelayMs > 0)
                QThread::msleep(m_owner.appendDelayMs);
            // The block never reaches the real file, but its number is used up, so the next append
            // goes through again.
            if (number == m_owner.failAppend)
                return false;
            return m_inner->append(samples, frames);
        }
        void close() override { m_inner->close(); }

    private:
        ScriptedFiles &m_owner;
        std::unique_ptr<MeetingAudioFile> m_inner;
    };

    CafFiles m_caf;
};

// A block of one constant value, so its peak is exactly the level given.
QVector<float> meetingBlock(qsizetype frames, float level)
{
    return QVector<float>(frames, level);
}

// The samples after the header of a CAF file the capture wrote.
qsizetype samplesIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The header takes 68 bytes and a sample 4, so a file of 12,868 bytes holds 3200 samples. A
    // file that cannot be opened gives -1, which keeps it apart from an empty capture's 0.
    return (file.size() - 68) / 4;
}

// A capture over a fake sound server and a clock the test moves.
struct MeetingWorld
{
    // Members are destroyed in reverse order: audio goes before the clock, files, server and
    // preferences it was built on, and the folder is removed last. Keep audio at the end.
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("host.ini"))};
    FakeSoundServer server;
    ScriptedFiles files;
    // In milliseconds; tests only add to it, so the start value does not matter to offsets and
    // durations.
    qint64 now = 1000;
    MeetingAudio audio{server, files, preferences, dir.path(), [this] { return now; }};

    QString path(int n = 1) const { return dir.filePath(QStringLiteral("meeting_%1.caf").arg(n)); }
    bool start(const QString &path) { return awaitTask(audio.requestStart(path)); }
    // Every block played so far has been handled.
    void settle() { audio.heardSound(); }
};

// A shell whose meeting-audio part drives the world's capture.
struct MeetingShell
{
    explicit MeetingShell(MeetingWorld &world)
    {
        ShellParts parts;
        auto own = std::make_unique<MeetingAudioShellPart>(world.audio, pages);
        // The plain pointer has to be taken before the move below empties own; the part itself
        // then belongs to the shell's parts.
        part = own.get();
        parts.meetingAudio = std::move(own);
        shell = std::make_unique<MacShell>(ShellServices{world.preferences, microphone, pages, restarter}, std::move(parts));
        // The part is needed to build the shell and the shell to bind the part, so binding has to
        // come last.
        part->bind(*shell);
    }

    // Declared ahead of the shell that is built on them, so they are destroyed after it.
    FakeMicrophoneAccess microphone;
    FakeSettingsPages pages;
    FakeAppRestarter restarter;
    MeetingAudioShellPart *part = nullptr;
    std::unique_ptr<MacShell> shell;
};

} // namespace

// The capture of what the computer plays, over a sound server the test scripts.
class TestMeetingAudio : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of two limits, 32,000 frames (one second at 32 kHz) and a peak of
    // 0.01, and both limits count as heard. The rows of 64,000 frames show that length does not
    // make up for a low level.
    void aCaptureIsHeardFromOneSecondOfLoudBlocks_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<float>("level");
        QTest::addColumn<bool>("heard");
        QTest::newRow("31,999 loud frames") << 31999 << 0.5f << false;
        QTest::newRow("32,000 loud frames") << 32000 << 0.5f << true;
        QTest::newRow("peak 0.0099") << 64000 << 0.0099f << false;
        QTest::newRow("peak 0.01") << 32000 << 0.01f << true;
        QTest::newRow("negative peak") << 32000 << -0.01f << true;
        QTest::newRow("silence") << 64000 << 0.0f << false;
    }

    void aCaptureIsHeardFromOneSecondOfLoudBlocks()
    {
        QFETCH(int, frames);
        QFETCH(float, level);
        QFETCH(bool, heard);
        MeetingWorld world;
        QVERIFY(world.start(world.path()));
        // In blocks of a tenth of a second, the last one shorter.
        for (int left = frames; left > 0; left -= 3200)
            world.server.play(meetingBlock(std::min(left, 3200), level));
        // Asked while the capture still runs: 31,999 frames arrive as nine blocks of 3200 and one
        // of 3199, and fall one frame short.
        QCOMPARE(world.audio.heardSound(), heard);
        const QVariantMap answer = world.audio.stopForMix().toMap();
        QCOMPARE(answer.value("heard"), QVariant(heard));
        QCOMPARE(answer.value("path"), QVariant(world.path()));
        // Quiet blocks are written like loud ones; the level decides the heard flag, not what is
        // in the file.
        QCOMPARE(samplesIn(world.path()), qsizetype(frames));
        // Still answered for the capture just ended.
        QCOMPARE(world.audio.heardSound(), heard);
    }

    void pausedBlocksAreDroppedAndTheFirstPauseCounts()
    {
        MeetingWorld world;
        QVERIFY(world.start(world.path()));
        world.now += 10000;
        world.audio.pause();
        world.now += 5000;
        // A second pause must not move the beginning of the first. If it did, only 5 of the 20 s
        // would count as paused and the recorded time would come out as 15,000.
        world.audio.pause();
        world.server.play(meetingBlock(3200, 0.5f));
        world.now += 5000;
        world.audio.resume();
        // 10 s recorded, then 10 s paused from the first pause on.
        QCOMPARE(world.audio.recordedSoFarMs(), 10000);
        // Resuming when not paused must not take the pause off a second time.
        world.audio.resume();
        QCOMPARE(world.audio.recordedSoFarMs(), 10000);
        QVERIFY(!world.audio.paused());
        world.server.play(meetingBlock(3200, 0.5f));
        world.audio.stopForMix();
        // Of the two blocks played, only the one after the resume is in the file.
        QCOMPARE(samplesIn(world.path()), 3200);
    }

    void aRetriedCaptureSaysHowLateItBegan()
    {
        MeetingWorld world;
        QSignalSpy shown(&world.audio, &MeetingAudio::capturingChanged);
        // GIVEN a start the server refused
        world.server.refuseAt = SoundServerError::Step::server;
        QVERIFY(!world.start(world.path()));
        QCOMPARE(world.audio.pendingPath(), std::optional<QString>(world.path()));
        // Taking the signal out of the list makes the next takeFirst see the one the retry sends.
        QCOMPARE(shown.takeFirst().first(), QVariant(false));
        // WHEN it is retried 42.5 s into the recording, 7 s of pause not counted
        world.now += 20000;
        // A pause is counted even though nothing is being captured: 20,000 + 7000 + 22,500 ms
        // pass, less 7000 paused, which leaves 42,500.
        world.audio.pause();
        world.now += 7000;
        world.audio.resume();
        world.now += 22500;
        world.server.refuseAt.reset();
        awaitTask(world.audio.retry());
        QCOMPARE(shown.takeFirst().first(), QVariant(true));
        QVERIFY(!world.audio.pendingPath());
        // THEN the mix places it there
        QCOMPARE(world.audio.stopForMix().toMap().value("offsetMs"), QVariant(qint64(42500)));
        // A retry that succeeds does not set the preference, unlike the plain start in
        // aNewStartClosesTheOldFileWithoutReportingIt.
        QVERIFY(!world.preferences.getBool("meetingAudioAllowed").value_or(false));
    }

    void aRetryThatFailsAgainKeepsItsPath()
    {
        MeetingWorld world;
        world.server.refuseAt = SoundServerError::Step::monitorSource;
        QVERIFY(!world.start(world.path()));
        // The server still refuses, so this attempt fails at the same step as the first.
        awaitTask(world.audio.retry());
        QCOMPARE(world.audio.pendingPath(), std::optional<QString>(world.path()));
        QVERIFY(!world.audio.capturing());
        // A stop forgets it.
        QCOMPARE(world.audio.stopForMix(), QVariant());
        QVERIFY(!world.audio.pendingPath());
    }

    void aNewStartClosesTheOldFileWithoutReportingIt()
    {
        MeetingWorld world;
        QVERIFY(world.start(world.path(1)));
        world.server.play(meetingBlock(3200, 0.5f));
        QVERIFY(world.start(world.path(2)));
        // The second start has to close the first stream, or both would feed blocks from here on.
        QCOMPARE(world.server.openStreams.load(), 1);
        world.server.play(meetingBlock(1600, 0.5f));
        const QVariantMap answer = world.audio.stopForMix().toMap();
        QCOMPARE(answer.value("path"), QVariant(world.path(2)));
        QCOMPARE(samplesIn(world.path(1)), 3200);
        QCOMPARE(samplesIn(world.path(2)), 1600);
        // A second stop answers null; the capture that was replaced does not turn up here either.
        QCOMPARE(world.audio.stopForMix(), QVariant());
        QVERIFY(world.preferences.getBool("meetingAudioAllowed").value_or(false));
    }

    void aTrialWhileCapturingSucceedsAtOnce()
    {
        MeetingWorld world;
        QVERIFY(world.start(world.path()));
        // From here on a new recording would be refused, so the trial can only succeed by relying
        // on the capture already running.
        world.server.refuseAt = SoundServerError::Step::server;
        QVERIFY(awaitTask(world.audio.probe()));
        QVERIFY(world.audio.capturing());
        // Still the one recording of the start.
        QCOMPARE(world.server.records, 1);
    }

    void aTrialLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("works") << false;
        QTest::newRow("refused") << true;
    }

    void aTrialLeavesNothingBehind()
    {
        QFETCH(bool, refused);
        MeetingWorld world;
        if (refused)
            world.server.refuseAt = SoundServerError::Step::captureStart;
        QCOMPARE(awaitTask(world.audio.probe()), !refused);
        QCOMPARE(world.server.openStreams.load(), 0);
        // A trial must not leave a capture file in the folder, whether it worked or not.
        QCOMPARE(QDir(world.dir.path()).entryList({"*.caf"}, QDir::Files), QStringList());
        // The preference follows the outcome: a working trial sets it, a refused one does not.
        QCOMPARE(world.preferences.getBool("meetingAudioAllowed").value_or(false), !refused);
    }

    // One row for each way a start can fail. A step of -1 means that the server refuses nothing
    // and the file or the rate is at fault instead.
    void aRefusalAtAnyStepLeavesNothingOpen_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("fileRefused");
        QTest::addColumn<int>("rate");
        QTest::newRow("no sound server") << int(SoundServerError::Step::server) << false << 48000;
        QTest::newRow("no default output") << int(SoundServerError::Step::defaultOutput) << false << 48000;
        QTest::newRow("no monitor") << int(SoundServerError::Step::monitorSource) << false << 48000;
        QTest::newRow("no rate") << -1 << false << 0;
        QTest::newRow("no file") << -1 << true << 48000;
        QTest::newRow("capture start") << int(SoundServerError::Step::captureStart) << false << 48000;
    }

    void aRefusalAtAnyStepLeavesNothingOpen()
    {
        QFETCH(int, step);
        QFETCH(bool, fileRefused);
        QFETCH(int, rate);
        MeetingWorld world;
        if (step >= 0)
            world.server.refuseAt = SoundServerError::Step(step);
        world.files.refuse = fileRefused;
        world.server.monitorRate = rate;
        QVERIFY(!world.start(world.path()));
        // Whatever was opened before the failing step has to be closed again by the time the start
        // answers.
        QCOMPARE(world.server.openStreams.load(), 0);
        QVERIFY(!QFile::exists(world.path()));
        QVERIFY(!world.audio.capturing());
        // The path is kept after each of these failures, so a retry can use it. Compare
        // onlyANewCaptureFileOfThePrivateFolderIsTaken, where a path that is not accepted is
        // dropped.
        QCOMPARE(world.audio.pendingPath(), std::optional<QString>(world.path()));
        QCOMPARE(world.audio.stopForMix(), QVariant());
    }

    void aWriteErrorLosesOneBlockOnly()
    {
        MeetingWorld world;
        // The second of four blocks is lost; the other three still add up to 3000 samples, and the
        // capture carries on.
        world.files.failAppend = 1;
        QVERIFY(world.start(world.path()));
        for (int i = 0; i < 4; ++i)
            world.server.play(meetingBlock(1000, 0.5f));
        world.audio.stopForMix();
        QCOMPARE(samplesIn(world.path()), 3000);
    }

    void stopWaitsForTheBlocksHandedOver()
    {
        MeetingWorld world;
        // Two blocks take at least 300 ms to write, so a stop that did not wait would find the
        // file short.
        world.files.appendDelayMs = 150;
        QVERIFY(world.start(world.path()));
        world.server.play(meetingBlock(3200, 0.5f));
        world.server.play(meetingBlock(3200, 0.5f));
        world.audio.stopForMix();
        QCOMPARE(world.files.appends.load(), 2);
        // The append counter rises before the delay, so it is this size that proves both writes
        // were finished.
        QCOMPARE(samplesIn(world.path()), 6400);
    }

    // Names are joined to the folder as text. The rows "existing" and "link" are markers that the
    // test replaces with paths it prepares itself.
    void onlyANewCaptureFileOfThePrivateFolderIsTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("up a folder") << "../meeting_1.caf";
        // Refused although it leads to the very same folder.
        QTest::newRow("through a dot folder") << "./meeting_1.caf";
        QTest::newRow("another folder") << "elsewhere/meeting_1.caf";
        QTest::newRow("another name") << "notes.caf";
        QTest::newRow("no digits") << "meeting_.caf";
        QTest::newRow("another extension") << "meeting_1.wav";
        QTest::newRow("an existing file") << "existing";
        QTest::newRow("a link") << "link";
        QTest::newRow("empty") << "";
    }

    void onlyANewCaptureFileOfThePrivateFolderIsTaken()
    {
        QFETCH(QString, name);
        MeetingWorld world;
        QTemporaryDir outside;
        QString path = name.isEmpty() ? QString() : world.dir.path() + QLatin1Char('/') + name;
        if (name == QLatin1String("existing")) {
            path = world.path(7);
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("keep");
        } else if (name == QLatin1String("link")) {
            path = world.path(8);
            // The target does not exist, and QFile::exists follows links, so it reports false for
            // this path. The link has to be recognised as such, or the capture would be written
            // outside the folder.
            QVERIFY(QFile::link(outside.filePath("target.caf"), path));
        }
        QVERIFY(!world.start(path));
        QVERIFY(!world.audio.pendingPath());
        // The path is turned down before the sound server is asked to record.
        QCOMPARE(world.server.records, 0);
        QVERIFY(!QFile::exists(outside.filePath("target.caf")));
        if (name == QLatin1String("existing")) {
            QFile kept(path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("keep"));
        }
        // A good name in the same folder is accepted, so the refusals above come from the path and
        // not from the setup.
        QVERIFY(MeetingAudio::acceptedPath(world.dir.path(), world.path(12)));
    }

    void theShellRetriesWhileRecordingAfterTheSettingsOpened()
    {
        MeetingWorld world;
        MeetingShell shelled(world);
        MacShell &shell = *shelled.shell;
        MeetingAudioShellPart &part = *shelled.part;
        FakeSettingsPages &pages = shelled.pages;
        // Retrying depends on the recording status, so the shell has to be told of it first.
        awaitTask(shell.handle("state", QVariantMap{{"status", "recording"}, {"signedIn", true}}));
        // GIVEN a recording whose capture could not start: the shell shows it
        world.server.refuseAt = SoundServerError::Step::monitorSource;
        QVERIFY(!world.start(world.path()));
        QTRY_VERIFY(!shell.meetingAudioOn());
        // WHEN the user opens the sound settings from the bar
        shell.openMeetingAudioSettings();
        QCOMPARE(pages.opened, QList<SettingsPage>{SettingsPage::sound});
        QVERIFY(part.retrying());
        // THEN a tick that still fails keeps trying, and once the server answers the capture runs and the
        // retry ends
        world.now += 42500;
        // The retry runs on real time, not on the world's clock; waiting longer than one interval
        // lets at least one attempt fail.
        QTest::qWait(MeetingAudioShellPart::kRetryMs + 300);
        QVERIFY(!world.audio.capturing());
        world.server.refuseAt.reset();
        QTRY_VERIFY_WITH_TIMEOUT(world.audio.capturing(), 5000);
        QTRY_VERIFY(shell.meetingAudioOn());
        QTRY_VERIFY_WITH_TIMEOUT(!part.retrying(), 5000);
        // The clock moved once between the failed start and the retry, so the offset is exactly
        // that step, however long the real waiting took.
        QCOMPARE(world.audio.stopForMix().toMap().value("offsetMs"), QVariant(qint64(42500)));
    }

    void theRetryStopsWhenTheRecordingDoes()
    {
        MeetingWorld world;
        MeetingShell shelled(world);
        MacShell &shell = *shelled.shell;
        MeetingAudioShellPart &part = *shelled.part;
        awaitTask(shell.handle("state", QVariantMap{{"status", "recording"}}));
        // No capture was tried here; opening the settings during a recording is enough to begin
        // retrying.
        shell.openMeetingAudioSettings();
        QVERIFY(part.retrying());
        awaitTask(shell.handle("state", QVariantMap{{"status", "stopping"}}));
        QVERIFY(!part.retrying());
    }

    void theAppsTrialRequestRunsTheTrial()
    {
        MeetingWorld world;
        MeetingShell shelled(world);
        MacShell &shell = *shelled.shell;
        QCOMPARE(awaitTask(shell.handle("requestMeetingAudio", QVariant())), QVariant(true));
        QCOMPARE(world.server.records, 1);
        // The successful trial also shows in the permissions the app asks for.
        QCOMPARE(awaitTask(shell.handle("permissions", QVariant())).toMap().value("meetingAudio"), QVariant(true));
    }

    void theChannelAnswersEachMethod()
    {
        MeetingWorld world;
        QVariantMap start;
        start.insert("path", world.path());
        QCOMPARE(awaitTask(world.audio.handle("start", start)), QVariant(true));
        QCOMPARE(awaitTask(world.audio.handle("pause", QVariant())), QVariant());
        QVERIFY(world.audio.paused());
        QCOMPARE(awaitTask(world.audio.handle("resume", QVariant())), QVariant());
        QCOMPARE(awaitTask(world.audio.handle("heard", QVariant())), QVariant(false));
        QCOMPARE(awaitTask(world.audio.handle("stop", QVariant())).toMap().value("path"), QVariant(world.path()));
        QCOMPARE(awaitTask(world.audio.handle("stop", QVariant())), QVariant());
        // Arguments that are not a map are answered with false, while an unknown method, below,
        // throws.
        QCOMPARE(awaitTask(world.audio.handle("start", QVariant(qlonglong(3)))), QVariant(false));
        QVERIFY_THROWS_EXCEPTION(HostChannelError, awaitTask(world.audio.handle("record", QVariant())));
    }
};

QTEST_GUILESS_MAIN(TestMeetingAudio)
#include "tst_meeting_audio.moc"
