// When the home screen invites a user to the tour.
#include "domain/settings/tour/tour_home_line.h"

#include <QtTest>

using namespace corvella;

class TourHomeLineTest : public QObject
{
    Q_OBJECT

private slots:
    void shownForNewAccountsUntilTheTourOpens_data()
    {
        QTest::addColumn<QVariant>("createdAt");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("shown");
        // Now is 2026-12-17 12:00:00 UTC.
        QTest::newRow("created just now") << QVariant("2026-12-17T12:00:00Z") << false << true;
        QTest::newRow("6 d 23 h") << QVariant("2026-12-10T13:00:00.000000Z") << false << true;
        // QDateTime holds milliseconds, so cutting the fraction to that would turn this into
        // exactly 7 d and hide the line.
        QTest::newRow("one microsecond short of 7 d") << QVariant("2026-12-10T12:00:00.000001Z") << false << true;
        // The limit itself is excluded: at 7 days to the instant the line is gone.
        QTest::newRow("exactly 7 d") << QVariant("2026-12-10T12:00:00Z") << false << false;
        // 18:30 at +06:30 is 12:00 UTC, so this is the same instant as the row above.
        QTest::newRow("7 d written with an offset") << QVariant("2026-12-10T18:30:00+06:30") << false << false;
        QTest::newRow("a month old") << QVariant("2026-11-17T12:00:00Z") << false << false;
        QTest::newRow("unparseable time") << QVariant("last tuesday") << false << false;
        QTest::newRow("empty time") << QVariant("") << false << false;
        QTest::newRow("no time") << QVariant() << false << false;
        // At one day old the account would still see the line, so the opened tour alone hides it.
        QTest::newRow("tour opened") << QVariant("2026-12-16T12:00:00Z") << true << false;
    }
    void shownForNewAccountsUntilTheTourOpens()
    {
        QFETCH(QVariant, createdAt);
        QFETCH(bool, opened);
        QFETCH(bool, shown);
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        // An invalid QVariant becomes no value, while the empty text stays a value, so the two
        // rows reach different inputs.
        const std::optional<QString> created = createdAt.isValid() ? std::optional<QString>(createdAt.toString()) : std::nullopt;
        QCOMPARE(tourHomeLineShown(created, now, opened), shown);
    }
};

QTEST_MAIN(TourHomeLineTest)
#include "tst_tour_home_line.moc"
