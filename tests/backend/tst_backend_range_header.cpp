/*
 * Passes header texts to parseRangeHeader() and checks the offset and limit it returns, or the
 * ApiError it throws. Each data row names the outcome through its status: 0 means parsing
 * succeeds, any other value is the error status expected. An absent header gives no range at all,
 * and a limit of -1 stands for a range without an upper bound.
 */
#include "rest/query.h"

#include <QTest>

using namespace corvella::backend;

// The Range header of a table read: which rows it asks for, and which ranges are refused.
class TestRangeHeader : public QObject
{
    Q_OBJECT
private slots:
    void ranges_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("given");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("no header") << QByteArray() << false << 0 << qint64(0) << qint64(-1);
        // Both ends are included, so the limit is end - start + 1: here 9 - 0 + 1 = 10.
        QTest::newRow("first ten") << QByteArray("0-9") << true << 0 << qint64(0) << qint64(10);
        QTest::newRow("one row") << QByteArray("4-4") << true << 0 << qint64(4) << qint64(1);
        QTest::newRow("open end") << QByteArray("5-") << true << 0 << qint64(5) << qint64(-1);
        QTest::newRow("spaces") << QByteArray(" 2 - 3 ") << true << 0 << qint64(2) << qint64(2);
        // Counting from 0 to the largest qint64 gives one row more than a qint64 can hold, so no
        // limit is expected instead of an overflowed one.
        QTest::newRow("largest end") << QByteArray("0-9223372036854775807") << true << 0 << qint64(0) << qint64(-1);
        // Starting at 1 brings the count down to exactly the largest qint64, which still fits.
        QTest::newRow("largest end from one") << QByteArray("1-9223372036854775807") << true << 0 << qint64(1)
                                              << qint64(9223372036854775807LL);
        QTest::newRow("end before start") << QByteArray("9-5") << true << 416 << qint64(0) << qint64(0);
        QTest::newRow("negative start") << QByteArray("-1") << true << 416 << qint64(0) << qint64(0);
        QTest::newRow("not a number") << QByteArray("rows") << true << 416 << qint64(0) << qint64(0);
        QTest::newRow("start too large") << QByteArray("99999999999999999999-") << true << 416 << qint64(0) << qint64(0);
    }
    void ranges()
    {
        QFETCH(QByteArray, header);
        QFETCH(bool, given);
        QFETCH(int, status);
        QFETCH(qint64, offset);
        QFETCH(qint64, limit);
        try {
            const std::optional<RowRange> range = parseRangeHeader(header);
            // Reached when nothing was thrown, so a header that should have been refused fails
            // here with 416 against 0.
            QCOMPARE(status, 0);
            QCOMPARE(range.has_value(), given);
            if (range) {
                QCOMPARE(range->offset, offset);
                QCOMPARE(range->limit, limit);
            }
        } catch (const ApiError &error) {
            QCOMPARE(error.status, status);
            QCOMPARE(error.code, QStringLiteral("PGRST103"));
        }
    }
};

QTEST_GUILESS_MAIN(TestRangeHeader)
#include "tst_backend_range_header.moc"
