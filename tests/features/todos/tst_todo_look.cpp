/*
 * Checks that names and priorities map to stable colours, then runs TaskRowExit with real but
 * short timers. The exit test builds the object by hand in the order QML would, may interrupt it,
 * and then either waits for the exited signal or waits long enough to show that it never came.
 * Data rows choose between reduced motion, a full animation and the two interruptions.
 */
#include "features/todos/task_row_exit.h"
#include "features/todos/todo_look.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

// The assignee colours, and how a ticked row's exit runs, stops and skips its animation.
class TestTodoLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signeeColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("blank is the first colour") << "   " << 0;
        QTest::newRow("empty is the first colour") << "" << 0;
        // 109 + 121 + 97 = 327, and 327 mod 6 = 3: teal.
        QTest::newRow("Mya") << "Mya" << 3;
        QTest::newRow("letter case ignored") << "MYA" << 3;
        QTest::newRow("blanks around ignored") << "  mya " << 3;
        // 106 + 111 + 110 = 327 as well, so Jon shares index 3 with Mya: different names can get
        // the same colour.
        QTest::newRow("Jon") << "Jon" << (int('j') + int('o') + int('n')) % 6;
    }
    void signeeColours()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(TodoLook::signeeIndex(name), index);
        QCOMPARE(TodoLook::signeeColor(name), TodoLook::signeePalette(index));
    }

    void priorityColours()
    {
        QCOMPARE(TodoLook::priorityColor("urgent"), TodoLook::priorityColor("low"));
        QVERIFY(TodoLook::priorityColor("high") != TodoLook::priorityColor("low"));
        // Priorities match by exact letter case, unlike names; a value that is not recognised gets
        // the colour of "low".
        QVERIFY(TodoLook::priorityColor("High") == TodoLook::priorityColor("low"));
    }

    void exit_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<QString>("interruption");
        QTest::addColumn<bool>("exits");
        QTest::newRow("lingers, then animates and exits") << false << "" << true;
        QTest::newRow("reduced motion exits without animating") << true << "" << true;
        QTest::newRow("leaving cleared during the linger") << false << "leaving" << false;
        QTest::newRow("done state changed during the linger") << false << "done" << false;
    }
    void exit()
    {
        QFETCH(bool, reduced);
        QFETCH(QString, interruption);
        QFETCH(bool, exits);
        TaskRowExit rowExit;
        rowExit.setProperty("reducedMotion", reduced);
        rowExit.setProperty("lingerMs", 30);
        rowExit.setProperty("exitMs", 40);
        rowExit.classBegin();
        rowExit.setLeaving(true);
        // The event loop does not run between this call and the interruption below, so the change
        // arrives before a timer can fire.
        rowExit.componentComplete();
        QSignalSpy exited(&rowExit, &TaskRowExit::exited);
        bool animated = false;
        // Remembers whether the row was seen exiting at any progress change, since that state may
        // be over when the signal is checked.
        connect(&rowExit, &TaskRowExit::progressChanged, this, [&] { animated = animated || rowExit.exiting(); });
        if (interruption == QLatin1String("leaving"))
            rowExit.setLeaving(false);
        else if (interruption == QLatin1String("done"))
            rowExit.setDone(true);
        if (exits) {
            QTRY_COMPARE(exited.size(), 1);
            QCOMPARE(animated, !reduced);
            if (!reduced)
                QCOMPARE(rowExit.sizeFactor(), 0.0);
        } else {
            // Longer than linger and animation together (30 + 40 = 70 ms), so an exit that was not
            // cancelled would have shown by now.
            QTest::qWait(120);
            QCOMPARE(exited.size(), 0);
            QCOMPARE(rowExit.sizeFactor(), 1.0);
            QCOMPARE(rowExit.fade(), 1.0);
        }
    }
};

QTEST_GUILESS_MAIN(TestTodoLook)
#include "tst_todo_look.moc"
