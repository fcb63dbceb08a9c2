/*
 * Tests two pure steps of changing a to-do. The first compares an edit with the current task and
 * yields the columns to write, plus a changed copy of the task that must agree with them. The
 * second applies an insert, update or removal to the cached JSON object with its open and
 * completed lists, moving a row between them when its completion changes. Results are compared as
 * compact JSON or as joined ids, so both content and order count.
 */
#include "domain/tasks/data/task_lists_cache.h"
#include "domain/tasks/state/task_patch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// Builds a row whose text equals its id. An open row carries completed_at as an explicit null
// instead of lacking the column.
QJsonObject rowOf(const QString &id, bool done = false)
{
    QJsonObject row{{"id", id}, {"user_id", "u1"}, {"text", id}};
    row.insert("completed_at", done ? QJsonValue("2027-01-01T10:00:00Z") : QJsonValue(QJsonValue::Null));
    return row;
}

// Joins the ids in list order. A missing list reads the same as an empty one, while a stray value
// that is not an object adds an empty id: a row a followed by 5 would give "a," and fail the
// comparison.
QString idsOf(const QJsonObject &lists, const QString &key)
{
    QStringList ids;
    for (const QJsonValue &row : lists.value(key).toArray())
        ids << row.toObject().value("id").toString();
    return ids.join(',');
}

// QJsonObject keeps its keys sorted, so the text does not depend on the order in which columns
// were inserted. That is why due_all_day comes before due_at below.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// What an edit of a to-do writes, and how a change queued offline reshapes the lists kept on this device.
class TestTaskChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("owner");
        // Tells an owner that was not given from one given as blank; an empty string in the owner
        // column alone could mean either.
        QTest::addColumn<bool>("giveOwner");
        QTest::addColumn<bool>("clearOwner");
        QTest::addColumn<QString>("currentOwner");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<bool>("clearPriority");
        QTest::addColumn<QByteArray>("columns");

        // The to-do reads "Call Jon", priority "high", with the owner of the row's column.
        QTest::newRow("blank text saves nothing") << "   " << "" << false << false << "" << "" << false << QByteArray("{}");
        // The text is trimmed before it is compared, so added spaces alone do not cause a write.
        QTest::newRow("same text once trimmed") << " Call Jon " << "" << false << false << "" << "" << false << QByteArray("{}");
        QTest::newRow("new text, trimmed") << " Call John " << "" << false << false << "" << "" << false
                                           << QByteArray(R"({"text":"Call John"})");
        QTest::newRow("same owner once trimmed") << "" << " Ada " << true << false << "Ada" << "" << false << QByteArray("{}");
        // A blank owner means removal, written as null and not as an empty string. The next row
        // shows that nothing is written when there was no owner to remove.
        QTest::newRow("blank owner clears one") << "" << "  " << true << false << "Ada" << "" << false
                                                << QByteArray(R"({"owner":null})");
        QTest::newRow("blank owner without one") << "" << "  " << true << false << "" << "" << false << QByteArray("{}");
        QTest::newRow("new owner") << "" << " Bo " << true << false << "Ada" << "" << false << QByteArray(R"({"owner":"Bo"})");
        // The explicit clear writes null even though the task has no owner, unlike a blank owner
        // in the same situation.
        QTest::newRow("clearing the owner") << "" << "" << false << true << "" << "" << false << QByteArray(R"({"owner":null})");
        QTest::newRow("same priority") << "" << "" << false << false << "" << "high" << false << QByteArray("{}");
        QTest::newRow("new priority") << "" << "" << false << false << "" << "low" << false << QByteArray(R"({"priority":"low"})");
        QTest::newRow("clearing the priority") << "" << "" << false << false << "" << "" << true
                                               << QByteArray(R"({"priority":null})");
    }
    void patch()
    {
        QFETCH(QString, text);
        QFETCH(QString, owner);
        QFETCH(bool, giveOwner);
        QFETCH(bool, clearOwner);
        QFETCH(QString, currentOwner);
        QFETCH(QString, priority);
        QFETCH(bool, clearPriority);
        QFETCH(QByteArray, columns);
        Task task;
        task.id = QStringLiteral("t1");
        task.text = QStringLiteral("Call Jon");
        task.priority = QStringLiteral("high");
        // An empty cell leaves the task without an owner, which is not the same as an owner with
        // an empty name.
        if (!currentOwner.isEmpty())
            task.owner = currentOwner;
        TaskChanges changes;
        // Set even when the text is blank, since a given blank owner is one of the cases under
        // test.
        if (giveOwner)
            changes.owner = owner;
        changes.clearOwner = clearOwner;
        // An empty cell means that no priority was given, so the patch must leave that column out.
        if (!priority.isEmpty())
            changes.priority = priority;
        changes.clearPriority = clearPriority;

        const TaskPatch patch = taskPatchOf(task, text, changes);
        QCOMPARE(compact(patch.columns), columns);
        // The changed task has to match what is written. A cleared owner is null in the columns
        // and unset in the task, and both read as an empty string here.
        if (patch.columns.contains("owner"))
            QCOMPARE(patch.changed.owner.value_or(QString()), patch.columns.value("owner").toString());
    }

    void patchOfDue()
    {
        Task task;
        task.id = QStringLiteral("t1");
        task.dueAt = Timestamp::tryParse("2027-01-10T12:00:00Z");
        task.dueAllDay = true;
        // A given due time is written even when it equals the current one; the all-day flag goes with it.
        TaskChanges same;
        same.dueAt = task.dueAt;
        // The task was an all-day one, yet the flag is written as false, because the change gives
        // a time without asking for all day. Times are written in UTC with six decimals.
        QCOMPARE(compact(taskPatchOf(task, {}, same).columns),
                 QByteArray(R"({"due_all_day":false,"due_at":"2027-01-10T12:00:00.000000Z"})"));
        TaskChanges cleared;
        cleared.clearDue = true;
        // Gives a time and asks for a clear at once: the clear wins, so due_at is written as null
        // and the changed task has no due time.
        cleared.dueAt = task.dueAt;
        const TaskPatch patch = taskPatchOf(task, {}, cleared);
        QCOMPARE(compact(patch.columns), QByteArray(R"({"due_all_day":false,"due_at":null})"));
        QVERIFY(!patch.changed.dueAt);
    }

    void cachePatch_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonObject>("patch");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("completed");

        // Before: open a,b,c; completed d,e.
        QTest::newRow("ticked moves to the top of completed")
            << "b" << QJsonObject{{"completed_at", "2027-01-02T00:00:00Z"}} << "a,c" << "b,d,e";
        // A null completed_at reopens the row. It goes to the front of the open list, ahead of a,
        // and not back to some earlier place.
        QTest::newRow("unticked moves to the top of open") << "e" << QJsonObject{{"completed_at", QJsonValue::Null}}
                                                            << "e,a,b,c" << "d";
        QTest::newRow("other columns stay in place") << "b" << QJsonObject{{"text", "new"}} << "a,b,c" << "d,e";
        // The patch says nothing about completion, so the row's own completed_at still counts and
        // e stays among the completed ones.
        QTest::newRow("done and patched stays in place") << "e" << QJsonObject{{"text", "new"}} << "a,b,c" << "d,e";
        // A null completed_at would put a known row at the top of open, but an id found in neither
        // list must not create a row.
        QTest::newRow("an unknown id changes nothing") << "zz" << QJsonObject{{"completed_at", QJsonValue::Null}}
                                                       << "a,b,c" << "d,e";
    }
    void cachePatch()
    {
        QFETCH(QString, id);
        QFETCH(QJsonObject, patch);
        QFETCH(QString, open);
        QFETCH(QString, completed);
        const QJsonObject lists{{"open", QJsonArray{rowOf("a"), rowOf("b"), rowOf("c")}},
                                {"completed", QJsonArray{rowOf("d", true), rowOf("e", true)}}};
        const QJsonObject patched = task_lists_cache::withUpdated(lists, id, patch);
        QCOMPARE(idsOf(patched, "open"), open);
        QCOMPARE(idsOf(patched, "completed"), completed);
        // The row may have changed lists, so both are searched. The text is checked just for
        // patches that carry one, to show that the patch was merged into the row and not merely
        // used to place it.
        for (const QString &key : {QStringLiteral("open"), QStringLiteral("completed")}) {
            for (const QJsonValue &row : patched.value(key).toArray()) {
                if (row.toObject().value("id") == id && patch.contains("text"))
                    QCOMPARE(row.toObject().value("text").toString(), QStringLiteral("new"));
            }
        }
    }

    void cacheInsertAndRemove()
    {
        // A kept entry missing a list, holding a stray value: both lists come out clean.
        const QJsonObject lists{{"open", QJsonArray{rowOf("a"), 5}}};
        // The new row goes to the front of the open list. The stray 5 has to be dropped, or the
        // ids would read "n,a," with an empty one at the end.
        const QJsonObject inserted = task_lists_cache::withInserted(lists, rowOf("n"));
        QCOMPARE(idsOf(inserted, "open"), QStringLiteral("n,a"));
        QCOMPARE(idsOf(inserted, "completed"), QString());
        // The id a is in both lists here, and removing it must clear both: b is left in open and
        // nothing in completed.
        const QJsonObject removed =
            task_lists_cache::withRemoved(QJsonObject{{"open", QJsonArray{rowOf("a"), rowOf("b")}},
                                                      {"completed", QJsonArray{rowOf("a", true)}}}, "a");
        QCOMPARE(idsOf(removed, "open"), QStringLiteral("b"));
        QCOMPARE(idsOf(removed, "completed"), QString());
    }
};

QTEST_GUILESS_MAIN(TestTaskChanges)
#include "tst_task_changes.moc"
