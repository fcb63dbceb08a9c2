// Every start of a recording the shell makes in C++ (the record command, the start requests) goes through the
// record flow its views made, with the flow's checks; none starts without it.
#include "await_task.h"
#include "core/app_listeners/upload_services.h"
#include "core/recording_strip/recording_state.h"
#include "features/recording/record_flow/record_flow.h"
#include "features/shell/recorder/active_record_flow.h"
#include "features/shell/recorder/shell_recorder.h"
#include "features/shell/screen/shell_seams.h"
#include "providers/provider_scope.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// An import whose step the test sets, counting what the shell asks of it.
class StepImport : public IdleAudioImportNotifier
{
public:
    using IdleAudioImportNotifier::IdleAudioImportNotifier;
    void setStep(AudioImportStep step)
    {
        AudioImportState next = state();
        next.step = step;
        setState(next);
    }
    QCoro::Task<void> pollActiveJob() override
    {
        ++polls;
        co_return;
    }
    QCoro::Task<bool> attachIfOrphanJobExists() override
    {
        ++attaches;
        co_return true;
    }
    int polls = 0;
    int attaches = 0;
};

} // namespace

class TestShellRecorder : public QObject
{
    Q_OBJECT

private slots:
    void nothingStartsBeforeTheFlowExists()
    {
        ProviderScope scope;
        installShellRecorder(scope);
        QVERIFY(!awaitTask(scope.read(shellRecordFlowProvider).start()));
        QCOMPARE(scope.read(recordingStateProvider).state().status, RecordingStatus::idle);
    }

    void anImportKeepsTheShellBusyAndIsPolled()
    {
        ProviderScope scope;
        StepImport *import = nullptr;
        scope.overrideWith(audioImportProvider, [&import](ProviderScope &) -> std::unique_ptr<AudioImportNotifier> {
            auto made = std::make_unique<StepImport>();
            import = made.get();
            return made;
        });
        ShellNeighbours &neighbours = scope.read(shellNeighboursProvider);
        QSignalSpy changed(&neighbours, &ShellNeighbours::changed);
        QVERIFY(!neighbours.importBusy());
        import->setStep(AudioImportStep::uploading);
        QVERIFY(neighbours.importBusy());
        QVERIFY(changed.count() >= 1);
        import->setStep(AudioImportStep::idle);
        QVERIFY(!neighbours.importBusy());
        neighbours.pollImport();
        neighbours.attachOrphanImport();
        QTRY_COMPARE(import->polls, 1);
        QTRY_COMPARE(import->attaches, 1);
    }

    void startsGoThroughTheFlowsChecks()
    {
        ProviderScope scope;
        installShellRecorder(scope);
        int limitShown = 0;
        RecordFlowServices services;
        // A guest at the limit: the flow shows the limit and starts nothing.
        services.reachedGuestLimit = [] { return std::optional<int>(3); };
        services.showLimitReached = [&limitShown](int limit) { limitShown = limit; };
        services.mounted = [] { return true; };
        auto flow = std::make_unique<RecordFlow>(services);
        scope.read(activeRecordFlowProvider).setFlow(flow.get());

        QVERIFY(!awaitTask(scope.read(shellRecordFlowProvider).start()));
        QCOMPARE(limitShown, 3);

        // A flow that has gone is not called again.
        flow.reset();
        limitShown = 0;
        QVERIFY(!awaitTask(scope.read(shellRecordFlowProvider).start()));
        QCOMPARE(limitShown, 0);
    }
};

QTEST_GUILESS_MAIN(TestShellRecorder)
#include "tst_shell_recorder.moc"
