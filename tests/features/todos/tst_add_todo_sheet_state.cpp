/*
 * Drives the state object behind the add and edit sheet without any view: start values go in as
 * properties, attach supplies a fixed present time, and the tests then call what the controls
 * would call. Results are read from the draft, from the properties and from closeRequested. For
 * saves that take time, a HeldSave plays the caller: its coroutine waits until the test sets an
 * answer, so the sheet can be examined while it is saving.
 */
#include "features/todos/sheet/add_todo_sheet_state.h"
#include "features/todos/sheet/todo_sheet_handler.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace corvella;

namespace {

// Passed to attach in place of the clock, so that the expected days stay the same whenever the
// tests run.
const QDateTime kNow(QDate(2026, 6, 10), QTime(14, 0));

// A caller whose save waits until the test answers it.
struct HeldSave
{
    // Counts the saves that were started, so a second submit that slips through shows up as 2.
    int calls = 0;
    // One draft for each change the sheet reports, separate from the saves.
    QList<TodoDraft> reported;
    // Left empty it means the save was accepted; a text means it was refused, and the sheet shows
    // that text.
    std::optional<QString> answer;
    bool answered = false;
};

// Counts itself before it first suspends, then looks at the flag every 5 ms, which needs a running
// event loop. If the answer is there already, it finishes without waiting. It works on the pointer
// it is given, so the HeldSave has to live until the coroutine ends.
QCoro::Task<std::optional<QString>> heldSaveAnswer(HeldSave *save)
{
    ++save->calls;
    while (!save->answered)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_return save->answer;
}

// The first callback records each reported draft, the second starts the held save and ignores the
// draft it gets. Both keep the raw pointer, which is why the tests declare the HeldSave before the
// sheet. The parent owns the handler.
TodoSheetHandler *handlerOf(HeldSave *save, QObject *parent)
{
    return new TodoSheetHandler([save](const TodoDraft &draft) { save->reported.append(draft); },
                                [save](TodoDraft) { return heldSaveAnswer(save); }, parent);
}

} // namespace

// The add and edit sheet's state: start values, the draft it reports and closes with, the two-step due
// date and a submit that a caller may refuse.
class TestAddTodoSheetState : public QObject
{
    Q_OBJECT

private slots:
    void theDraftFollowsWhatWasEntered_data()
    {
        QTest::addColumn<QVariant>("initialDue");
        QTest::addColumn<bool>("initialAllDay");
        QTest::addColumn<QString>("step");
        // Tells the caller to erase a due that exists already. It is true only if the sheet opened
        // with a due and that was removed; a due added and removed within the sheet leaves nothing
        // to erase, so it stays false.
        QTest::addColumn<bool>("clearDue");
        QTest::addColumn<bool>("hasDue");
        QTest::addColumn<bool>("allDay");

        const QVariant timed = QDateTime(QDate(2026, 6, 12), QTime(15, 30));
        // 23:59 is how a whole day is written as a time, so a due with this time counts as all-day
        // even when the flag at opening says otherwise.
        const QVariant lastMinute = QDateTime(QDate(2026, 6, 12), QTime(23, 59));
        QTest::newRow("a due given at opening, removed") << timed << false << "remove" << true << false << false;
        QTest::newRow("a due added in the sheet, removed") << QVariant() << false << "addThenRemove" << false << false << false;
        QTest::newRow("23:59 at opening reads as the whole day") << lastMinute << false << "" << false << true << true;
        QTest::newRow("the all-day flag at opening") << timed << true << "" << false << true << true;
        QTest::newRow("a timed due stays timed") << timed << false << "" << false << true << false;
        QTest::newRow("a day without a time is the whole day") << QVariant() << false << "day" << false << true << true;
        // Starts as the whole of 12 June, moves to 20 June at 23:59 with the day step, and becomes
        // 20 June at 08:15 with the time step, which also drops the all-day flag.
        QTest::newRow("a time after a whole day makes it timed") << lastMinute << false << "dayThenTime" << false << true << false;
    }
    void theDraftFollowsWhatWasEntered()
    {
        QFETCH(QVariant, initialDue);
        QFETCH(bool, initialAllDay);
        QFETCH(QString, step);
        QFETCH(bool, clearDue);
        QFETCH(bool, hasDue);
        QFETCH(bool, allDay);
        AddTodoSheetState sheet;
        // Start values go in before attach, here and in the other tests that use them; keep that
        // order.
        sheet.setProperty("initialText", QStringLiteral("Call Bo"));
        sheet.setProperty("initialDueAt", initialDue);
        sheet.setProperty("initialDueAllDay", initialAllDay);
        sheet.attach(nullptr, kNow);

        const QDate day(2026, 6, 20);
        if (step == "remove")
            sheet.removeDue();
        if (step == "addThenRemove") {
            sheet.chooseDueAt(day, 10, 0);
            sheet.removeDue();
        }
        if (step == "day")
            sheet.chooseDueDay(day);
        if (step == "dayThenTime") {
            sheet.chooseDueDay(day);
            sheet.chooseDueAt(day, 8, 15);
        }

        const TodoDraft draft = sheet.draft();
        QCOMPARE(draft.clearDue, clearDue);
        QCOMPARE(draft.dueAt.has_value(), hasDue);
        QCOMPARE(draft.dueAllDay, allDay);
        // The draft's due can be dereferenced here, because the check of hasDue above has already
        // ended the test if it was missing.
        if (step == "day")
            QCOMPARE(*draft.dueAt, QDateTime(day, QTime(23, 59)));
        if (step == "dayThenTime")
            QCOMPARE(*draft.dueAt, QDateTime(day, QTime(8, 15)));
    }

    void pillsAndBlanks()
    {
        AddTodoSheetState sheet;
        sheet.attach(nullptr, kNow);
        // Blanks around the text are cut in the draft, and an owner made only of blanks becomes no
        // owner at all rather than an empty name.
        sheet.setText(QStringLiteral("  Send the deck  "));
        sheet.setOwner(QStringLiteral("   "));
        // Tapping another pill replaces the choice, and tapping the chosen one again takes it
        // away: medium, then high, then none.
        sheet.tapPriority(QStringLiteral("medium"));
        QCOMPARE(sheet.draft().priority, std::optional<QString>(QStringLiteral("medium")));
        sheet.tapPriority(QStringLiteral("high"));
        QCOMPARE(sheet.draft().priority, std::optional<QString>(QStringLiteral("high")));
        sheet.tapPriority(QStringLiteral("high"));

        const TodoDraft draft = sheet.draft();
        QCOMPARE(draft.text, QStringLiteral("Send the deck"));
        QVERIFY(!draft.owner);
        QVERIFY(!draft.priority);
    }

    void aBlankTextCannotBeSubmitted()
    {
        AddTodoSheetState sheet;
        sheet.attach(nullptr, kNow);
        QSignalSpy closing(&sheet, &AddTodoSheetState::closeRequested);
        sheet.setText(QStringLiteral("   "));
        QVERIFY(!sheet.canSubmit());
        // Called although canSubmit is false, so submit has to refuse by itself and not rely on a
        // disabled button.
        sheet.submit();
        QCOMPARE(closing.count(), 0);
    }

    void theTextIsCutAtTwoThousandCharacters()
    {
        AddTodoSheetState sheet;
        sheet.attach(nullptr, kNow);
        // 2500 characters go in, and what is left is exactly the limit; the text is shortened
        // rather than rejected.
        sheet.setText(QString(2500, QLatin1Char('a')));
        QCOMPARE(sheet.text().size(), AddTodoSheetState::kMaxTextLength);
    }

    void withoutACallerSaveTheSheetClosesWithTheDraft()
    {
        AddTodoSheetState sheet;
        sheet.attach(nullptr, kNow);
        QSignalSpy closing(&sheet, &AddTodoSheetState::closeRequested);
        sheet.setText(QStringLiteral("Book the room"));
        sheet.submit();
        // Without a handler there is nothing to wait for, so the signal has been sent by the time
        // submit returns. Its first argument is the draft as a map.
        QCOMPARE(closing.count(), 1);
        QCOMPARE(closing.first().first().toMap().value("text").toString(), QStringLiteral("Book the room"));
    }

    void aRefusedSaveKeepsEveryFieldAndShowsTheCallersText()
    {
        // GIVEN a sheet whose caller is still saving
        HeldSave save;
        AddTodoSheetState sheet;
        sheet.setHandler(handlerOf(&save, &sheet));
        sheet.attach(nullptr, kNow);
        QSignalSpy closing(&sheet, &AddTodoSheetState::closeRequested);
        sheet.setText(QStringLiteral("Book the room"));
        sheet.setOwner(QStringLiteral("Mya"));
        sheet.chooseDueDay(QDate(2026, 6, 11));
        // One report each for the text, the owner and the due day.
        QCOMPARE(save.reported.size(), 3);
        sheet.submit();
        // The saving flag is set before submit returns, which is what lets the second submit below
        // be turned away.
        QVERIFY(sheet.saving());
        QVERIFY(!sheet.canSubmit());

        // WHEN it is submitted again while saving, then the caller refuses
        sheet.submit();
        // The held coroutine looks at these only when the event loop runs, which is in the wait
        // below, so it finds both of them set.
        save.answer = QStringLiteral("No connection.");
        save.answered = true;

        // THEN only one save ran, the sheet stays with its input and the caller's text
        QTRY_VERIFY(!sheet.saving());
        // submit was called twice, but the second call came while saving was true.
        QCOMPARE(save.calls, 1);
        QCOMPARE(closing.count(), 0);
        QCOMPARE(sheet.errorText(), QStringLiteral("No connection."));
        QCOMPARE(sheet.text(), QStringLiteral("Book the room"));
        QCOMPARE(sheet.owner(), QStringLiteral("Mya"));
        // A refusal must not cost the user any input, so the due is checked along with the text
        // and the owner.
        QVERIFY(sheet.hasDue());
        // and the next change clears the error
        sheet.setOwner(QStringLiteral("Mya Mya"));
        QCOMPARE(sheet.errorText(), QString());
    }

    void anAcceptedSaveClosesTheSheet()
    {
        HeldSave save;
        // Answered in advance and with no text, so the save is accepted at its first look.
        save.answered = true;
        AddTodoSheetState sheet;
        sheet.setHandler(handlerOf(&save, &sheet));
        sheet.attach(nullptr, kNow);
        QSignalSpy closing(&sheet, &AddTodoSheetState::closeRequested);
        sheet.setText(QStringLiteral("Book the room"));
        sheet.submit();
        // With a handler the sheet closes only after the save task has finished, which may take a
        // turn of the event loop; hence a wait instead of a direct comparison.
        QTRY_COMPARE(closing.count(), 1);
    }

    void theDateDialogStartsInsideItsRange_data()
    {
        QTest::addColumn<QVariant>("due");
        QTest::addColumn<QDate>("start");
        // With the present day in 2026 the dialog offers 1 January 2025 to 1 January 2031. A due
        // outside is moved to the nearer end: 5 March 2024 starts at the first day, 5 March 2032
        // at the last.
        QTest::newRow("no due: today") << QVariant() << kNow.date();
        QTest::newRow("a due two years back: the first day offered")
            << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 0))) << QDate(2025, 1, 1);
        QTest::newRow("a due six years ahead: the last day offered")
            << QVariant(QDateTime(QDate(2032, 3, 5), QTime(9, 0))) << QDate(2031, 1, 1);
        QTest::newRow("a due inside the range: its day")
            << QVariant(QDateTime(QDate(2027, 2, 14), QTime(9, 0))) << QDate(2027, 2, 14);
    }
    void theDateDialogStartsInsideItsRange()
    {
        QFETCH(QVariant, due);
        QFETCH(QDate, start);
        AddTodoSheetState sheet;
        sheet.setProperty("initialDueAt", due);
        sheet.attach(nullptr, kNow);
        QCOMPARE(sheet.datePickerStart(), start);
        // Opening the dialog changes nothing stored.
        QCOMPARE(sheet.draft().dueAt.has_value(), due.isValid());
        // Both ends belong to the range. The last year offers a single day, so 1 January 2031 can
        // be picked and 2 January cannot.
        QVERIFY(sheet.isPickable(2025, 1, 1));
        QVERIFY(!sheet.isPickable(2024, 12, 31));
        QVERIFY(sheet.isPickable(2031, 1, 1));
        QVERIFY(!sheet.isPickable(2031, 1, 2));
    }

    void theTimeDialogStartsAtNineUnlessTheDueHasATime()
    {
        AddTodoSheetState sheet;
        sheet.setProperty("initialDueAt", QDateTime(QDate(2026, 6, 12), QTime(15, 30)));
        sheet.attach(nullptr, kNow);
        QCOMPARE(sheet.timePickerHour(), 15);
        QCOMPARE(sheet.timePickerMinute(), 30);
        // Choosing the day again turns the due into a whole day, stored as 23:59. That time is
        // only a marker, so the dialog falls back to 9:00 and does not offer 23:59.
        sheet.chooseDueDay(QDate(2026, 6, 12));
        QCOMPARE(sheet.timePickerHour(), 9);
        QCOMPARE(sheet.timePickerMinute(), 0);
    }
};

// The state object is tested without a view, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestAddTodoSheetState)
#include "tst_add_todo_sheet_state.moc"
