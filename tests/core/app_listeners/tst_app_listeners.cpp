/*
 * Checks when uploads are reconciled, when audio self-heal runs and when a shared audio file is
 * imported. Fake connectivity, lifecycle and timer sources feed a BackgroundUploadListener, and
 * counting services show what it called. A SharedAudioListener takes its path from a notifier and
 * its sign-in state from the constructor or setSignedIn(). Apart from the reaction to resuming,
 * the upload reactions need a successful start() first.
 */
#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/background_upload_listener.h"
#include "connectivity/fake_connectivity_source.h"
#include "lifecycle/fake_lifecycle_source.h"

#include "await_task.h"
#include "fake_timers.h"

#include <QtTest>

using namespace corvella;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(QList<corvella::ConnectionKind>)

namespace {

class CountingUploads : public BackgroundUploadService
{
public:
    // The result of init(); a test that wants a failed start sets it to false before calling
    // start().
    bool starts = true;
    int inits = 0;
    int reconciles = 0;
    QCoro::Task<bool> init() override
    {
        ++inits;
        co_return starts;
    }
    void reconcile() override { ++reconciles; }
};

// A forced pass raises both counters, so forced is never larger than runs.
class CountingSelfHeal : public AudioSelfHeal
{
public:
    int runs = 0;
    int forced = 0;
    void run(bool force) override
    {
        ++runs;
        if (force)
            ++forced;
    }
};

class RecordingImport : public AudioImportNotifier
{
public:
    QStringList loaded;
    // Not owned; while null, loadFromSharedFile() records the path only.
    FlagNotifier *trigger = nullptr;
    bool triggerWhenLoadStarted = false;
    QCoro::Task<void> loadFromSharedFile(QString path) override
    {
        loaded << path;
        // The flag is read at the moment the load begins, so a test can tell whether the panel was
        // opened too early.
        if (trigger)
            triggerWhenLoadStarted = trigger->value();
        co_return;
    }
};

// The listener comes last because its initializer uses the members above it; it is also destroyed
// first, while they still exist.
struct UploadFixture
{
    CountingUploads uploads;
    CountingSelfHeal selfHeal;
    FakeConnectivitySource connectivity;
    FakeLifecycleSource lifecycle;
    FakeTimers clock;
    BackgroundUploadListener listener{uploads, selfHeal, connectivity, lifecycle, clock.factory()};
};

struct SharedFixture
{
    PendingSharedAudioPathNotifier pending;
    RecordingImport import;
    FlagNotifier openImport;
};

} // namespace

class TestAppListeners : public QObject
{
    Q_OBJECT
private slots:
    void connectionKinds_data()
    {
        using K = ConnectionKind;
        QTest::addColumn<QList<ConnectionKind>>("kinds");
        QTest::addColumn<int>("reconciles");
        QTest::addColumn<int>("selfHeals");
        QTest::newRow("none only") << QList<K>{K::none} << 0 << 0;
        QTest::newRow("wifi") << QList<K>{K::wifi} << 1 << 1;
        QTest::newRow("ethernet") << QList<K>{K::ethernet} << 1 << 1;
        QTest::newRow("mobile only") << QList<K>{K::mobile} << 1 << 0;
        QTest::newRow("bluetooth only") << QList<K>{K::bluetooth} << 1 << 0;
        QTest::newRow("other only") << QList<K>{K::other} << 1 << 0;
        // Two kinds in one report still count as one reconcile.
        QTest::newRow("mobile and wifi") << QList<K>{K::mobile, K::wifi} << 1 << 1;
    }
    void connectionKinds()
    {
        QFETCH(QList<ConnectionKind>, kinds);
        QFETCH(int, reconciles);
        QFETCH(int, selfHeals);
        UploadFixture f;
        awaitTask(f.listener.start());
        // The start-up pass.
        QCOMPARE(f.selfHeal.runs, 1);
        f.connectivity.setKinds(kinds);
        QCOMPARE(f.uploads.reconciles, reconciles);
        // The start-up pass is already in runs, so it is subtracted: with wifi, runs is 2 and the
        // difference 1.
        QCOMPARE(f.selfHeal.runs - 1, selfHeals);
        // The same kinds reported again change nothing.
        f.connectivity.setKinds(kinds);
        QCOMPARE(f.uploads.reconciles, reconciles);
        QCOMPARE(f.selfHeal.runs - 1, selfHeals);
    }

    void signInReconcilesAndForcesSelfHeal()
    {
        UploadFixture f;
        awaitTask(f.listener.start());
        f.listener.authEvent(AuthChangeEvent::tokenRefreshed);
        f.listener.authEvent(AuthChangeEvent::signedOut);
        QCOMPARE(f.uploads.reconciles, 0);
        f.listener.authEvent(AuthChangeEvent::signedIn);
        QCOMPARE(f.uploads.reconciles, 1);
        // The count covers the whole test, start-up pass included, so exactly one pass may have
        // been forced.
        QCOMPARE(f.selfHeal.forced, 1);
    }

    // The fake clock reaches 59,999 ms with no reconcile and 60,000 ms with the first. The further
    // 120 s end at 180,000 ms and add two more, which shows that the timer repeats and that one
    // long advance fires it for each period passed.
    void periodicReconcileEvery60Seconds()
    {
        UploadFixture f;
        awaitTask(f.listener.start());
        f.clock.advance(59999ms);
        QCOMPARE(f.uploads.reconciles, 0);
        f.clock.advance(1ms);
        QCOMPARE(f.uploads.reconciles, 1);
        f.clock.advance(120s);
        QCOMPARE(f.uploads.reconciles, 3);
    }

    void resumeReconciles()
    {
        UploadFixture f;
        f.lifecycle.setState(AppLifecycleState::inactive);
        f.lifecycle.setState(AppLifecycleState::resumed);
        // Before the service has started too: the lifecycle reaction is there from creation.
        QCOMPARE(f.uploads.reconciles, 1);
    }

    // When init() returns false, start() must leave no self-heal pass, no reaction to connectivity
    // or sign-in and no timer. Five minutes would cover five periods of the 60-second reconcile,
    // so a timer left running would show in the count.
    void failedStartLeavesOnlyTheLifecycleReaction()
    {
        UploadFixture f;
        f.uploads.starts = false;
        awaitTask(f.listener.start());
        QCOMPARE(f.selfHeal.runs, 0);
        f.connectivity.setKinds({ConnectionKind::wifi});
        f.listener.authEvent(AuthChangeEvent::signedIn);
        f.clock.advance(5min);
        QCOMPARE(f.uploads.reconciles, 0);
        QCOMPARE(f.clock.pending(), size_t(0));
        f.lifecycle.setState(AppLifecycleState::resumed);
        QCOMPARE(f.uploads.reconciles, 1);
    }

    void disposalStopsTheTimer()
    {
        // Separate locals instead of UploadFixture, so that the listener can go while the clock
        // and the sources live on.
        FakeTimers clock;
        CountingUploads uploads;
        CountingSelfHeal selfHeal;
        FakeConnectivitySource connectivity;
        FakeLifecycleSource lifecycle;
        {
            BackgroundUploadListener listener(uploads, selfHeal, connectivity, lifecycle, clock.factory());
            awaitTask(listener.start());
        }
        QCOMPARE(clock.pending(), size_t(0));
        // Ethernet makes a started listener reconcile, so a count of 0 shows that its connection
        // to the source ended with it.
        connectivity.setKinds({ConnectionKind::ethernet});
        QCOMPARE(uploads.reconciles, 0);
    }

    void sharedFileImportedOnSignIn()
    {
        // GIVEN a file shared while nobody is signed in
        SharedFixture f;
        // Must be set before the import starts, or triggerWhenLoadStarted would stay false
        // whatever the flag held.
        f.import.trigger = &f.openImport;
        SharedAudioListener listener(f.pending, f.import, f.openImport, false);
        f.pending.set(QStringLiteral("/shared/memo.m4a"));
        QTest::qWait(0);
        QVERIFY(f.import.loaded.isEmpty());
        // WHEN a user signs in
        listener.setSignedIn(true);
        // THEN the path is cleared before the import starts, and the panel opens after it
        QVERIFY(!f.pending.path());
        QTRY_COMPARE(f.import.loaded, QStringList{"/shared/memo.m4a"});
        QVERIFY(!f.import.triggerWhenLoadStarted);
        QTRY_VERIFY(f.openImport.value());
        // a second sign-in imports nothing again
        listener.setSignedIn(false);
        // The pending path was cleared by the first import, so this sign-in finds nothing to load.
        listener.setSignedIn(true);
        QTest::qWait(0);
        QCOMPARE(f.import.loaded.size(), 1);
    }

    void sharedFileImportedAtOnceWhileSignedIn()
    {
        SharedFixture f;
        SharedAudioListener listener(f.pending, f.import, f.openImport, true);
        // With a user present from creation, setting the path is enough: it is taken and cleared
        // before set() returns, while the load and the flag are waited for.
        f.pending.set(QStringLiteral("/shared/talk.mp4"));
        QVERIFY(!f.pending.path());
        QTRY_COMPARE(f.import.loaded, QStringList{"/shared/talk.mp4"});
        QTRY_VERIFY(f.openImport.value());
    }

    void pathWaitingAtCreationWithAUserIsImported()
    {
        SharedFixture f;
        // Set before the listener exists, so no change reaches it; the listener has to look for a
        // waiting path when it is created.
        f.pending.set(QStringLiteral("/shared/early.wav"));
        SharedAudioListener listener(f.pending, f.import, f.openImport, true);
        QTRY_COMPARE(f.import.loaded, QStringList{"/shared/early.wav"});
    }
};

QTEST_GUILESS_MAIN(TestAppListeners)
#include "tst_app_listeners.moc"
