#include "domain/tasks/state/tasks_notifier.h"
#include "features/todos/preview/tasks_preview_state.h"
#include "features/todos/sheet/todo_draft.h"
#include "features/todos/sheet/todo_sheet_handler.h"
#include "features/todos/view/todo_key_step.h"
#include "features/todos/view/todo_view_state.h"

#include "profile_world.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

// Builds a to-do in memory only; nothing is stored. Without a due date dueAt stays unset, and a
// done one is stamped with the current time.
Task viewTask(const QString &id, std::optional<QDateTime> due = std::nullopt, bool done = false)
{
    Task task;
    task.id = id;
    task.text = QStringLiteral("Do ") + id;
    if (due)
        task.dueAt = Timestamp::fromDateTime(*due);
    if (done)
        task.completedAt = Timestamp::now();
    return task;
}

// Stores a to-do of the user's at the stand-in; the id the stand-in gave it.
QString storeViewTask(BackendFixture &backend, const QString &userId, QJsonObject row)
{
    row.insert("user_id", userId);
    if (!row.contains("source"))
        row.insert("source", "manual");
    // The Prefer header asks for the stored row in the reply; without it an insert would not
    // return the row that holds the new id.
    const auto reply = backend.requestJson("POST", "/rest/v1/tasks", row, backend.serviceKey(), {{"Prefer", "return=representation"}});
    const QJsonDocument body = reply.json();
    // Takes the row from a list or a bare object. An empty list gives an empty object, and so an
    // empty id.
    const QJsonObject stored = body.isArray() ? body.array().first().toObject() : body.object();
    return stored.value("id").toString();
}

// Reads the row straight from the backend, past the view's own state, so a test sees what was
// really saved. Gives an empty object when no row has that id.
QJsonObject storedViewTask(BackendFixture &backend, const QString &id)
{
    const QJsonArray rows = backend.request("GET", "/rest/v1/tasks?id=eq." + id, {}, backend.serviceKey()).array();
    return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
}

// Answers the next sheet the state asks for: reports the draft, submits it when asked, then closes.
struct SheetDriver
{
    QVariantMap properties;
    // Turns null by itself when the handler is deleted, which is how the tests notice that a sheet
    // is finished with.
    QPointer<TodoSheetHandler> handler;
    template<class State>
    explicit SheetDriver(State *state)
    {
        // The lambda holds the driver's address while the connection belongs to the state, so the
        // driver must stay in place and alive for as long as requests can come.
        QObject::connect(state, &State::sheetRequested, state, [this](const QVariantMap &shown) { take(shown); });
    }
    void take(const QVariantMap &shown)
    {
        // Each request overwrites the last one, so the values always belong to the newest sheet.
        properties = shown;
        handler = qobject_cast<TodoSheetHandler *>(shown.value("handler").value<QObject *>());
    }
};

} // namespace

// The to-do list's view: the table form's keys, what an edit or an add sends and keeps, the write-back
// offer, and the home preview's order and counts.
class TestTodoViewState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void keys_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("consumed");
        // "-" stands for a step that leaves the selection alone, while an empty string means that
        // the step clears it.
        QTest::addColumn<QString>("selectAfter");
        QTest::addColumn<QString>("toggled");
        QTest::addColumn<QString>("actions");
        // Rows a, b, c open; d done (the Completed section expanded).
        QTest::newRow("down, nothing selected") << "" << int(Qt::Key_Down) << false << true << "a" << "" << "";
        // With nothing selected the arrows enter from the ends: Down takes the first row, Up the
        // last, even when that is a done one.
        QTest::newRow("up, nothing selected") << "" << int(Qt::Key_Up) << false << true << "d" << "" << "";
        QTest::newRow("down held") << "a" << int(Qt::Key_Down) << true << true << "b" << "" << "";
        QTest::newRow("up at the first row") << "a" << int(Qt::Key_Up) << false << true << "a" << "" << "";
        QTest::newRow("down at the last row") << "d" << int(Qt::Key_Down) << false << true << "d" << "" << "";
        // Two results in one step: b is toggled and the selection moves to c, so pressing Space
        // again would go on down the list.
        QTest::newRow("space moves on") << "b" << int(Qt::Key_Space) << false << true << "c" << "b" << "";
        // The row after c is d, but d belongs to the done part, so the selection is cleared
        // instead of crossing over.
        QTest::newRow("space on the last open row clears") << "c" << int(Qt::Key_Space) << false << true << "" << "c" << "";
        // d is alone in the done part, so there is no neighbour to go to and the selection is
        // cleared.
        QTest::newRow("space on the last row goes back within its part") << "d" << int(Qt::Key_Space) << false << true << "" << "d" << "";
        // Arrows accept key repeat but Space does not: as the selection moves on after each
        // toggle, a held key would tick row after row.
        QTest::newRow("space held is ignored") << "b" << int(Qt::Key_Space) << true << false << "-" << "" << "";
        QTest::newRow("space, nothing selected") << "" << int(Qt::Key_Space) << false << false << "-" << "" << "";
        QTest::newRow("enter opens the actions") << "b" << int(Qt::Key_Return) << false << true << "-" << "" << "b";
        QTest::newRow("enter held is ignored") << "b" << int(Qt::Key_Return) << true << false << "-" << "" << "";
        QTest::newRow("another key passes on") << "b" << int(Qt::Key_A) << false << false << "-" << "" << "";
    }
    void keys()
    {
        QFETCH(QString, selected);
        QFETCH(int, key);
        QFETCH(bool, repeat);
        QFETCH(bool, consumed);
        QFETCH(QString, selectAfter);
        QFETCH(QString, toggled);
        QFETCH(QString, actions);
        // The first list is the row order on screen, the second the ids in it that are done.
        const TodoKeyStep step = TodoKeyStep::of({"a", "b", "c", "d"}, {"d"}, selected, key, repeat);
        QCOMPARE(step.consumed, consumed);
        QCOMPARE(step.select.has_value() ? *step.select : QStringLiteral("-"), selectAfter);
        QCOMPARE(step.toggleId, toggled);
        QCOMPARE(step.actionsId, actions);
    }

    void noKeysAreTakenInTheNarrowForm()
    {
        ProfileWorld world(m_backend);
        storeViewTask(m_backend, world.userId, {{"text", "Call Bo"}});
        TodoViewState view;
        view.attach(&world.scope);
        // The rows must be there before keys are tried; otherwise an ignored key would prove
        // nothing, and first() below needs a row.
        QTRY_COMPARE(view.status(), QStringLiteral("list"));
        QVERIFY(!view.handleKey(Qt::Key_Down, false));
        QCOMPARE(view.selectedId(), QString());
        view.setWide(true);
        QVERIFY(view.handleKey(Qt::Key_Down, false));
        QCOMPARE(view.selectedId(), view.rowOrder().first());
    }

    void draftDiffers_data()
    {
        const QDateTime due(QDate(2027, 3, 7), QTime(9, 0));
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("draftDue");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("differs");
        // Against the same to-do without a due date.
        QTest::addColumn<bool>("differsFromUndated");
        // Text is compared with the blanks around it removed, so this differs only from the
        // undated to-do.
        QTest::newRow("the same, spaces aside") << " Call Bo " << QVariant(due) << false << "Mya" << false << true;
        // The all-day flag alone does not count as a change.
        QTest::newRow("all-day only") << "Call Bo" << QVariant(due) << true << "Mya" << false << true;
        // A blank name counts as no assignee, which differs from "Mya".
        QTest::newRow("a name changed to blank") << "Call Bo" << QVariant(due) << false << "  " << true << true;
        // Differs from the dated to-do, but once the task's due is reset too both sides have none
        // and the rest is equal.
        QTest::newRow("the due removed") << "Call Bo" << QVariant() << false << "Mya" << true << false;
        QTest::newRow("another due") << "Call Bo" << QVariant(due.addDays(1)) << false << "Mya" << true << true;
        QTest::newRow("new words, no due") << "Call Bob" << QVariant() << false << "Mya" << true << true;
    }
    void draftDiffers()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, draftDue);
        QFETCH(bool, allDay);
        QFETCH(QString, owner);
        QFETCH(bool, differs);
        QFETCH(bool, differsFromUndated);
        Task task = viewTask("t", QDateTime(QDate(2027, 3, 7), QTime(9, 0)));
        task.text = QStringLiteral("Call Bo");
        task.owner = QStringLiteral("Mya");
        TodoDraft draft = TodoDraft::fromMap({{"text", text}, {"dueAt", draftDue}, {"dueAllDay", allDay}, {"owner", owner}});
        QCOMPARE(todoDraftDiffers(task, draft), differs);
        // A due added where there was none differs too.
        task.dueAt.reset();
        QCOMPARE(todoDraftDiffers(task, draft), differsFromUndated);
    }

    void anEditClearsWhatTheDraftNoLongerHas()
    {
        // GIVEN a to-do with a due date, an assignee and a priority
        ProfileWorld world(m_backend);
        const QString id = storeViewTask(m_backend, world.userId,
            {{"text", "Call Bo"}, {"owner", "Mya"}, {"priority", "high"}, {"due_at", "2027-03-07T09:00:00Z"}});
        TodoViewState view;
        view.attach(&world.scope);
        QTRY_VERIFY(view.taskById(id));
        SheetDriver sheet(&view);

        // WHEN it is edited to have none of them (the draft's own clearDue left false)
        view.edit(id);
        // Checked without waiting, so edit() has to request the sheet before it returns.
        QVERIFY(sheet.handler);
        QCOMPARE(sheet.properties.value("initialOwner").toString(), QStringLiteral("Mya"));
        TodoDraft draft;
        draft.text = QStringLiteral("Call Bo");
        // An empty optional means that the submit brought back no error text.
        QCOMPARE(awaitTask(sheet.handler->submit(draft)), std::optional<QString>());

        // THEN the stored to-do has lost all three
        const QJsonObject row = storedViewTask(m_backend, id);
        // isNull() holds for a stored null but not for a missing key, so a row that had vanished
        // would fail here as well.
        QVERIFY(row.value("owner").isNull());
        QVERIFY(row.value("priority").isNull());
        QVERIFY(row.value("due_at").isNull());
        sheet.handler->finish(draft.toMap());
    }

    void aDismissedEditWithChangesCanBeResumed()
    {
        ProfileWorld world(m_backend);
        const QString id = storeViewTask(m_backend, world.userId, {{"text", "Call Bo"}, {"owner", "Mya"}});
        TodoViewState view;
        view.attach(&world.scope);
        QTRY_VERIFY(view.taskById(id));
        SheetDriver sheet(&view);
        view.edit(id);
        TodoDraft cleared;
        cleared.text = QStringLiteral("Call Bo");
        // A dismissal passes no draft of its own, so the reported one is all the view has to tell
        // that something changed.
        sheet.handler->reportDraft(cleared);
        // Dismissed: the view offers to keep editing; a second edit with the draft starts with the name cleared.
        sheet.handler->finish(QVariant());
        // The old handler must be gone before the second edit, or the next wait for a handler
        // would succeed on the first sheet.
        QTRY_VERIFY(!sheet.handler);
        const std::optional<Task> task = view.taskById(id);
        // Held rather than awaited: the sheet it opens is closed only at the end of this test.
        QCoro::Task<> resuming = view.editTask(*task, cleared);
        QTRY_VERIFY(sheet.handler);
        // The draft wins over the stored to-do, which still has "Mya": an empty name is a choice
        // to keep, not a gap to fill.
        QCOMPARE(sheet.properties.value("initialOwner").toString(), QString());
        QCOMPARE(sheet.properties.value("initialText").toString(), QStringLiteral("Call Bo"));
        sheet.handler->finish(QVariant());
    }

    void writeBackIsOfferedOnlyForNewWordsFromANote_data()
    {
        QTest::addColumn<bool>("fromNote");
        QTest::addColumn<QString>("newText");
        QTest::newRow("typed by hand") << false << "Call Bob";
        // Equals "Call Bo" once the blanks around it are removed, so there are no new words to
        // write back.
        QTest::newRow("from a note, words unchanged") << true << "  Call Bo ";
        QTest::newRow("from a note, blank") << true << "  ";
    }
    void writeBackIsOfferedOnlyForNewWordsFromANote()
    {
        QFETCH(bool, fromNote);
        QFETCH(QString, newText);
        ProfileWorld world(m_backend);
        TodoViewState view;
        view.attach(&world.scope);
        QSignalSpy offered(&view, &TodoViewState::writeBackRequested);
        Task task = viewTask("t");
        task.text = QStringLiteral("Call Bo");
        // The note and the item within it are set together; a to-do typed by hand has neither.
        if (fromNote) {
            task.noteId = QStringLiteral("n");
            task.sourceItemId = QStringLiteral("item-1");
        }
        // Runs the offer to its end first, so a count of 0 means that none was made and not that
        // it is still to come.
        awaitTask(view.offerWriteBack(task, newText));
        QCOMPARE(offered.count(), 0);
    }

    void theKeptAddDraft_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("kept");
        // A due date without words is enough for the draft to be kept.
        QTest::newRow("only a due") << "due" << true;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("some words") << "words" << true;
    }
    void theKeptAddDraft()
    {
        QFETCH(QString, entered);
        QFETCH(bool, kept);
        ProfileWorld world(m_backend);
        TodoViewState view;
        view.attach(&world.scope);
        SheetDriver sheet(&view);
        view.addManual();
        QVERIFY(sheet.handler);
        TodoDraft draft;
        if (entered == "due")
            draft.dueAt = QDateTime(QDate(2027, 1, 2), QTime(23, 59));
        if (entered == "words")
            draft.text = QStringLiteral("Pay rent");
        sheet.handler->reportDraft(draft);
        sheet.handler->finish(QVariant());
        // The view handles the closed sheet later, from the event loop, so wait for the handler to
        // go before looking at the kept draft.
        QTRY_VERIFY(!sheet.handler);
        QCOMPARE(view.keptAddDraft().has_value(), kept);
        if (!kept)
            return;
        // The next add starts from it, and adding clears it.
        view.addManual();
        QVERIFY(sheet.handler);
        // The key is present only if the kept draft had a due, so the "words" row must open a
        // sheet without it.
        QCOMPARE(sheet.properties.contains("initialDueAt"), entered == "due");
        // Closing with a draft instead of an empty QVariant is what counts as added, and that
        // clears the kept draft.
        sheet.handler->finish(TodoDraft{.text = QStringLiteral("Pay rent")}.toMap());
        QTRY_VERIFY(!view.keptAddDraft());
    }

    void aFailedTickReleasesTheRow()
    {
        ProfileWorld world(m_backend);
        const QString id = storeViewTask(m_backend, world.userId, {{"text", "Call Bo"}});
        TodoViewState view;
        view.attach(&world.scope);
        QTRY_VERIFY(view.taskById(id));
        // Set after the to-do has loaded and only for PATCH, so the load succeeds and the tick's
        // write is what fails.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "tasks"}, {"method", "PATCH"}, {"status", 500}, {"count", -1}}));

        awaitTask(view.toggleTask(*view.taskById(id)));

        QVERIFY(m_backend.clearFaults());
        // With a single open to-do, the last row is that to-do and any header comes before it.
        const QVariantMap row = qobject_cast<KeyedRowsModel *>(view.rows())->rows().last();
        QCOMPARE(row.value("key").toString(), QStringLiteral("taskrow-open-") + id);
        QVERIFY(!row.value("leaving").toBool());
        QVERIFY(!view.taskById(id)->isDone());
    }

    void mostUrgentKeepsTheOrderOfEquals()
    {
        const QDateTime now(QDate(2027, 1, 10), QTime(12, 0));
        // Overdue ones come first, the oldest leading (late1, late2), then today. Undated and
        // later ones rank as equals and keep their given order: free1, later, free2. The limit of
        // 5 then cuts free2.
        const QList<Task> tasks{viewTask("free1"), viewTask("later", now.addDays(3)), viewTask("today", now.addSecs(3600)),
                                viewTask("late2", now.addDays(-1)), viewTask("free2"), viewTask("late1", now.addDays(-2))};
        QStringList ids;
        for (const Task &task : mostUrgent(tasks, 5, now))
            ids << task.id;
        QCOMPARE(ids, QStringList({"late1", "late2", "today", "free1", "later"}));
    }

    void thePreviewCountsTheOpenList()
    {
        ProfileWorld world(m_backend);
        for (int i = 0; i < 7; ++i) {
            QJsonObject row{{"text", QStringLiteral("Task %1").arg(i)}};
            // The first two get due dates in January 2020, so they are overdue whenever the test
            // runs; the other five have none.
            if (i < 2)
                row.insert("due_at", QStringLiteral("2020-01-0%1T09:00:00Z").arg(i + 1));
            storeViewTask(m_backend, world.userId, row);
        }
        TasksPreviewState preview;
        preview.setAsCard(true);
        preview.setLimit(5);
        preview.attach(&world.scope);
        QTRY_VERIFY(preview.loaded());
        QTRY_COMPARE(preview.openCount(), 7);
        QCOMPARE(preview.overdueCount(), 2);
        QCOMPARE(preview.rows().size(), 5);
        // 7 open less the 5 rows shown leaves 2. The overdue count is also 2 but comes from the
        // due dates, not from the limit.
        QCOMPARE(preview.moreCount(), 2);
        QCOMPARE(preview.openText(), QStringLiteral("7 open"));
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestTodoViewState)
#include "tst_todo_view_state.moc"
