/*
 * Checks when the watch reports an output that stands still, mostly on an invented clock. The
 * table test turns each script step into one call on the watch with an explicit time, then
 * compares the number of reports and whether the watch gave up. No event loop runs between the
 * steps, so the watch's own timer cannot add reports. A separate test uses real time to show that
 * the timer does the looking without any call to check.
 */
#include "audio/stalled_output_watch.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

// Drives a watch with a one-second window through a script of steps, each "what@ms": "play" and "pause",
// "ready" and "loading", "pos=N" (a position report), "check" (a look at the time).
class TestStalledOutputWatch : public QObject
{
    Q_OBJECT

private slots:
    void reportsAPositionStandingStillWhilePlaying_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("reports");
        QTest::addColumn<bool>("gaveUp");

        QTest::newRow("a position that moves") << "ready@0 play@0 pos=0@0 pos=100@900 pos=200@1800 check@2700" << 0 << false;
        // The window's end is inclusive: nothing is reported at 999 ms, one report at 1000 ms.
        QTest::newRow("one second without a move") << "ready@0 play@0 pos=100@0 check@999 check@1000" << 1 << false;
        QTest::newRow("standing at the start") << "ready@0 play@0 check@1000" << 1 << false;
        // A report opens a new window: at 1500 only 500 ms have passed since the one at 1000, so
        // the second comes at 2000.
        QTest::newRow("a report for each window") << "ready@0 play@0 pos=100@0 check@1000 check@1500 check@2000" << 2 << false;
        QTest::newRow("three in a row, then no more")
            << "ready@0 play@0 pos=100@0 check@1000 check@2000 check@3000 check@4000 check@9000" << 3 << true;
        // Two reports come before the move at 2500. The count in a row then restarts, so 3500,
        // 4500 and 5500 bring three more: five in all, and the watch gives up.
        QTest::newRow("a move starts the count again")
            << "ready@0 play@0 pos=100@0 check@1000 check@2000 pos=200@2500 check@3500 check@4500 check@5500" << 5 << true;
        // The pause and new Play clear the given-up state, so 4200, one window after 3200, brings
        // a fourth report.
        QTest::newRow("a new Play after giving up")
            << "ready@0 play@0 check@1000 check@2000 check@3000 pause@3100 play@3200 check@4200" << 4 << false;
        QTest::newRow("paused") << "ready@0 play@0 pos=100@0 pause@100 check@5000" << 0 << false;
        // Paused time does not count: from Play at 8000 to the check at 8999 only 999 ms pass.
        QTest::newRow("a long pause, then Play") << "ready@0 play@0 pos=100@0 pause@100 play@8000 check@8999" << 0 << false;
        QTest::newRow("while the source loads") << "play@0 pos=0@0 check@5000" << 0 << false;
        QTest::newRow("the window counts from when it is ready") << "play@0 pos=0@0 ready@4000 check@4999 check@5000" << 1 << false;
        QTest::newRow("buffering again") << "ready@0 play@0 pos=100@0 loading@500 check@5000" << 0 << false;
    }

    void reportsAPositionStandingStillWhilePlaying()
    {
        QFETCH(QString, script);
        QFETCH(int, reports);
        QFETCH(bool, gaveUp);

        StalledOutputWatch watch(1000ms);
        QSignalSpy stalled(&watch, &StalledOutputWatch::stalled);
        // The clock's zero point serves as time 0; only differences between steps matter.
        const StalledOutputWatch::Clock::time_point start{};
        for (const QString &step : script.split(u' ')) {
            const QStringList parts = step.split(u'@');
            QCOMPARE(parts.size(), 2);
            const auto now = start + std::chrono::milliseconds(parts[1].toInt());
            const QString what = parts[0];
            if (what == u"play")
                watch.setPlaying(true, now);
            else if (what == u"pause")
                watch.setPlaying(false, now);
            else if (what == u"ready")
                watch.setSourceReady(true, now);
            else if (what == u"loading")
                watch.setSourceReady(false, now);
            else if (what.startsWith(u"pos="))
                watch.notePosition(std::chrono::milliseconds(what.mid(4).toInt()), now);
            else if (what == u"check")
                watch.check(now);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        QCOMPARE(stalled.size(), reports);
        QCOMPARE(watch.gaveUp(), gaveUp);
    }

    // Its own timer does the looking, only while it watches.
    void looksByItselfWhilePlaying()
    {
        StalledOutputWatch watch(50ms);
        QSignalSpy stalled(&watch, &StalledOutputWatch::stalled);
        watch.setSourceReady(true);
        // Four windows pass with the source ready but nothing playing, which must bring no report.
        QTest::qWait(200);
        QCOMPARE(stalled.size(), 0);
        watch.setPlaying(true);
        QVERIFY(stalled.wait(2000));
    }
};

QTEST_GUILESS_MAIN(TestStalledOutputWatch)
#include "tst_stalled_output_watch.moc"
