/*
 * Exercises the small value types and notifiers that surround a recording, without audio or a
 * backend. State is pushed in directly through setters such as publish, set and setState, and
 * signal spies count what comes out. The tests pin down two notification styles: one signal for
 * each publication, and a signal only when the value changes. Each test builds its own objects, so
 * they share no state and may run in any order.
 */
#include "core/recording_strip/recording_state.h"
#include "domain/capture/elapsed_clock.h"
#include "domain/capture/recording_session.h"
#include "domain/capture/recording_signals.h"
#include "providers/provider_scope.h"
#include "recording_status_metatype.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

class TestRecordingSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void elapsedClock_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0 << QStringLiteral("00:00");
        // 249 s is 4 min 9 s. Below an hour both parts have two digits; from 3600 s on an unpadded
        // hour is put in front, so 3723 s (3600 + 2 * 60 + 3) reads 1:02:03.
        QTest::newRow("minutes padded") << 249 << QStringLiteral("04:09");
        QTest::newRow("last second before the hour") << 3599 << QStringLiteral("59:59");
        QTest::newRow("one hour") << 3600 << QStringLiteral("1:00:00");
        QTest::newRow("hours unpadded") << 3723 << QStringLiteral("1:02:03");
        QTest::newRow("ten hours") << 36005 << QStringLiteral("10:00:05");
        QTest::newRow("negative reads as zero") << -4 << QStringLiteral("00:00");
    }

    void elapsedClock()
    {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QCOMPARE(formatElapsedClock(std::chrono::seconds(seconds)), shown);
    }

    void theSavedNoteNotifiesEveryPublication()
    {
        RecordingSavedNote saved;
        QSignalSpy published(&saved, &RecordingSavedNote::published);
        // Publishing the same id twice must count twice, so the note may not drop a value equal to
        // the one it holds.
        saved.publish(QStringLiteral("note-1"));
        saved.publish(QStringLiteral("note-1"));
        QCOMPARE(published.count(), 2);
        QCOMPARE(saved.noteId(), std::optional<QString>(QStringLiteral("note-1")));
        saved.publish(std::nullopt);
        QCOMPARE(published.count(), 3);
        QVERIFY(!saved.noteId());
    }

    void theFinishingFlagNotifiesOnlyChanges()
    {
        RecordingFinishing finishing;
        QSignalSpy changed(&finishing, &RecordingFinishing::changed);
        // The flag starts out false, so this call is silent. Of the four calls only the second (to
        // true) and the last (back to false) change it, hence two signals.
        finishing.set(false);
        finishing.set(true);
        finishing.set(true);
        finishing.set(false);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!finishing.value());
    }

    void signOutSeesARecordingUntilItIsIdle_data()
    {
        QTest::addColumn<QList<RecordingStatus>>("statuses");
        QTest::addColumn<QList<bool>>("busy");
        QTest::addColumn<int>("notifications");
        // Pausing, resuming and stopping all stay busy, so five states give two signals: one on
        // leaving idle, one on returning to it.
        QTest::newRow("a whole session")
            << QList<RecordingStatus>{RecordingStatus::recording, RecordingStatus::paused, RecordingStatus::recording,
                                      RecordingStatus::stopping, RecordingStatus::idle}
            << QList<bool>{true, true, true, true, false} << 2;
        QTest::newRow("discarded from paused")
            << QList<RecordingStatus>{RecordingStatus::paused, RecordingStatus::idle} << QList<bool>{true, false} << 2;
    }

    void signOutSeesARecordingUntilItIsIdle()
    {
        QFETCH(QList<RecordingStatus>, statuses);
        QFETCH(QList<bool>, busy);
        QFETCH(int, notifications);
        RecordingStateNotifier recording;
        SessionRecordingActivity activity(recording);
        QSignalSpy changed(&activity, &RecordingActivity::busyChanged);
        QVERIFY(!activity.busy());
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            // The elapsed time differs at each step, so the recording state also changes where
            // busy does not; the count below proves such changes are not passed on.
            recording.setState(recording.state().copyWith({.status = statuses.at(i), .elapsed = std::chrono::seconds(i)}));
            QCOMPARE(activity.busy(), busy.at(i));
        }
        QCOMPARE(changed.count(), notifications);
    }

    void copyWithKeepsWhatItIsNotGiven()
    {
        RecordingState state;
        state.captureStalled = true;
        state.levelDb = -30.0;
        // An empty optional given explicitly clears the level, whereas a field left out, like
        // captureStalled here, keeps its old value.
        const RecordingState cleared = state.copyWith({.status = RecordingStatus::paused, .levelDb = std::optional<double>()});
        QCOMPARE(cleared.status, RecordingStatus::paused);
        QVERIFY(cleared.captureStalled);
        QVERIFY(!cleared.levelDb);
        QCOMPARE(state.copyWith({}), state);
    }

    void theSessionMustBeInstalledToBeSteered()
    {
        ProviderScope scope;
        // Nothing was installed in this fresh scope, so the lookup must throw instead of creating
        // a session by itself.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, recordingNotifier(scope));
    }
};

QTEST_GUILESS_MAIN(TestRecordingSignals)
#include "tst_recording_signals.moc"
