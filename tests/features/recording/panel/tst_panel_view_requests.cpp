/*
 * Plays the view for PanelViewRequests: it catches the signals for questions and snacks and
 * replies with the id each one carries. A confirm() task ends when answerConfirm names its id, and
 * a snack's action runs when snackActionTapped names its own. The last test checks that work left
 * for the next frame still runs when no frame is drawn.
 */
#include "features/recording/panel/panel_view_requests.h"

#include "await_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvella;

// How the panel's questions and notices reach its view and come back.
class TestPanelViewRequests : public QObject
{
    Q_OBJECT

private slots:
    // Nobody listens to confirmRequested here, so no answer can come. The task has to end by
    // itself with the answer that discards nothing.
    void withoutAViewAQuestionIsAnsweredNo()
    {
        PanelViewRequests requests;
        QCOMPARE(awaitTask(requests.confirm(PanelConfirm{u"Discard Recording?"_qs, {}, {}, {}, true})), false);
    }

    // Both orders are needed: an answer fixed to yes or no, or given to the wrong question, fails
    // in at least one row.
    void eachQuestionGetsItsOwnAnswer_data()
    {
        QTest::addColumn<bool>("firstAnswer");
        QTest::addColumn<bool>("secondAnswer");
        QTest::newRow("yes, then no") << true << false;
        QTest::newRow("no, then yes") << false << true;
    }

    void eachQuestionGetsItsOwnAnswer()
    {
        QFETCH(bool, firstAnswer);
        QFETCH(bool, secondAnswer);

        // GIVEN a view that holds two questions open
        PanelViewRequests requests;
        QList<int> ids;
        QList<QVariantMap> options;
        connect(&requests, &PanelViewRequests::confirmRequested, this, [&](int id, const QVariantMap &given) {
            ids << id;
            options << given;
        });
        QCoro::Task<bool> first = requests.confirm(PanelConfirm{u"Finish Recording?"_qs, u"m"_qs, u"Finish"_qs, u"Keep Recording"_qs});
        QCoro::Task<bool> second = requests.confirm(PanelConfirm{u"Discard Recording?"_qs, u"m"_qs, u"Discard"_qs, u"Keep"_qs, true});
        // Both questions are out before either task is awaited, so the ids are there to answer
        // with.
        QCOMPARE(ids.size(), 2);
        QCOMPARE(options.at(1).value(u"isDestructive"_qs).toBool(), true);
        QCOMPARE(options.at(0).value(u"cancelLabel"_qs).toString(), u"Keep Recording"_qs);

        // WHEN the view answers the second before the first
        requests.answerConfirm(ids.at(1), secondAnswer);
        // Answered in reverse order, so matching answers to questions by arrival instead of by id
        // would swap them.
        requests.answerConfirm(ids.at(0), firstAnswer);

        // THEN each question has the answer given to it
        QCOMPARE(awaitTask(std::move(first)), firstAnswer);
        QCOMPARE(awaitTask(std::move(second)), secondAnswer);
    }

    void snackActionRunsOnlyForItsBar()
    {
        PanelViewRequests requests;
        QSignalSpy shown(&requests, &PanelViewRequests::snackRequested);
        int views = 0;
        requests.showSnack(u"Note created"_qs, std::nullopt, u"View"_qs, [&views] { ++views; });
        requests.showSnack(u"Only part was captured"_qs, std::chrono::seconds(6), u"ignored"_qs, {});

        QCOMPARE(shown.size(), 2);
        // Argument 2 is the duration in milliseconds: no duration arrives as 0, and six seconds as
        // 6000.
        QCOMPARE(shown.at(0).at(2).toInt(), 0);
        QCOMPARE(shown.at(0).at(3).toString(), u"View"_qs);
        QCOMPARE(shown.at(1).at(2).toInt(), 6000);
        // The label "ignored" is dropped because the action is empty; a button that does nothing
        // isn't offered.
        QCOMPARE(shown.at(1).at(3).toString(), QString());

        requests.snackActionTapped(shown.at(1).at(0).toInt());
        QCOMPARE(views, 0);
        requests.snackActionTapped(shown.at(0).at(0).toInt());
        // The second tap on the same bar has no effect, so views stays at 1.
        requests.snackActionTapped(shown.at(0).at(0).toInt());
        QCOMPARE(views, 1);
    }

    void afterNextFrameRunsLaterAndOnce_data()
    {
        QTest::addColumn<bool>("hiddenWindow");
        QTest::newRow("no window: a turn of the event loop") << false;
        QTest::newRow("a hidden window, which draws no frame") << true;
    }

    // The count must still be 0 right after the call, then reach 1 with or without a window. The
    // window is never shown, so waiting for a drawn frame alone would never finish.
    void afterNextFrameRunsLaterAndOnce()
    {
        QFETCH(bool, hiddenWindow);
        PanelViewRequests requests;
        QQuickWindow window;
        if (hiddenWindow)
            requests.setWindow(&window);
        int runs = 0;
        requests.afterNextFrame([&runs] { ++runs; });
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        // Leaves time for a second trigger to show itself, such as a fallback firing after the
        // work has already run.
        QTest::qWait(300);
        QCOMPARE(runs, 1);
    }
};

// The last test creates a QQuickWindow, which needs a GUI application.
QTEST_MAIN(TestPanelViewRequests)
#include "tst_panel_view_requests.moc"
