/*
 * Checks the static functions that turn the record slot's state into a form, texts, a bar value
 * and colours. A live status number first becomes a slot state through slotStateOf, and that
 * state, with the rail flag, then selects the form. The functions are called directly with plain
 * values, so the tests share no state and can run in any order.
 */
#include "features/mac/qml/mac_record_slot_look.h"

#include <QTest>

using namespace corvella;

using Look = MacRecordSlotLook;

class TestMacRecordSlotLook : public QObject
{
    Q_OBJECT

private slots:
    // Minutes and seconds are padded to two digits, hours are not: 247 is 4 × 60 + 7 and gives
    // 04:07, while 3729 is 3600 + 2 × 60 + 9 and gives 1:02:09. A negative count reads as zero.
    void theClockShowsHoursOnlyFromOneHour_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("clock");
        QTest::newRow("start") << 0 << "00:00";
        QTest::newRow("four minutes seven") << 247 << "04:07";
        QTest::newRow("last second of the hour") << 3599 << "59:59";
        QTest::newRow("one hour") << 3600 << "1:00:00";
        QTest::newRow("one hour two minutes nine") << 3729 << "1:02:09";
        QTest::newRow("negative") << -5 << "00:00";
    }
    void theClockShowsHoursOnlyFromOneHour()
    {
        QFETCH(int, seconds);
        QFETCH(QString, clock);
        QCOMPARE(Look::clock(seconds), clock);
    }

    // No progress and zero progress look the same: no percentage, and -1 for the bar. Above zero
    // the title rounds, so 0.426 becomes 42.6 and shows as 43%, while the bar keeps the exact
    // 0.426.
    void theProcessingTitleShowsAShareAboveZero_data()
    {
        QTest::addColumn<QVariant>("progress");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("bar");
        QTest::newRow("none") << QVariant() << "Processing..." << -1.0;
        QTest::newRow("zero") << QVariant(0.0) << "Processing..." << -1.0;
        QTest::newRow("0.426") << QVariant(0.426) << "Processing... 43%" << 0.426;
        QTest::newRow("done") << QVariant(1.0) << "Processing... 100%" << 1.0;
    }
    void theProcessingTitleShowsAShareAboveZero()
    {
        QFETCH(QVariant, progress);
        QFETCH(QString, title);
        QFETCH(double, bar);
        QCOMPARE(Look::cardTitle(Look::Processing, progress), title);
        QCOMPARE(Look::barValue(progress), bar);
    }

    void theFormFollowsTheRailFirst_data()
    {
        QTest::addColumn<bool>("rail");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("form");
        // Walks the state values from Idle to Attention, so a state added outside that range would
        // not be covered here. With the rail on, each of them gives the same button.
        for (int state = Look::Idle; state <= Look::Attention; ++state)
            QTest::addRow("rail, state %d", state) << true << state << int(Look::RailButton);
        QTest::newRow("idle") << false << int(Look::Idle) << int(Look::RecordPill);
        QTest::newRow("recording") << false << int(Look::Recording) << int(Look::LivePill);
        QTest::newRow("paused") << false << int(Look::Paused) << int(Look::LivePill);
        QTest::newRow("processing") << false << int(Look::Processing) << int(Look::StatusCard);
        QTest::newRow("done") << false << int(Look::Done) << int(Look::StatusCard);
        QTest::newRow("attention") << false << int(Look::Attention) << int(Look::StatusCard);
    }
    void theFormFollowsTheRailFirst()
    {
        QFETCH(bool, rail);
        QFETCH(int, state);
        QFETCH(int, form);
        QCOMPARE(Look::form(rail, state), form);
    }

    void liveStatusesMapOneToOne()
    {
        // Status 0 means Recording when the first argument is true, so Idle here comes from the
        // false alone.
        QCOMPARE(Look::slotStateOf(false, 0), int(Look::Idle));
        // The position in this list is the status number: 0 is Recording, 3 is Attention and 4 is
        // Done. Changing the order changes the mapping the test demands.
        const QList<int> states{Look::Recording, Look::Paused, Look::Processing, Look::Attention, Look::Done};
        for (int status = 0; status < states.size(); ++status)
            QCOMPARE(Look::slotStateOf(true, status), states.at(status));
    }

    void textsOfTheLiveStates()
    {
        QCOMPARE(Look::liveText(Look::Paused, true), QStringLiteral("Auto-paused · silence"));
        QCOMPARE(Look::liveText(Look::Paused, false), QStringLiteral("Paused"));
        // The flag alters the paused text alone; a recording reads the same with it set.
        QCOMPARE(Look::liveText(Look::Recording, true), QStringLiteral("Recording"));
        // The spoken name joins the live text and the clock, so 247 seconds are read as 04:07.
        QCOMPARE(Look::liveAccessibleName(Look::Recording, false, 247), QStringLiteral("Recording, 04:07"));
        QCOMPARE(Look::recordTooltip(), QStringLiteral("Start recording  Ctrl+R"));
        QCOMPARE(Look::cardDetail(Look::Attention), QStringLiteral("Tap to see"));
        QVERIFY(Look::cardDetail(Look::Done).isEmpty());
        // The second argument changes the colour while recording but has no effect while
        // processing.
        QVERIFY(Look::stateColor(Look::Recording, true) != Look::stateColor(Look::Recording, false));
        QCOMPARE(Look::stateColor(Look::Processing, true), Look::stateColor(Look::Processing, false));
    }
};

QTEST_GUILESS_MAIN(TestMacRecordSlotLook)
#include "tst_mac_record_slot_look.moc"
