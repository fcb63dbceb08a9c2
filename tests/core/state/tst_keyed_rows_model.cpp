/*
 * Checks which row signals a keyed list model sends when a second list replaces the first, in
 * exact order and with exact ranges. Each case writes both lists as short specs, which become row
 * maps; one setRows fills the model and a second brings the new list. The recorder and the count
 * spy are attached between the two calls, so they hear only the second, while Qt's model tester
 * watches both.
 */
#include "core/state/keyed_rows_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// "a=1 b=2": rows keyed a and b, whose values are 1 and 2.
QList<QVariantMap> rowsOf(const QString &spec)
{
    QList<QVariantMap> rows;
    // Skipping empty parts makes an empty spec give no rows; otherwise splitting it would give one
    // empty part, and so a row with an empty key.
    for (const QString &row : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = row.split(QLatin1Char('='));
        rows.append({{QStringLiteral("id"), parts.at(0)}, {QStringLiteral("text"), parts.value(1)}});
    }
    return rows;
}

// What the view was told, in order: "removed 1-2", "inserted 0-0", "changed 3-3".
class Announcements
{
public:
    // The handlers hold this and stay connected while the model lives, so the model must send none
    // of these signals once the recorder is gone.
    explicit Announcements(KeyedRowsModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model, [this](const QModelIndex &, int first, int last) {
            m_told << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [this](const QModelIndex &, int first, int last) {
            m_told << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                             m_told << QStringLiteral("changed %1-%2").arg(topLeft.row()).arg(bottomRight.row());
                         });
        // No case expects a reset, so a model that rebuilt itself wholesale would fail even if its
        // rows came out right.
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { m_told << QStringLiteral("reset"); });
    }
    const QStringList &told() const { return m_told; }

private:
    QStringList m_told;
};

} // namespace

// A list of rows laid against the one shown, by key: the view hears of the rows that came, went or changed.
class TestKeyedRowsModel : public QObject
{
    Q_OBJECT

private slots:
    void aNewListIsToldRowByRow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("first rows") << "" << "a=1 b=2" << QStringList{"inserted 0-1"};
        QTest::newRow("the same rows again") << "a=1 b=2" << "a=1 b=2" << QStringList{};
        QTest::newRow("a newest row on top") << "a=1 b=2" << "n=0 a=1 b=2" << QStringList{"inserted 0-0"};
        QTest::newRow("a row at the end") << "a=1 b=2" << "a=1 b=2 c=3" << QStringList{"inserted 2-2"};
        QTest::newRow("a row gone from the middle") << "a=1 b=2 c=3" << "a=1 c=3" << QStringList{"removed 1-1"};
        QTest::newRow("one row's value") << "a=1 b=2 c=3" << "a=1 b=9 c=3" << QStringList{"changed 1-1"};
        QTest::newRow("two rows' values apart") << "a=1 b=2 c=3" << "a=7 b=2 c=9"
                                                << QStringList{"changed 0-0", "changed 2-2"};
        // Ranges count rows as they stand when told: a was row 0, but n has already gone in above
        // it, so its change is at 1.
        QTest::newRow("a new row beside a changed one") << "a=1 b=2" << "n=0 a=5 b=2"
                                                        << QStringList{"inserted 0-0", "changed 1-1"};
        QTest::newRow("one row for another") << "a=1 b=2 c=3" << "a=1 x=2 c=3"
                                             << QStringList{"removed 1-1", "inserted 1-1"};
        QTest::newRow("all rows gone") << "a=1 b=2" << "" << QStringList{"removed 0-1"};
        // Keys that change places count as gone and new, not as moved: both rows are removed, then
        // both inserted.
        QTest::newRow("swapped rows") << "a=1 b=2" << "b=2 a=1" << QStringList{"removed 0-1", "inserted 0-1"};
    }

    void aNewListIsToldRowByRow()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, told);

        // GIVEN a model that shows the rows before, watched the way views use it
        KeyedRowsModel model(QStringLiteral("id"), "entry");
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rowsOf(before));
        Announcements announcements(model);
        QSignalSpy counts(&model, &KeyedRowsModel::countChanged);

        // WHEN the rows after arrive
        model.setRows(rowsOf(after));

        // THEN the view was told only of what differs, and reads the new rows
        QCOMPARE(announcements.told(), told);
        // The count is told at most once per list, and by size alone: 0 to 2 rows gives one
        // signal, while the swap, with 2 rows before and after, gives none.
        QCOMPARE(counts.count(), rowsOf(before).size() == rowsOf(after).size() ? 0 : 1);
        QCOMPARE(model.rows(), rowsOf(after));
        QCOMPARE(model.count(), int(rowsOf(after).size()));
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.data(model.index(row), model.roleNames().key("entry")).toMap(), rowsOf(after).at(row));
    }
};

QTEST_GUILESS_MAIN(TestKeyedRowsModel)
#include "tst_keyed_rows_model.moc"
