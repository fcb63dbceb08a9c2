#include "core/l10n/app_localizations.h"
#include "domain/tasks/presentation/due_label.h"
#include "domain/tasks/presentation/tick_linger.h"
#include "domain/tasks/presentation/todo_sections.h"

#include <QTest>

#include <ctime>

using namespace corvella;

namespace {

const AppLocalizationsEn kEnglish;

// Gives local time, so the instant behind it depends on the zone set in initTestCase.
QDateTime at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Every task gets the same creation time, so a creation time cannot explain the order of two tasks
// in an expected result. Without a due argument, dueAt stays unset.
Task todo(const QString &id, std::optional<QDateTime> due = std::nullopt)
{
    Task task;
    task.id = id;
    task.userId = QStringLiteral("u1");
    task.text = id;
    if (due)
        task.dueAt = Timestamp::fromDateTime(*due);
    task.createdAt = Timestamp::fromDateTime(at(2027, 1, 10, 9));
    return task;
}

// Works on its own copy and returns it. A field name other than these three changes nothing and
// raises no error, so a typo in a row only shows as a wrong group.
Task withField(Task task, const QString &field, const QString &value)
{
    if (field == QLatin1String("priority"))
        task.priority = value;
    else if (field == QLatin1String("owner"))
        task.owner = value;
    else if (field == QLatin1String("note"))
        task.noteId = value;
    return task;
}

QString ids(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &task : tasks)
        out << task.id;
    return out.join(',');
}

// The overdue and done parts are printed even when empty, while groups appear only if build
// returned them. One task due tomorrow gives "overdue[] Tomorrow[a] done[]", so an unwanted empty
// group would show up as "Label[]".
QString shape(const TodoSections &sections)
{
    QStringList parts{QStringLiteral("overdue[") + ids(sections.overdue) + QLatin1Char(']')};
    for (const TodoGroup &group : sections.groups)
        parts << group.label + QLatin1Char('[') + ids(group.tasks) + QLatin1Char(']');
    parts << QStringLiteral("done[") + ids(sections.completed) + QLatin1Char(']');
    return parts.join(' ');
}

// Wraps plain open tasks as entries that are not leaving, for the tests that need no TickLinger.
QList<OpenEntry> entries(const QList<Task> &tasks)
{
    QList<OpenEntry> open;
    for (const Task &task : tasks)
        open.append({false, task});
    return open;
}

} // namespace

// The words and buckets of due dates, holding ticked to-dos in place, and the sections of the to-do view.
class TestTodoPresentation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The clock-change rows need a zone with daylight saving time.
        qputenv("TZ", "Europe/Berlin");
        // The C library caches the zone. Reading TZ again here makes later local time conversions
        // use Berlin.
        tzset();
    }

    // Label and bucket sit in the same row because they can disagree on purpose: a time already
    // past today still reads "Today" but belongs to the overdue bucket.
    void dueWords_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("bucket");

        const QDateTime tenth = at(2027, 1, 10, 14);
        QTest::newRow("overdue earlier today") << tenth << at(2027, 1, 10, 13) << false << "Today, 1:00 PM" << "__overdue";
        QTest::newRow("later today") << tenth << at(2027, 1, 10, 18) << false << "Today, 6:00 PM" << "__today";
        QTest::newRow("today at 3:05 PM") << tenth << at(2027, 1, 10, 15, 5) << false << "Today, 3:05 PM" << "__today";
        QTest::newRow("tomorrow at midnight") << tenth << at(2027, 1, 11, 0) << false << "Tomorrow, 12:00 AM" << "__tomorrow";
        QTest::newRow("tomorrow, all day") << tenth << at(2027, 1, 11, 12) << true << "Tomorrow" << "__tomorrow";
        // Day seven is still within the week. The time is left out of the label although the task
        // is not marked all-day, because 23:59 counts as no particular time.
        QTest::newRow("seven days, 23:59 reads as all-day") << tenth << at(2027, 1, 17, 23, 59) << false << "Jan 17" << "__week";
        // Days are counted by calendar date. This is only 7 days and 10 hours after now, yet the
        // date is eight days on, so it falls into later.
        QTest::newRow("eight days") << tenth << at(2027, 1, 18, 0) << false << "Jan 18, 12:00 AM" << "__later";
        QTest::newRow("yesterday") << tenth << at(2027, 1, 9, 9) << false << "Yesterday, 9:00 AM" << "__overdue";
        QTest::newRow("another year") << tenth << at(2028, 3, 7, 9) << false << "Mar 7, 2028, 9:00 AM" << "__later";
        // The day count goes before the year: a due date in another year still reads "Tomorrow"
        // when it is the next date.
        QTest::newRow("1 January seen on 31 December") << at(2026, 12, 31, 10) << at(2027, 1, 1, 9) << true << "Tomorrow" << "__tomorrow";
        // 28 March has 23 hours in this zone. Dividing the time between the two midnights by 24
        // hours would round down to 0 days and say "Today".
        QTest::newRow("over the short day of spring") << at(2027, 3, 28, 10) << at(2027, 3, 29, 9) << false << "Tomorrow, 9:00 AM" << "__tomorrow";
        QTest::newRow("into the short day of spring") << at(2027, 3, 27, 23, 30) << at(2027, 3, 28, 23, 0) << false << "Tomorrow, 11:00 PM" << "__tomorrow";
        QTest::newRow("over the long day of autumn") << at(2027, 10, 31, 10) << at(2027, 11, 1, 0, 30) << false << "Tomorrow, 12:30 AM" << "__tomorrow";
        // Only 26.5 hours pass here (1 + 25 + 0.5), but the date moves on by two, so neither the
        // word nor the bucket may be tomorrow.
        QTest::newRow("two days over autumn") << at(2027, 10, 30, 23) << at(2027, 11, 1, 0, 30) << false << "Nov 1, 12:30 AM" << "__week";
    }
    void dueWords()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, due);
        QFETCH(bool, allDay);
        QFETCH(QString, label);
        QFETCH(QString, bucket);
        QCOMPARE(formatDueLabel(due, allDay, now, kEnglish), label);
        // dueBucket reads the all-day flag from the task, while formatDueLabel takes it as an
        // argument, so it has to be set here for both to judge the same case.
        Task task = todo("t", due);
        task.dueAllDay = allDay;
        QCOMPARE(todo_sections::dueBucket(task, now, kEnglish).key, bucket);
    }

    void burmeseDueWords()
    {
        const AppLocalizationsMy burmese;
        const QDateTime now = at(2027, 1, 10, 14);
        // Only the ending is compared, which leaves the month's wording free. It also shows that
        // an all-day date in the current year ends with the day, with no year or time after it.
        QCOMPARE(formatDueLabel(at(2027, 3, 7, 9), true, now, burmese).endsWith(QStringLiteral(" 7 ရက်")), true);
        QCOMPARE(formatDueLabel(at(2027, 1, 11, 9), true, now, burmese), QStringLiteral("မနက်ဖြန်"));
    }

    void priorityWords()
    {
        QCOMPARE(priorityLabel("high"), QStringLiteral("High"));
        QCOMPARE(priorityLabel("medium"), QStringLiteral("Med"));
        // A priority without a word of its own is shown as it was stored.
        QCOMPARE(priorityLabel("urgent"), QStringLiteral("urgent"));
        QCOMPARE(priorityLabel("High"), QStringLiteral("High"));
        QCOMPARE(todo_sections::priorityRank(QStringLiteral("High")), 0);
    }

    // Each row lists the holds in the order they are made, since that order decides ties between
    // equal indexes.
    void linger_data()
    {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("holds"); // "id@index", in holding order
        QTest::addColumn<QString>("merged");    // leaving ids marked with "*"

        QTest::newRow("nothing held") << QStringList{"a", "b"} << QStringList{} << "a,b";
        QTest::newRow("index -1 holds at the top") << QStringList{"a", "b"} << QStringList{"x@-1"} << "*x,a,b";
        QTest::newRow("past the end appends") << QStringList{"a"} << QStringList{"x@5"} << "a,*x";
        // Each held task is inserted at its index in turn: x at 1 gives a,x,b, then y at 1 pushes
        // x back, giving a,y,x,b. The later hold therefore comes first.
        QTest::newRow("equal indexes in holding order") << QStringList{"a", "b"} << QStringList{"x@1", "y@1"} << "a,*y,*x,b";
        // Holding x again does not make it the newest. If it did, x would be inserted last and the
        // result would be a,x,y,b.
        QTest::newRow("a re-hold keeps its place in the order") << QStringList{"a", "b"} << QStringList{"x@1", "y@1", "x@1"} << "a,*y,*x,b";
        // A held task that is also in the open list keeps its listed place and is not marked as
        // leaving.
        QTest::newRow("held and listed shows once") << QStringList{"a", "x"} << QStringList{"x@0"} << "a,x";
        // Indexes count the rows already inserted, so the order matters: y at 0 and then x at 2
        // gives y,a,x,b,c. Taking x first would give y,a,b,x,c.
        QTest::newRow("smallest index first") << QStringList{"a", "b", "c"} << QStringList{"x@2", "y@0"} << "*y,a,*x,b,c";
    }
    void linger()
    {
        QFETCH(QStringList, open);
        QFETCH(QStringList, holds);
        QFETCH(QString, merged);
        TickLinger linger;
        for (const QString &hold : holds)
            linger.hold(todo(hold.section('@', 0, 0)), hold.section('@', 1).toInt());
        QList<Task> tasks;
        for (const QString &id : open)
            tasks << todo(id);
        QStringList out;
        for (const OpenEntry &entry : linger.merge(tasks))
            out << (entry.leaving ? QStringLiteral("*") : QString()) + entry.task.id;
        QCOMPARE(out.join(','), merged);
        // Merging releases nothing: a hold remains even when its task was also in the open list.
        QCOMPARE(linger.isEmpty(), holds.isEmpty());
    }

    // release tells whether the id was held, and hold returns the entry with a negative index
    // already raised to 0.
    void lingerRelease()
    {
        TickLinger linger;
        QVERIFY(!linger.release("x"));
        QCOMPARE(linger.hold(todo("x"), -3).index, 0);
        QVERIFY(linger.release("x"));
        QVERIFY(linger.isEmpty());
    }

    void sections_data()
    {
        // The grouping travels as an int, a type the test table can store without registration,
        // and is turned back into the enum in sections().
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<Task>>("open");
        QTest::addColumn<QString>("expected");

        const QDateTime d = at(2027, 1, 10, 0);
        // Seen from 14:00 on 10 January, "over" is due an hour ago, and "today" and "today2" both
        // at 18:00. The list is deliberately out of time order, so the expected order has to come
        // from sorting.
        const QList<Task> dated{todo("nodate"), todo("later", d.addDays(9)), todo("today", d.addSecs(18 * 3600)),
                                todo("over", d.addSecs(13 * 3600)), todo("tomorrow", d.addDays(1)),
                                todo("today2", d.addSecs(18 * 3600))};
        QTest::newRow("by due: buckets in time order, equal times keep order")
            << int(TodoGrouping::due) << dated
            << "overdue[over] Today[today,today2] Tomorrow[tomorrow] Later[later] No date[nodate] done[]";
        // Overdue tasks are sorted by due time too: o2 from 8 January comes before o1 from 01:00
        // on the 10th, the reverse of the input.
        QTest::newRow("all overdue by due: no groups")
            << int(TodoGrouping::due) << QList<Task>{todo("o1", d.addSecs(3600)), todo("o2", d.addDays(-2))}
            << "overdue[o2,o1] done[]";
        // Grouping compares the stored value exactly, so "High" joins the tasks without a
        // priority, which keep their input order.
        QTest::newRow("by priority, a capital H has none")
            << int(TodoGrouping::priority)
            << QList<Task>{withField(todo("cap"), "priority", "High"), withField(todo("low"), "priority", "low"),
                           withField(todo("high"), "priority", "high"), todo("none")}
            << "overdue[] High priority[high] Low priority[low] No priority[cap,none] done[]";
        // Names match after trimming and ignoring case, and the group is labelled with the first
        // spelling met. A name of blanks only counts as unassigned.
        QTest::newRow("by assignee, names by letter case and blanks")
            << int(TodoGrouping::assignee)
            << QList<Task>{withField(todo("a1"), "owner", "Mya"), withField(todo("b"), "owner", "  "),
                           withField(todo("a2"), "owner", "mya ")}
            << "overdue[] Mya[a1,a2] Unassigned[b] done[]";
        // Groups follow the first appearance of their note, so n1b joins n1 ahead of the later
        // ones. The note id keeps the two untitled notes apart although their labels are equal.
        QTest::newRow("by note, untitled notes by id")
            << int(TodoGrouping::note)
            << QList<Task>{withField(todo("n1"), "note", "note-1"), todo("hand"), withField(todo("n2"), "note", "note-2"),
                           withField(todo("n1b"), "note", "note-1")}
            << "overdue[] Untitled note[n1,n1b] Added by hand[hand] Untitled note[n2] done[]";
    }
    void sections()
    {
        QFETCH(int, mode);
        QFETCH(QList<Task>, open);
        QFETCH(QString, expected);
        const TodoSections built = todo_sections::build(entries(open), {}, TodoGrouping(mode), false,
                                                        at(2027, 1, 10, 14), kEnglish);
        QCOMPARE(shape(built), expected);
    }

    // During the linger the same to-do exists twice: as the held open copy and as the ticked one
    // in the completed list. The open entry wins, so it stays overdue and is dropped from
    // completed.
    void lingeringOverdueStaysOverdueAndOutOfCompleted()
    {
        const QDateTime now = at(2027, 1, 10, 14);
        const Task overdue = todo("late", at(2027, 1, 9, 9));
        Task ticked = overdue.copyWith(Timestamp::now());
        TickLinger linger;
        linger.hold(overdue, 0);
        const QList<OpenEntry> open = linger.merge({todo("other")});
        // With the flag false, completed is still filled but its tasks are left out of rowOrder.
        // With true, as below, they follow the open rows.
        const TodoSections hidden = todo_sections::build(open, {ticked, todo("old").copyWith(Timestamp::now())},
                                                         TodoGrouping::date, false, now, kEnglish);
        QCOMPARE(ids(hidden.overdue), QStringLiteral("late"));
        QCOMPARE(ids(hidden.completed), QStringLiteral("old"));
        QCOMPARE(hidden.rowOrder, QStringList({"late", "other"}));
        QVERIFY(hidden.leaving.contains("late"));
        const TodoSections shown = todo_sections::build(open, {ticked, todo("old").copyWith(Timestamp::now())},
                                                        TodoGrouping::date, true, now, kEnglish);
        QCOMPARE(shown.rowOrder, QStringList({"late", "other", "old"}));
        // "other" has no due date but was created on the day of now. Under this grouping it is
        // headed "Today", where grouping by due would put it under "No date".
        QCOMPARE(shown.groups.at(0).label, QStringLiteral("Today"));
    }
};

QTEST_GUILESS_MAIN(TestTodoPresentation)
#include "tst_todo_presentation.moc"
