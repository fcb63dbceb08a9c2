// One open trim sheet over a real local audio store, the trim service with FFmpeg, and a fake preview player.
#include "features/audio/trim_sheet/audio_trim_sheet_state.h"
#include "features/audio/trim_sheet/trim_waveform_gestures.h"

#include "audio/fake_audio_player.h"
#include "audio_fixtures.h"
#include "await_task.h"
#include "core/state/request_counter.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/store/standalone_audio_surroundings.h"
#include "domain/audio/trim/audio_trim_service.h"
#include "domain/audio/waveform/waveform_cache.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// The store names its files after this id, so the save in init(), the path helpers and the lookups
// in entry() must all use the same one.
const QString kNoteId = QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-a0b1c2d3e4f5");

} // namespace

// Drives the trim sheet the way its view would and checks what is left behind: the sheet's own
// values, the stored entry, the files on disk and the audio revision. A 10 s recording is made
// once, init() saves it into a new store before a test, and open() builds a sheet over that store.
// Saves and resets are run through awaitTask, so the checks after them see the finished result.
// The preview is driven by hand through m_player, which reports positions and completion when a
// test tells it to.
class TestAudioTrimSheetState : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_media;
    // Read once in initTestCase() and saved again by init(). It also serves as the reference that
    // shows a save left the original file byte for byte as it was.
    QByteArray m_recording;
    FfmpegRunner m_runner;
    // An FFmpeg that fails every run, as a cut that goes wrong would.
    FfmpegRunner m_failingRunner{FfmpegRunner::Programs{QStringLiteral("false"), QStringLiteral("false")}};
    // Built from m_runner, so the runner has to be declared above it: members are initialised in
    // declaration order. The failing pair below follows the same rule.
    AudioTrimService m_trimmer{m_runner};
    AudioTrimService m_failingTrimmer{m_failingRunner};

    // Replaced by init() before a test function runs, so a trim stored by one test can't show up
    // in the next.
    std::unique_ptr<QTemporaryDir> m_documents;
    std::unique_ptr<LocalAudioStore> m_store;
    std::unique_ptr<WaveformCache> m_waveforms;
    std::unique_ptr<RequestCounter> m_revision;
    // Not an owner: the player belongs to the sheet that asked for it. It points at the player
    // made last, so opening a second sheet redirects it, and it turns null once that player is
    // destroyed.
    QPointer<FakeAudioPlayer> m_player;

    // Without arguments this gives an untrimmed sheet over the 10 s recording, cut by the working
    // trimmer. The seconds value changes just the length the sheet is told, not the file, so 65.4
    // gives a 65,400 ms sheet over the same audio. The result uses m_store and m_waveforms, so it
    // has to be gone before cleanup() runs; the tests hold it in a local variable.
    std::unique_ptr<AudioTrimSheetState> open(std::optional<qint64> savedStart = {}, std::optional<qint64> savedEnd = {},
                                              AudioTrimService *trimmer = nullptr, double seconds = 10)
    {
        AudioTrimSheetServices services;
        services.store = [this] { return m_store.get(); };
        services.trimmer = trimmer ? trimmer : &m_trimmer;
        services.waveforms = m_waveforms.get();
        services.audioRevision = m_revision.get();
        services.makePlayer = [this] {
            auto player = std::make_unique<FakeAudioPlayer>();
            // The raw pointer has to be taken before the move below, which leaves the local
            // unique_ptr empty.
            m_player = player.get();
            return std::unique_ptr<AudioPlayer>(std::move(player));
        };
        AudioTrimSheetInputs inputs;
        inputs.noteId = kNoteId;
        inputs.filePath = originalPath();
        inputs.durationSeconds = seconds;
        inputs.savedStartMs = savedStart;
        inputs.savedEndMs = savedEnd;
        return std::make_unique<AudioTrimSheetState>(std::move(services), std::move(inputs));
    }

    // Repeats the store's file naming. saveCutsTheCopyAndStoresTheRange() reads the recording back
    // from this path, so a change of the naming shows up there.
    QString originalPath() const { return m_store->folder() + QLatin1Char('/') + kNoteId + QStringLiteral(".m4a"); }
    QString trimmedPath() const
    {
        return m_store->folder() + QLatin1Char('/') + kNoteId + QStringLiteral(".trimmed.m4a");
    }
    std::optional<LocalAudioEntry> entry() { return awaitTask(m_store->get(kNoteId)); }

    // GIVEN a stored trim of 1,000 … 6,000 ms with its copy on disk.
    void storeEarlierTrim()
    {
        // Calls the trimmer and the store directly instead of saving through a sheet, so
        // m_revision stays at 0 and a test can expect exactly 1 after its own change. The range
        // matches the copy: 6000 − 1000 gives 5 s of audio.
        QVERIFY(awaitTask(m_trimmer.trim(originalPath(), trimmedPath(), 1000, 6000)));
        QVERIFY(awaitTask(m_store->setTrim(kNoteId, 1000, 6000)).has_value());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here, in initTestCase(), skips the whole class, as the fixture recording itself
        // needs FFmpeg.
        if (!audio_fixtures::ffmpegAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        const QString path = m_media.filePath(QStringLiteral("memo.m4a"));
        QVERIFY(audio_fixtures::makeRecording(path, 10));
        m_recording = audio_fixtures::readFile(path);
    }

    void init()
    {
        m_documents = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<LocalAudioStore>(m_documents->path(), std::make_unique<StandaloneAudioSurroundings>());
        // A copy of the path, captured by value below, so the cache's callbacks don't depend on
        // m_documents when they run.
        const QString documents = m_documents->path();
        m_waveforms = std::make_unique<WaveformCache>(
            m_runner, [documents] { return documents; }, [documents] { return documents + QStringLiteral("/tmp"); });
        m_revision = std::make_unique<RequestCounter>();
        // The stored length has to agree with the recording made in initTestCase() and with the
        // default of open(), as tests expect an untouched end handle at 10,000 ms.
        awaitTask(m_store->save(m_recording, kNoteId, 10.0));
    }

    void cleanup()
    {
        // The folder goes last: the cache and the store work on files inside it, and the
        // QTemporaryDir deletes it when destroyed.
        m_waveforms.reset();
        m_store.reset();
        m_documents.reset();
    }

    void opensOnTheStoredRangeOrTheWholeRecording()
    {
        // The total comes from the length passed in, 65.4 × 1000 = 65,400 ms, and not from the
        // file, which is 10 s long.
        auto whole = open({}, {}, nullptr, 65.4);
        QCOMPARE(whole->totalMs(), 65400);
        QCOMPARE(whole->startMs(), 0);
        QCOMPARE(whole->endMs(), 65400);
        QCOMPARE(whole->playheadMs(), 0);
        QVERIFY(!whole->openedWithSavedRange());
        QVERIFY(!whole->dirty());
        // Checked before the second open(), which points m_player at another player.
        QCOMPARE(m_player->filePath, originalPath());

        auto saved = open(2000, 60000, nullptr, 65.4);
        QCOMPARE(saved->startMs(), 2000);
        QCOMPARE(saved->endMs(), 60000);
        // With a saved range the playhead begins at the start handle, not at 0.
        QCOMPARE(saved->playheadMs(), 2000);
        QVERIFY(saved->openedWithSavedRange());
    }

    void saveWithTheWholeRecordingAndNoRangeJustCloses()
    {
        auto sheet = open();
        QSignalSpy closed(sheet.get(), &AudioTrimSheetState::closeRequested);
        awaitTask(sheet->saveAndWait());
        QCOMPARE(closed.size(), 1);
        // Nothing was stored and nothing is to be stored, so the save must not announce a change:
        // the revision stays at 0.
        QCOMPARE(m_revision->value(), 0);
        QVERIFY(!entry()->isTrimmed());
    }

    void saveWithTheWholeRecordingClearsTheStoredRange()
    {
        storeEarlierTrim();
        auto sheet = open(1000, 6000);
        QSignalSpy closed(sheet.get(), &AudioTrimSheetState::closeRequested);
        QSignalSpy invalidated(m_waveforms.get(), &WaveformCache::invalidated);
        // The two drags widen 1000 … 6000 to 0 … 10,000, the full length. The save then means "no
        // trim", so it removes the range and the copy instead of cutting a new copy of everything.
        sheet->dragHandle(true, 0);
        sheet->dragHandle(false, 10000);

        awaitTask(sheet->saveAndWait());

        QCOMPARE(closed.size(), 1);
        QVERIFY(!entry()->isTrimmed());
        QVERIFY(!QFile::exists(trimmedPath()));
        // The waveform cache has to hear of the change as well. The spy was set up before the
        // save, as it records just what is emitted after its creation.
        QCOMPARE(invalidated.size(), 1);
        QCOMPARE(m_revision->value(), 1);
    }

    void saveCutsTheCopyAndStoresTheRange()
    {
        auto sheet = open();
        QSignalSpy closed(sheet.get(), &AudioTrimSheetState::closeRequested);
        sheet->dragHandle(true, 2000);
        sheet->dragHandle(false, 7000);
        // The preview is running when the save begins, so the check below shows that saving stops
        // it.
        sheet->togglePlay();

        awaitTask(sheet->saveAndWait());

        QCOMPARE(closed.size(), 1);
        QVERIFY(!sheet->saving());
        QVERIFY(!m_player->isPlaying());
        QCOMPARE(entry()->trimStartMs, std::optional<qint64>(2000));
        QCOMPARE(entry()->trimEndMs, std::optional<qint64>(7000));
        // The kept part is 7000 − 2000 = 5 s. The tolerance allows for a cut that isn't exact to
        // the millisecond, and a missing copy counts as 0 s, which is 5 s off and fails.
        QVERIFY(qAbs(audio_fixtures::durationOf(trimmedPath()).value_or(0) - 5.0) < 0.1);
        QCOMPARE(m_revision->value(), 1);
        // The original is never touched.
        QCOMPARE(audio_fixtures::readFile(originalPath()), m_recording);
    }

    void saveWhenTheRecordingWentAwayClosesAndStoresNothing()
    {
        auto sheet = open();
        // Makes the range 2000 … 10,000, so the save has something to cut and doesn't take the
        // path of an unchanged sheet. The recording is removed after the sheet has opened.
        sheet->dragHandle(true, 2000);
        awaitTask(m_store->remove(kNoteId));
        QSignalSpy closed(sheet.get(), &AudioTrimSheetState::closeRequested);

        awaitTask(sheet->saveAndWait());

        QCOMPARE(closed.size(), 1);
        // A recording that is gone is not an error to the sheet: it closes without the failure
        // state, and the revision stays at 0.
        QVERIFY(!sheet->saveFailed());
        QVERIFY(!QFile::exists(trimmedPath()));
        QCOMPARE(m_revision->value(), 0);
    }

    void aFailedReTrimKeepsTheEarlierCopyAndRange()
    {
        // GIVEN an earlier trim
        storeEarlierTrim();
        const QByteArray earlier = audio_fixtures::readFile(trimmedPath());
        QVERIFY(!earlier.isEmpty());
        auto sheet = open(1000, 6000, &m_failingTrimmer);
        QSignalSpy closed(sheet.get(), &AudioTrimSheetState::closeRequested);
        // Swallows what is logged while the failing save runs. It is replaced right after the save
        // and before the checks, because a failed QCOMPARE returns from the function and would
        // leave this sink in place.
        setLogSink([](const QString &) {});

        // WHEN a new range is saved and FFmpeg fails
        sheet->dragHandle(true, 3000);
        awaitTask(sheet->saveAndWait());
        setLogSink({});

        // THEN the sheet stays open with the error, and the earlier copy and range are as they were
        QCOMPARE(closed.size(), 0);
        QVERIFY(sheet->saveFailed());
        QVERIFY(!sheet->saving());
        QCOMPARE(audio_fixtures::readFile(trimmedPath()), earlier);
        QCOMPARE(entry()->trimStartMs, std::optional<qint64>(1000));
        QCOMPARE(entry()->trimEndMs, std::optional<qint64>(6000));
        // A failed cut must not leave a temporary file beside the recording.
        QCOMPARE(QDir(m_store->folder()).entryList({QStringLiteral("*.tmp*")}, QDir::Files), QStringList());
        QCOMPARE(m_revision->value(), 0);
        // The handles keep the range that was just tried, so the user can save again without
        // setting it anew.
        QCOMPARE(sheet->startMs(), 3000);
    }

    void restoreOriginalClearsAtOnceAndStillCountsAsAChange()
    {
        storeEarlierTrim();
        auto sheet = open(1000, 6000);
        QSignalSpy closed(sheet.get(), &AudioTrimSheetState::closeRequested);
        QSignalSpy asked(sheet.get(), &AudioTrimSheetState::discardConfirmationRequested);

        // Needs no save: the entry, the copy and the revision have changed by the time this
        // returns, while the sheet stays open with its handles at the full length.
        awaitTask(sheet->resetAndWait(false));

        QVERIFY(!entry()->isTrimmed());
        QVERIFY(!QFile::exists(trimmedPath()));
        QCOMPARE(m_revision->value(), 1);
        QCOMPARE(sheet->startMs(), 0);
        QCOMPARE(sheet->endMs(), 10000);
        QCOMPARE(closed.size(), 0);
        // The handles differ from the range the sheet opened with.
        sheet->requestClose();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(closed.size(), 0);
        // Declining keeps the sheet open, and the same question can then be answered with yes,
        // which closes it.
        sheet->answerDiscard(false);
        QCOMPARE(closed.size(), 0);
        sheet->answerDiscard(true);
        QCOMPARE(closed.size(), 1);
    }

    void cancelClosesAtOnceWhenNothingMoved()
    {
        auto sheet = open();
        QSignalSpy closed(sheet.get(), &AudioTrimSheetState::closeRequested);
        QSignalSpy asked(sheet.get(), &AudioTrimSheetState::discardConfirmationRequested);
        QVERIFY(sheet->closesFreely());
        sheet->requestClose();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(asked.size(), 0);
        // A close request is just a signal, so the sheet still exists here. Moving the end from
        // 10,000 to 9000 makes it changed, and closing would need a question.
        sheet->dragHandle(false, 9000);
        QVERIFY(!sheet->closesFreely());
    }

    void previewPlaysTheKeptRangeAndStopsAtTheEnd()
    {
        auto sheet = open();
        sheet->dragHandle(true, 1000);
        sheet->dragHandle(false, 8000);
        // GIVEN the playhead 200 ms before the end
        sheet->seek(7800);
        QCOMPARE(sheet->playheadMs(), 7800);

        // WHEN play is pressed THEN the preview starts at the start handle
        sheet->togglePlay();
        QVERIFY(m_player->isPlaying());
        QVERIFY(sheet->playing());
        QCOMPARE(m_player->position, 1000ms);
        QCOMPARE(sheet->playheadMs(), 1000);

        // The playhead follows the preview
        m_player->reportPosition(4000ms);
        // Retries while events are processed, so the test doesn't depend on the position arriving
        // within the call above.
        QTRY_COMPARE(sheet->playheadMs(), 4000);

        // AND reaching the end handle pauses and goes back to the start
        m_player->reportPosition(8000ms);
        QVERIFY(!m_player->isPlaying());
        QCOMPARE(m_player->position, 1000ms);
        QCOMPARE(sheet->playheadMs(), 1000);

        // Playing to the end of the file does the same
        sheet->seek(5000);
        sheet->togglePlay();
        QCOMPARE(m_player->position, 5000ms);
        m_player->reportCompleted();
        QCOMPARE(sheet->playheadMs(), 1000);
        QVERIFY(!sheet->playing());
    }

    void handlesMoveThePlayhead()
    {
        auto sheet = open();
        sheet->seek(6000);
        // The end moved before the playhead: the playhead goes to the start.
        sheet->dragHandle(false, 5000);
        QCOMPARE(sheet->playheadMs(), 0);
        sheet->seek(4000);
        // The start handle always takes the playhead and the preview with it.
        sheet->dragHandle(true, 4700);
        QCOMPARE(sheet->startMs(), 4500);
        QCOMPARE(sheet->playheadMs(), 4500);
        QCOMPARE(m_player->position, 4500ms);
        // A seek stays inside the kept range.
        sheet->seek(9000);
        QCOMPARE(sheet->playheadMs(), 5000);
        sheet->seek(100);
        QCOMPARE(sheet->playheadMs(), 4500);
    }

    void aRecordingShorterThanTheMinimumCannotBeTrimmed()
    {
        // 0.4 s is 400 ms, below the 500 ms minimum. No legal position is left for either handle,
        // so both drags are ignored and the sheet stays unchanged.
        auto sheet = open({}, {}, nullptr, 0.4);
        QVERIFY(!sheet->trimmable());
        sheet->dragHandle(true, 100);
        sheet->dragHandle(false, 200);
        QCOMPARE(sheet->startMs(), 0);
        QCOMPARE(sheet->endMs(), 400);
        QVERIFY(!sheet->dirty());
    }

    void gesturesPlaceThePlayheadOrMoveAHandle()
    {
        auto sheet = open();
        TrimWaveformGestures gestures(sheet.get());
        // 300 px stand for 10,000 ms, so 60 px are 2000 ms, 90 px are 3000 ms and 150 px are 5000
        // ms.
        gestures.setWidth(300);
        // A press near the start handle (x 0) leaves the playhead.
        sheet->seek(5000);
        // 20 px from the handle is within its reach of 28 px.
        gestures.press(20);
        QCOMPARE(sheet->playheadMs(), 5000);
        // A press away from the handles places it.
        gestures.press(60);
        QCOMPARE(sheet->playheadMs(), 2000);
        // A drag low beside the start handle moves it.
        gestures.dragStart(10, 80);
        QCOMPARE(gestures.grabbedHandle(), 1);
        gestures.dragUpdate(90);
        QCOMPARE(sheet->startMs(), 3000);
        gestures.dragEnd();
        QCOMPARE(gestures.grabbedHandle(), 0);
        // A drag in the top band scrubs instead.
        gestures.dragStart(90, 10);
        QVERIFY(gestures.scrubbing());
        gestures.dragUpdate(150);
        QCOMPARE(sheet->playheadMs(), 5000);
        QCOMPARE(sheet->startMs(), 3000);
        gestures.dragEnd();
        QVERIFY(!gestures.scrubbing());
        // Without a width nothing maps anywhere.
        gestures.setWidth(0);
        // With no width the press maps to 0 ms, and the seek is held inside the kept range, so the
        // playhead lands on the start handle at 3000.
        gestures.press(150);
        QCOMPARE(sheet->playheadMs(), 3000);
    }
};

// No window is shown, so a core application is enough. It still provides the event loop that
// QTRY_COMPARE relies on.
QTEST_GUILESS_MAIN(TestAudioTrimSheetState)
#include "tst_audio_trim_sheet_state.moc"
