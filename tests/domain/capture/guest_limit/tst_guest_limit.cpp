// Whether a guest has used up the month's notes.

#include "domain/capture/guest_limit/guest_limit.h"
#include "optional_value_metatypes.h"

#include <QtTest>

using namespace corvella;

class TestGuestLimit : public QObject
{
    Q_OBJECT

private slots:
    void reached_data()
    {
        QTest::addColumn<bool>("guest");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("notes");
        QTest::addColumn<std::optional<int>>("expected");

        // Typed as an optional, so that the rows without a result stream the type of the
        // "expected" column.
        const std::optional<int> none;
        QTest::newRow("limit 0 means none") << true << 0 << 40 << none;
        QTest::newRow("negative limit means none") << true << -2 << 40 << none;
        QTest::newRow("3 with 2 notes") << true << 3 << 2 << none;
        // The limit counts as reached at equality, not first when it is passed.
        QTest::newRow("3 with 3 notes") << true << 3 << 3 << std::optional(3);
        // The result is the limit, 3, and not the number of notes, 5.
        QTest::newRow("3 with 5 notes") << true << 3 << 5 << std::optional(3);
        // Same numbers as the row that reaches the limit, so only the guest flag makes the
        // difference.
        QTest::newRow("not a guest") << false << 3 << 3 << none;
    }

    void reached()
    {
        QFETCH(bool, guest);
        QFETCH(int, limit);
        QFETCH(int, notes);
        QFETCH(std::optional<int>, expected);
        QCOMPARE(reachedGuestNoteLimit(guest, limit, notes), expected);
    }
};

QTEST_GUILESS_MAIN(TestGuestLimit)
#include "tst_guest_limit.moc"
