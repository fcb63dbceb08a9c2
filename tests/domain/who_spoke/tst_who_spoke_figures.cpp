/*
 * Checks the figures behind a "who spoke" card: clock text, rounded minutes, donut arcs, strip
 * widths, and the rows and colours of people. Each test hands plain values to free functions and
 * compares what comes back, so no test depends on another or on a window. The clock and strip
 * tests are table-driven: a _data slot fills the rows and its partner runs once per row.
 */
#include "domain/who_spoke/who_spoke_figures.h"

#include <QTest>

#include <numbers>

using namespace corvella;

Q_DECLARE_METATYPE(QList<WhoSpokeStretch>)

class TestWhoSpokeFigures : public QObject
{
    Q_OBJECT

private slots:
    void clock_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << qint64(0) << "0:00";
        // 59500 ms rounds to 60 s before the split into minutes, so it carries to 1:00 and never
        // reads 0:60.
        QTest::newRow("half a second rounds up") << qint64(59500) << "1:00";
        QTest::newRow("just under half") << qint64(59499) << "0:59";
        // 3725 s stays 62 minutes and 5 seconds instead of turning into hours.
        QTest::newRow("no upper limit on minutes") << qint64((62 * 60 + 5) * 1000) << "62:05";
    }
    void clock()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, shown);
        QCOMPARE(whoSpokeClock(ms), shown);
    }

    void minutesRoundHalfAway()
    {
        QCOMPARE(roundedMinutes(29999), 0);
        QCOMPARE(roundedMinutes(30000), 1);
        QCOMPARE(roundedMinutes(60000), 1);
    }

    void donutArcsStartAtTheTopAndKeepTheirShare()
    {
        const QList<DonutArc> arcs = donutArcs({0.5, 0.01, 0, 0.49});
        QCOMPARE(arcs.size(), 4);
        QCOMPARE(arcs.at(0).start, -std::numbers::pi / 2);
        // Half of the full turn is pi, less the 0.03 gap taken from the sweep.
        QCOMPARE(arcs.at(0).sweep, std::numbers::pi - 0.03);
        // The start advances by the whole share, gap included: -pi/2 + pi = pi/2.
        QCOMPARE(arcs.at(1).start, std::numbers::pi / 2);
        // A share smaller than the gap draws nothing, yet the next arc starts after it.
        QCOMPARE(arcs.at(1).sweep, std::max(0.0, 2 * std::numbers::pi * 0.01 - 0.03));
        // A zero share still gets its entry, with the sweep held at 0 rather than -0.03.
        QCOMPARE(arcs.at(2).sweep, 0.0);
        QVERIFY(qFuzzyCompare(arcs.at(3).start, std::numbers::pi / 2 + 2 * std::numbers::pi * 0.01));
    }

    void stripStretches_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<WhoSpokeStretch>>("timeline");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("firstWidth");
        QTest::newRow("a 0 ms stretch is 1 wide") << qint64(1000) << QList<WhoSpokeStretch>{{500, 500, 1}} << 1 << 1.0;
        // 250 of 1000 ms on a strip 200 wide gives 200 * 250 / 1000 = 50.
        QTest::newRow("in proportion") << qint64(1000) << QList<WhoSpokeStretch>{{0, 250, 0}, {250, 1000, 1}} << 2 << 50.0;
        QTest::newRow("no strip at total 0") << qint64(0) << QList<WhoSpokeStretch>{{0, 250, 0}} << 0 << 0.0;
        QTest::newRow("no strip without a timeline") << qint64(1000) << QList<WhoSpokeStretch>{} << 0 << 0.0;
    }
    void stripStretches()
    {
        QFETCH(qint64, total);
        QFETCH(QList<WhoSpokeStretch>, timeline);
        QFETCH(int, count);
        QFETCH(double, firstWidth);
        // The qualifier is needed: inside the class, the slot of the same name hides the free
        // function.
        const QList<StripStretch> stretches = corvella::stripStretches(200, total, timeline);
        QCOMPARE(stretches.size(), count);
        // first() must not be called on an empty list.
        if (count > 0)
            QCOMPARE(stretches.first().width, firstWidth);
    }

    void twoVoicesOfOnePersonShareTheirColour()
    {
        WhoSpokeCard card;
        card.voices = {WhoSpokeVoice{.label = "Voice 1", .ms = 1000}, WhoSpokeVoice{.label = "Voice 2", .ms = 5000},
                       WhoSpokeVoice{.label = "Voice 3", .ms = 2000, .mergedInto = QStringLiteral("Voice 1")}};
        const QList<NoteSpeaker> speakers{NoteSpeaker{"Mya", std::nullopt, "Voice 1"}, NoteSpeaker{"Mya", std::nullopt, "Voice 3"}};
        const QList<PersonRow> rows = personRows(card, speakers);
        QCOMPARE(rows.size(), 2);
        // Voice 3 shares index 0 with Voice 1.
        QCOMPARE(voiceColourIndexes(card, rows), (QList<int>{0, 1, 0}));
        QCOMPARE(whoSpokePersonColour(6), whoSpokePersonColour(0));
        QCOMPARE(whoSpokePersonColour(1), QColor::fromRgba(0xFF7C3AED));
        // The tile counts the voices that do not count as another.
        QCOMPARE(countedPeople(card), 2);
    }
};

QTEST_GUILESS_MAIN(TestWhoSpokeFigures)
#include "tst_who_spoke_figures.moc"
