#include "core/l10n/current_app_locale.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/recording_panel_provider.h"
#include "features/recording/panel/unsaved_recording_panel_hook.h"
#include "domain/transcription/recording/unsaved_recording_hook.h"
#include "providers/provider_scope.h"
#include "panel_bench.h"

#include "await_task.h"
#include "deferred_deletes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// A chunk session in its own temporary folder with two parts committed.
std::shared_ptr<ChunkManager> sessionWithTwoParts(const QTemporaryDir &dir)
{
    ChunkSessionEnvironment environment;
    environment.temporaryFolder = [path = dir.path()] { return path; };
    auto session = std::make_shared<ChunkManager>(environment);
    awaitTask(session->startSession());
    awaitTask(session->commitChunk(QByteArray(3000, 'a')));
    awaitTask(session->commitChunk(QByteArray(3000, 'b')));
    return session;
}

// A panel over a chunk session with two parts, joining them after the given number of failed joins.
struct ChunkBench
{
    QTemporaryDir dir;
    PanelBench bench;
    LaidEndToEndJoiner joiner;
    std::shared_ptr<ChunkManager> session = sessionWithTwoParts(dir);
    QString folder = session->sessionFolder();
    std::unique_ptr<RecordingPanelController> panel;

    explicit ChunkBench(int failures)
        : joiner(failures)
    {
        RecordingPanelServices services = bench.services();
        services.joiner = &joiner;
        panel = std::make_unique<RecordingPanelController>(services);
    }
};

} // namespace

// A long recording saved from its chunk files: joined, saved as one voice memo and its folder removed, or held
// for Retry when the join fails.
class TestRecordingPanelChunks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    void joinedChunksAreSavedAndTheFolderRemoved_data()
    {
        QTest::addColumn<QByteArray>("finalBytes");
        QTest::addColumn<int>("savedBytes");

        QTest::newRow("empty last piece") << QByteArray() << 6000;
        QTest::newRow("last piece committed first") << QByteArray(1000, 'c') << 7000;
    }

    void joinedChunksAreSavedAndTheFolderRemoved()
    {
        QFETCH(QByteArray, finalBytes);
        QFETCH(int, savedBytes);

        // GIVEN the current take's chunk session with two parts
        ChunkBench take(0);
        PanelBench &bench = take.bench;
        RecordingPanelController &panel = *take.panel;
        const std::shared_ptr<ChunkManager> session = take.session;
        const QString folder = take.folder;
        bench.chunks.publish(session);

        // WHEN it is saved
        awaitTask(panel.saver().saveChunkedAsVoiceMemo(session, false, 1500.0, finalBytes));

        // THEN every part reaches one voice memo, and the folder is gone once the local copy exists
        QCOMPARE(take.bench.lastLocalCopyBytes, savedBytes);
        QCOMPARE(bench.rows.size(), 1);
        QCOMPARE(bench.routes.size(), 1);
        QVERIFY(!QDir(folder).exists());
        QVERIFY(!bench.chunks.manager());
    }

    void failedJoinHoldsTheSessionForRetry()
    {
        // GIVEN a join that fails once
        ChunkBench take(1);
        PanelBench &bench = take.bench;
        RecordingPanelController &panel = *take.panel;
        const std::shared_ptr<ChunkManager> session = take.session;
        const QString folder = take.folder;

        // WHEN the save runs
        awaitTask(panel.saver().saveChunkedAsVoiceMemo(session, true, 1500.0));

        // THEN the session is held, its folder kept, and the panel says it is not saved yet
        QCOMPARE(panel.saver().heldChunkSession(), session.get());
        QVERIFY(panel.saver().errorHoldsAudio());
        QCOMPARE(panel.errorTitleText(), u"Not saved yet"_qs);
        QCOMPARE(bench.transcription.state().errorMessage.value_or(QString()), u"Couldn't save your recording. Please try again."_qs);
        QVERIFY(QDir(folder).exists());
        QVERIFY(bench.rows.isEmpty());

        // AND Retry joins again, saves a quiet memo and removes the folder
        awaitTask(panel.saver().retry());
        QVERIFY(!panel.saver().heldChunkSession());
        QCOMPARE(bench.rows.size(), 1);
        QVERIFY(bench.routes.first().endsWith(u"&lowVolume=1"_qs));
        QVERIFY(!QDir(folder).exists());
    }

    void dismissingAHeldSessionAsksAndDeletesItsFolder_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("discard confirmed") << true;
        QTest::newRow("kept") << false;
    }

    void dismissingAHeldSessionAsksAndDeletesItsFolder()
    {
        QFETCH(bool, confirmed);

        ChunkBench take(1);
        PanelBench &bench = take.bench;
        bench.confirmAnswer = confirmed;
        RecordingPanelController &panel = *take.panel;
        const std::shared_ptr<ChunkManager> session = take.session;
        const QString folder = take.folder;
        awaitTask(panel.saver().saveChunkedAsVoiceMemo(session, false, 1500.0));

        QCOMPARE(awaitTask(panel.saver().dismissFromError()), confirmed);
        QCOMPARE(bench.confirmTitles, QStringList{u"Discard Recording?"_qs});
        QCOMPARE(QDir(folder).exists(), !confirmed);
        QCOMPARE(panel.saver().heldChunkSession() != nullptr, !confirmed);
    }

    void takeLeftOnDiskIsHeldAndRetrySavesIt()
    {
        // GIVEN a take with two parts left by an earlier run, offered at start-up
        ChunkBench take(0);
        PanelBench &bench = take.bench;
        RecordingPanelController &panel = *take.panel;
        const std::shared_ptr<ChunkManager> session = take.session;
        const QString folder = take.folder;
        UnsavedRecordingPanelHook hook(&panel);

        // WHEN the hook offers it
        QVERIFY(hook.offer(session));

        // THEN the panel holds it and says so; a second take is left on disk for a later start
        QCOMPARE(panel.saver().heldChunkSession(), session.get());
        QCOMPARE(panel.errorTitleText(), u"Not saved yet"_qs);
        QCOMPARE(bench.transcription.state().errorMessage.value_or(QString()),
                 u"A recording from your last session hasn't been saved yet."_qs);
        QTemporaryDir otherDir;
        QVERIFY(!hook.offer(sessionWithTwoParts(otherDir)));

        // AND Retry saves every part as one voice memo and removes the folder
        awaitTask(panel.saver().retry());
        QCOMPARE(bench.rows.size(), 1);
        QCOMPARE(bench.localCopies.size(), 1);
        QVERIFY(!QDir(folder).exists());
        QVERIFY(!panel.saver().heldChunkSession());
    }

    void installedHookHandsTakesToTheAppsPanel()
    {
        // GIVEN the app's scope with its panel, and the hook installed before anything read it
        QTemporaryDir dir;
        PanelBench bench;
        // The scope deletes its panel later; the take the panel keeps may still be writing into the folder.
        DeferredDeletes deferredDeletes;
        ProviderScope scope;
        RecordingPanelController *appPanel = nullptr;
        scope.overrideWith(recordingPanelControllerProvider,
                           [&](ProviderScope &) -> std::unique_ptr<RecordingPanelController> {
                               auto panel = std::make_unique<RecordingPanelController>(bench.services());
                               appPanel = panel.get();
                               return panel;
                           });
        installUnsavedRecordingPanelHook(scope);
        const std::shared_ptr<ChunkManager> session = sessionWithTwoParts(dir);

        // WHEN a take left on disk is offered
        const bool taken = scope.read(unsavedRecordingHookProvider).offer(session);

        // THEN the app's panel, made only now, holds it
        QVERIFY(taken);
        QVERIFY(appPanel);
        QCOMPARE(appPanel->saver().heldChunkSession(), session.get());
    }

    void hookWithoutAPanelLeavesTheTake()
    {
        QTemporaryDir dir;
        const std::shared_ptr<ChunkManager> session = sessionWithTwoParts(dir);
        UnsavedRecordingPanelHook hook(nullptr);
        QVERIFY(!hook.offer(session));
        QVERIFY(QDir(session->sessionFolder()).exists());
    }
};

QTEST_GUILESS_MAIN(TestRecordingPanelChunks)
#include "tst_recording_panel_chunks.moc"
