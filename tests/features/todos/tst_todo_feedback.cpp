#include "core/widgets/app_toast.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/todos/todo_feedback.h"

#include <QTest>

using namespace corvella;

// The to-do messages: each replaces the one on show, each kind with its icon and time, and a messenger that
// has gone drops them.
class TestTodoFeedback : public QObject
{
    Q_OBJECT

private:
    qint64 m_now = 0;

    std::unique_ptr<SnackBarMessenger> messenger()
    {
        auto made = std::make_unique<SnackBarMessenger>();
        // Reads the field at call time, so a later change to m_now reaches a messenger made
        // earlier; the test object must outlive the messenger.
        made->setClock([this] { return m_now; });
        return made;
    }

private Q_SLOTS:
    void init() { m_now = 0; }

    void kinds_data()
    {
        // Only picks the switch branch in kinds(); it is not the kind value that the bar keeps in
        // its map.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("shownMs");
        QTest::addColumn<bool>("hasAction");

        QTest::newRow("success") << 0 << "success" << 4000 << false;
        QTest::newRow("error") << 1 << "error" << 4000 << false;
        QTest::newRow("notice") << 2 << "notice" << 6000 << true;
        QTest::newRow("undo") << 3 << "success" << 4500 << true;
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, icon);
        QFETCH(int, shownMs);
        QFETCH(bool, hasAction);
        std::unique_ptr<SnackBarMessenger> bar = messenger();
        int acted = 0;
        const QPointer<SnackBarMessenger> target(bar.get());
        switch (kind) {
        case 0: TodoFeedback::success(target, QStringLiteral("Saved")); break;
        case 1: TodoFeedback::error(target, QStringLiteral("Failed")); break;
        case 2: TodoFeedback::notice(target, QStringLiteral("Note"), QStringLiteral("Open"), [&acted] { ++acted; }); break;
        default: TodoFeedback::undo(target, QStringLiteral("Deleted"), [&acted] { ++acted; }, QStringLiteral("Undo")); break;
        }
        QVERIFY(bar->showing());
        QCOMPARE(bar->currentMap().value("icon").toString(), icon);
        // A notice with an action must carry the Undo kind as well; success and error must not.
        QCOMPARE(bar->currentMap().value("kind").toInt() == AppToast::Undo, hasAction);

        // Messages with an action hide once their time is up as the others do.
        m_now = shownMs - 1;
        // The limit is exact: an undo message is still up at 4499 ms and gone at 4500 ms.
        bar->checkExpiry();
        QVERIFY(bar->showing());
        m_now = shownMs;
        bar->checkExpiry();
        QVERIFY(!bar->showing());
        bar->tapAction();
        QCOMPARE(acted, 0);
    }

    void undoRunsInItsTime()
    {
        std::unique_ptr<SnackBarMessenger> bar = messenger();
        int undone = 0;
        TodoFeedback::undo(bar.get(), QStringLiteral("Deleted"), [&undone] { ++undone; }, QStringLiteral("Undo"));
        // 100 ms short of the undo message's 4500 ms, so the tap still counts.
        m_now = 4400;
        bar->tapAction();
        QCOMPARE(undone, 1);
        QVERIFY(!bar->showing());
    }

    void aSecondMessageReplacesTheFirst()
    {
        std::unique_ptr<SnackBarMessenger> bar = messenger();
        int firstUndone = 0;
        TodoFeedback::undo(bar.get(), QStringLiteral("Deleted"), [&firstUndone] { ++firstUndone; }, QStringLiteral("Undo"));
        TodoFeedback::success(bar.get(), QStringLiteral("Saved"));
        QCOMPARE(bar->currentMap().value("message").toString(), QStringLiteral("Saved"));
        QCOMPARE(bar->queued(), 0);
        // The replaced offer can no longer run.
        bar->tapAction();
        QCOMPARE(firstUndone, 0);
        TodoFeedback::error(bar.get(), QStringLiteral("Failed"));
        QCOMPARE(bar->currentMap().value("message").toString(), QStringLiteral("Failed"));
        QCOMPARE(bar->queued(), 0);
    }

    void aGoneMessengerDropsTheMessage()
    {
        std::unique_ptr<SnackBarMessenger> bar = messenger();
        const QPointer<SnackBarMessenger> taken(bar.get());
        // Deleting the messenger sets the guarded pointer to null, so both calls below get a null
        // target.
        bar.reset();
        TodoFeedback::success(taken, QStringLiteral("Saved"));
        TodoFeedback::offerUntick(nullptr, taken, QStringLiteral("t1"), {});
        QVERIFY(!taken);
    }
};

QTEST_GUILESS_MAIN(TestTodoFeedback)
#include "tst_todo_feedback.moc"
