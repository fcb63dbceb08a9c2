#include "core/l10n/app_localizations.h"
#include "core/state/keyed_rows_model.h"
#include "features/todos/todo_section_rows.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

Task todo(const QString &id, std::optional<QDateTime> due = std::nullopt, bool done = false)
{
    Task task;
    task.id = id;
    task.userId = QStringLiteral("u1");
    task.text = id;
    if (due)
        task.dueAt = Timestamp::fromDateTime(*due);
    if (done)
        task.completedAt = Timestamp::now();
    return task;
}

QStringList keysOf(const QList<QVariantMap> &rows)
{
    QStringList keys;
    for (const QVariantMap &row : rows)
        keys << row.value("key").toString();
    return keys;
}

} // namespace

// The to-do view's sections as the rows of its list model: headers only over sections that hold to-dos,
// completed rows only when expanded, and a linger that ends telling the view only the rows that moved.
class TestTodoSectionRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsFollowTheSections()
    {
        const AppLocalizationsEn english;
        const QDateTime now(QDate(2027, 1, 10), QTime(14, 0));
        const Task late = todo("late", QDateTime(QDate(2027, 1, 9), QTime(9, 0)));
        TickLinger linger;
        linger.hold(late, 0);
        const QList<OpenEntry> open = linger.merge({todo("soon", QDateTime(QDate(2027, 1, 11), QTime(9, 0))), todo("free")});
        const QList<Task> done{late.copyWith(Timestamp::now()), todo("old", std::nullopt, true)};

        const QList<QVariantMap> collapsed =
            todoSectionRows(todo_sections::build(open, done, TodoGrouping::due, false, now, english), false, now);
        QCOMPARE(keysOf(collapsed), QStringList({"header:__overdue_section", "taskrow-open-late", "header:group:__tomorrow", "taskrow-open-soon",
                                                 "header:group:__nodate", "taskrow-open-free", "header:__completed_section"}));
        QVERIFY(collapsed.at(1).value("leaving").toBool());
        QCOMPARE(collapsed.last().value("count").toInt(), 1);
        QCOMPARE(collapsed.last().value("expanded").toBool(), false);

        // WHEN the linger ends and the Completed section is open
        KeyedRowsModel model(QStringLiteral("key"), "row");
        model.setRows(collapsed);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        linger.release("late");
        const QList<Task> stillOpen{todo("soon", QDateTime(QDate(2027, 1, 11), QTime(9, 0))), todo("free")};
        model.setRows(todoSectionRows(
            todo_sections::build(linger.merge(stillOpen), done, TodoGrouping::due, true, now, english), true, now));

        // THEN the overdue section is gone and the ticked to-do heads the completed rows
        QCOMPARE(keysOf(model.rows()), QStringList({"header:group:__tomorrow", "taskrow-open-soon", "header:group:__nodate",
                                                    "taskrow-open-free", "header:__completed_section", "taskrow-done-late", "taskrow-done-old"}));
        QVERIFY(removed.size() >= 1);
    }
};

QTEST_GUILESS_MAIN(TestTodoSectionRows)
#include "tst_todo_section_rows.moc"
