/*
 * Checks the to-do record and the lists built from it as plain values, with no backend involved.
 * The small builders make open and done to-dos with due times in local time; the tests hand them
 * to Task and TasksState and compare ids, fields or counts. Where a result depends on the current
 * moment, the test passes that moment in, so the expected dueness doesn't shift with the clock.
 * Methods ending in _data fill a table, and Qt runs the test of the same name once per row.
 */
#include "domain/tasks/models/task.h"
#include "domain/tasks/state/tasks_state.h"

#include <QJsonObject>
#include <QTest>

using namespace corvella;

namespace {

// Given no time zone, QDateTime takes the date and time as local, so "today" and "tomorrow" in the
// tests mean the same calendar days on a machine in another zone.
QDateTime localAt(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2027, month, day), QTime(hour, minute));
}

Task openTask(const QString &id, std::optional<QDateTime> due = std::nullopt, bool allDay = false)
{
    Task task;
    task.id = id;
    task.userId = QStringLiteral("u1");
    if (due)
        task.dueAt = Timestamp::fromDateTime(*due);
    task.dueAllDay = allDay;
    return task;
}

// An empty noteId leaves the field unset instead of storing an empty string, so such a to-do
// belongs to no note.
Task doneTask(const QString &id, const QString &noteId = {})
{
    Task task = openTask(id).copyWith(Timestamp::now());
    if (!noteId.isEmpty())
        task.noteId = noteId;
    return task;
}

// Keeps the order of the list, so comparing the result checks positions as well as membership.
QStringList idsOf(const QList<Task> &tasks)
{
    QStringList ids;
    for (const Task &task : tasks)
        ids << task.id;
    return ids;
}

} // namespace

// How a to-do row reads, when a to-do counts as overdue or due today, and the lists' own operations.
class TestTaskRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsRowsLeniently()
    {
        // A row with little in it: the defaults fill in, an unreadable time reads as none, the creation time
        // as the time of reading.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        // Four fields hold the wrong kind of value here: a due time that is no time, a number for
        // the completion, text for the notes object and an owner of blanks only. They must read as
        // absent, not throw.
        const Task sparse = Task::fromJson(QJsonObject{{"id", "t1"}, {"user_id", "u1"}, {"due_at", "soon"},
                                                       {"completed_at", 5}, {"created_at", "yesterday"},
                                                       {"notes", "not an object"}, {"owner", "  "}});
        QCOMPARE(sparse.source, QStringLiteral("manual"));
        QCOMPARE(sparse.text, QString());
        QVERIFY(!sparse.dueAllDay);
        QVERIFY(!sparse.dueAt);
        QVERIFY(!sparse.isDone());
        QVERIFY(!sparse.owner);
        QVERIFY(!sparse.noteTitle);
        QVERIFY(sparse.createdAt.toDateTime() >= before);

        const Task full = Task::fromJson(QJsonObject{{"id", "t2"}, {"user_id", "u1"}, {"text", "Call Jon"},
                                                     {"source", "note"}, {"source_item_id", "a1"},
                                                     {"due_at", "2027-03-01T10:00:00Z"}, {"due_all_day", true},
                                                     {"created_at", "2027-02-01T09:00:00Z"},
                                                     {"notes", QJsonObject{{"title", "Weekly"}}}});
        QCOMPARE(full.sourceItemId, std::optional<QString>("a1"));
        QCOMPARE(full.noteTitle, std::optional<QString>("Weekly"));
        // The flag alone makes this all-day, though the due time carries an hour.
        QVERIFY(full.isAllDay());
        QCOMPARE(full.createdAt, *Timestamp::tryParse("2027-02-01T09:00:00Z"));
    }

    // What a row can't do without is id and user_id. The owner field is something else and
    // optional: a blank one was accepted above.
    void refusesRowsWithoutOwnerOrId_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::newRow("no id") << QJsonObject{{"user_id", "u1"}, {"text", "x"}};
        QTest::newRow("id not text") << QJsonObject{{"id", 7}, {"user_id", "u1"}};
        QTest::newRow("no user") << QJsonObject{{"id", "t1"}};
        // Leaving due_all_day out reads as false, but a value of the wrong type is refused, unlike
        // a bad due_at or completed_at.
        QTest::newRow("all-day not a boolean") << QJsonObject{{"id", "t1"}, {"user_id", "u1"}, {"due_all_day", "yes"}};
    }
    void refusesRowsWithoutOwnerOrId()
    {
        QFETCH(QJsonObject, row);
        QVERIFY_THROWS_EXCEPTION(std::exception, Task::fromJson(row));
    }

    // Overdue and due today are separate answers and can both be true: a timed to-do due at 12:00
    // and seen at 13:00 is late, yet still belongs to today. Marked all-day, the same to-do isn't
    // late until the next day.
    void dueness_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<bool>("dueToday");

        const QDateTime oneOClock = localAt(1, 10, 13);
        QTest::newRow("timed, due at noon, seen at 13:00") << localAt(1, 10, 12) << false << oneOClock << true << true;
        QTest::newRow("all-day at noon, seen at 13:00 of its day") << localAt(1, 10, 12) << true << oneOClock << false << true;
        QTest::newRow("all-day at noon, seen the next morning") << localAt(1, 10, 12) << true << localAt(1, 11, 8) << true << false;
        QTest::newRow("23:59 counts as all-day") << localAt(1, 10, 23, 59) << false << oneOClock << false << true;
        QTest::newRow("timed later today") << localAt(1, 10, 18) << false << oneOClock << false << true;
        QTest::newRow("tomorrow") << localAt(1, 11, 9) << false << oneOClock << false << false;
    }
    void dueness()
    {
        QFETCH(QDateTime, due);
        QFETCH(bool, allDay);
        QFETCH(QDateTime, now);
        QFETCH(bool, overdue);
        QFETCH(bool, dueToday);
        const Task task = openTask("t", due, allDay);
        QCOMPARE(task.isOverdue(now), overdue);
        QCOMPARE(task.isDueToday(now), dueToday);
        // A done to-do is never overdue.
        QVERIFY(!task.copyWith(Timestamp::now()).isOverdue(now));
    }

    void ordersByUrgency()
    {
        const QDateTime now = localAt(1, 10, 13);
        QList<Task> tasks{openTask("none"), openTask("later", localAt(1, 20, 9)), openTask("today18", localAt(1, 10, 18)),
                          openTask("overdue9", localAt(1, 9, 9)), openTask("today15", localAt(1, 10, 15)),
                          openTask("overdue12", localAt(1, 10, 12))};
        // The comparison returns a negative number when a comes first; testing for < 0 gives the
        // strict ordering the sort needs. Capturing one now keeps the answers consistent during
        // the sort.
        std::stable_sort(tasks.begin(), tasks.end(),
                         [&now](const Task &a, const Task &b) { return Task::compareUrgency(a, b, now) < 0; });
        // Overdue ones lead, oldest first, then today's by hour. A to-do without a due time comes
        // before one due on a later day.
        QCOMPARE(idsOf(tasks), QStringList({"overdue9", "overdue12", "today15", "today18", "none", "later"}));
    }

    void copyWithChangesOnlyTheCompletion()
    {
        const Task done = doneTask("t1", "n1");
        // The second argument clears the completion and wins over a time passed along with it.
        QVERIFY(!done.copyWith(Timestamp::now(), true).isDone());
        // Passing no time keeps the old completion, so leaving it out is not a way to reopen a
        // to-do.
        QCOMPARE(done.copyWith().completedAt, done.completedAt);
        QCOMPARE(done.copyWith(std::nullopt, true).noteId, done.noteId);
    }

    void stateOperations()
    {
        const TasksState state({openTask("a"), openTask("b"), openTask("c")}, {doneTask("d")});
        QCOMPARE(state.indexOf("c"), 2);
        // The index counts within the to-do's own list: "d" is first among the done ones, so 0 and
        // not 3.
        QCOMPARE(state.indexOf("d"), 0);
        QCOMPARE(state.indexOf("x"), -1);
        // Ticked: to the top of the done list; put back: at its index, clamped.
        const TasksState ticked = state.placing(state.open().at(1).copyWith(Timestamp::now()));
        QCOMPARE(idsOf(ticked.open()), QStringList({"a", "c"}));
        QCOMPARE(idsOf(ticked.completed()), QStringList({"b", "d"}));
        // The to-do's own completion picks the list, so an open "b" leaves the done list and lands
        // at index 1.
        QCOMPARE(idsOf(ticked.placing(openTask("b"), 1).open()), QStringList({"a", "b", "c"}));
        // Index 9 is past the end of a list of two, so "b" goes last.
        QCOMPARE(idsOf(ticked.placing(openTask("b"), 9).open()), QStringList({"a", "c", "b"}));
        // The original state still has "b" among its open ones, because placing returns a new
        // state and leaves the old one as it was.
        QCOMPARE(idsOf(state.without("b").open()), QStringList({"a", "c"}));
        Task renamed = openTask("b");
        renamed.text = QStringLiteral("Renamed");
        QCOMPARE(state.replacing(renamed).open().at(1).text, QStringLiteral("Renamed"));
        QVERIFY(TasksState().isEmpty());
        QVERIFY(!state.isEmpty());
    }

    void countsProgressPerNote()
    {
        Task open1 = openTask("o1");
        open1.noteId = QStringLiteral("n1");
        Task open2 = openTask("o2");
        open2.noteId = QStringLiteral("n1");
        Task open3 = openTask("o3");
        open3.noteId = QStringLiteral("n1");
        const TasksState state({open1, open2, open3, openTask("loose")},
                               {doneTask("d1", "n1"), doneTask("d2", "n1"), doneTask("d3", "n2")});
        const QHash<QString, TaskProgress> progress = state.progressByNote();
        // The first number is the done count, the second the total: n1 has three open and two
        // done, hence 2 of 5. The extra parentheses keep the macro from splitting its arguments at
        // the comma inside the braces.
        QCOMPARE(progress.value("n1"), (TaskProgress{2, 5}));
        QCOMPARE(progress.value("n2"), (TaskProgress{1, 1}));
        // No to-do names n3, so the hash hands back a default value, which must read as zero of
        // zero.
        QCOMPARE(progress.value("n3"), (TaskProgress{0, 0}));
    }
};

QTEST_GUILESS_MAIN(TestTaskRecord)
#include "tst_task_record.moc"
