// Every start of a recording the shell makes in C++ (the record command, the start requests) goes through the
// record flow its views made, with the flow's checks; none starts without it.
#include "await_task.h"
#include "core/recording_strip/recording_state.h"
#include "domain/capture/recording_flow_control.h"
#include "features/recording/record_flow/record_flow.h"
#include "features/recording/shell_recorder/active_record_flow.h"
#include "features/recording/shell_recorder/shell_recorder.h"
#include "providers/provider_scope.h"

#include <QTest>

#include <memory>

using namespace corvella;

class TestShellRecorder : public QObject
{
    Q_OBJECT

private slots:
    void nothingStartsBeforeTheFlowExists()
    {
        ProviderScope scope;
        installShellRecorder(scope);
        QVERIFY(!awaitTask(scope.read(recordingFlowControlProvider).start()));
        QCOMPARE(scope.read(recordingStateProvider).state().status, RecordingStatus::idle);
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

        QVERIFY(!awaitTask(scope.read(recordingFlowControlProvider).start()));
        QCOMPARE(limitShown, 3);

        // A flow that has gone is not called again.
        flow.reset();
        limitShown = 0;
        QVERIFY(!awaitTask(scope.read(recordingFlowControlProvider).start()));
        QCOMPARE(limitShown, 0);
    }
};

QTEST_GUILESS_MAIN(TestShellRecorder)
#include "tst_shell_recorder.moc"
