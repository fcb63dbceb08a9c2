/*
 * Checks quiz scoring, the minute suffix inside explanations, a quiz driven pick by pick, and the
 * swap of a practice set for a newly made one. The quiz cases give QuizRun its questions and then
 * alternate pick and next, reading labels, score and picks in between without any waiting. The
 * sheet cases give PracticeSheet a callable from HeldMaker whose coroutine answers after 30 ms, so
 * they must run the event loop before they look at the result. The app's language is state shared
 * by all the tests and is set to English before each one.
 */
#include "core/l10n/current_app_locale.h"
#include "features/study/practice_sheet.h"
#include "features/study/quiz_run.h"
#include "features/study/study_rounds.h"

#include <QCoroTimer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace corvella;

namespace {

// Only the right answer's index, the reason and the minute vary. The index counts from 0, so an
// answer of 1 is the option "two", shown as letter B.
StudyQuestion quizQuestion(int answer, QString why = QStringLiteral("Because of X."), std::optional<int> minute = {})
{
    return {QStringLiteral("Which one?"), {"one", "two", "three", "four"}, answer, std::move(why), minute};
}

// The cards are all alike; tests tell one deck from another by its count.
PracticeSet deckOf(int count)
{
    PracticeSet set;
    for (int i = 0; i < count; ++i)
        set.cards.append({QStringLiteral("Q"), QStringLiteral("A"), {}});
    return set;
}

// A maker of new sets that answers after a short wait with what the test put there, and counts its calls.
struct HeldMaker
{
    // Left empty, the maker yields no set. It is read when the wait ends, not when the request is
    // made.
    std::optional<MadeStudySet> answer;
    int calls = 0;
    // Follows the item without owning it, and turns null if the item is destroyed.
    QPointer<QQuickItem> lastPage;

    // The callable keeps a plain pointer to this object, so the HeldMaker must outlive each
    // request, including the 30 ms wait.
    PracticeSheet::MakeAnother maker();
};

// A free coroutine, so that nothing of the sheet's copy of the maker is read once it may be gone.
QCoro::Task<std::optional<MadeStudySet>> heldAnswer(HeldMaker *maker)
{
    // Long enough for a test to press again or destroy the sheet while the request is still open.
    co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    co_return maker->answer;
}

PracticeSheet::MakeAnother HeldMaker::maker()
{
    // The count rises when the callable is invoked, before the wait, so a test can read it
    // straight after makeAnother.
    return [this](QPointer<QQuickItem> page) {
        ++calls;
        lastPage = page;
        return heldAnswer(this);
    };
}

} // namespace

class TestPracticeQuizAndSets : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and data row, so the Burmese set by one test does not reach the next.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void quizScore_data()
    {
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<int>("score");
        // The right answers are 1, 2 and 0, in that order, for every row.
        QTest::newRow("all right") << QList<int>{1, 2, 0} << 3;
        QTest::newRow("fewer picks than questions") << QList<int>{1, 2} << 2;
        // -1 stands for a question not answered. Here only the middle pick matches, which gives 1.
        QTest::newRow("empty picks never count") << QList<int>{-1, 2, -1} << 1;
        // The fourth pick has no question to be compared with and must not be read against one.
        QTest::newRow("more picks than questions") << QList<int>{1, 2, 0, 0} << 3;
        QTest::newRow("no picks") << QList<int>{} << 0;
    }
    void quizScore()
    {
        QFETCH(QList<int>, picks);
        QFETCH(int, score);
        const QList<StudyQuestion> questions{quizQuestion(1), quizQuestion(2), quizQuestion(0)};
        QCOMPARE(studyQuizScore(questions, picks), score);
    }

    void withMinute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasMinute");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a full stop follows the suffix") << "Because of X." << true << "Because of X (minute 12).";
        QTest::newRow("the Burmese mark follows the suffix") << "X ကြောင့်။" << true << "X ကြောင့် (minute 12)။";
        QTest::newRow("blanks after the mark go") << "Because of X.  \n" << true << "Because of X (minute 12).";
        QTest::newRow("no final mark: the suffix ends it") << "Because of X" << true << "Because of X (minute 12)";
        QTest::newRow("no minute: unchanged") << "Because of X." << false << "Because of X.";
        // Only a mark at the very end is moved behind the suffix. This text ends in "B", so the
        // suffix is simply appended.
        QTest::newRow("a mark inside stays") << "A. B" << true << "A. B (minute 12)";
    }
    void withMinute()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasMinute);
        QFETCH(QString, shown);
        // No suffix is passed as nullopt, not as an empty string.
        const std::optional<QString> suffix = hasMinute ? std::optional<QString>(QStringLiteral("(minute 12)")) : std::nullopt;
        QCOMPARE(studyWithMinute(text, suffix), shown);
    }

    void aQuizAnsweredRightWrongRight()
    {
        // GIVEN three questions whose second has its answer in B, a minute and a reason
        QuizRun run;
        run.setQuestions({quizQuestion(0), quizQuestion(1, QStringLiteral("Because of X."), 12), quizQuestion(3)});
        QCOMPARE(run.headTitle(), QStringLiteral("Quiz · 1 of 3"));
        // There is no score to show until the first pick.
        QCOMPARE(run.headTrailing(), QString());
        // WHEN it is answered right, wrong, right
        run.pick(0);
        QCOMPARE(run.headTrailing(), QStringLiteral("Score 1 / 1"));
        QCOMPARE(run.explanation(), QStringLiteral("Right: Because of X."));
        QCOMPARE(run.nextLabel(), QStringLiteral("Next question"));
        run.next();
        run.pick(2);
        // The second number counts the questions answered so far, not those in the quiz: 1 right
        // out of 2 answered, with 3 in all.
        QCOMPARE(run.headTrailing(), QStringLiteral("Score 1 / 2"));
        const QVariantList choices = run.choices();
        // Option 0 is neither the right one nor the one picked, so it is dimmed.
        QCOMPARE(choices.at(0).toMap().value("state").toString(), QStringLiteral("dim"));
        QCOMPARE(choices.at(1).toMap().value("state").toString(), QStringLiteral("right"));
        QCOMPARE(choices.at(2).toMap().value("state").toString(), QStringLiteral("wrong"));
        QVERIFY(choices.at(2).toMap().value("picked").toBool());
        QCOMPARE(choices.at(3).toMap().value("letter").toString(), QStringLiteral("D"));
        // After a wrong pick the text names the right letter and option first; the minute goes in
        // before the reason's full stop.
        QCOMPARE(run.explanation(), QStringLiteral("Not quite — B. two. Because of X (minute 12 of the lecture)."));
        run.next();
        run.pick(3);
        QCOMPARE(run.headTrailing(), QStringLiteral("Score 2 / 3"));
        QCOMPARE(run.nextLabel(), QStringLiteral("See your score"));
        run.next();
        // THEN the score card says 2 of 3, without confetti
        QVERIFY(run.finished());
        QCOMPARE(run.headTitle(), QStringLiteral("Quiz"));
        QCOMPARE(run.scoreLabel(run.score()), QStringLiteral("You scored 2 of 3"));
        QCOMPARE(run.scoreLine(), QStringLiteral("Retake it any time."));
        // 2 of 3 is about 67 %, too low to celebrate; the 4 of 5 in the retake test is enough.
        QVERIFY(!run.celebrates(false));
    }

    void anAnsweredQuestionIgnoresTaps()
    {
        QuizRun run;
        run.setQuestions({quizQuestion(1), quizQuestion(1)});
        // Without a pick, next must leave the run on the same question.
        run.next();
        QCOMPARE(run.index(), 0);
        run.pick(2);
        run.pick(1);
        run.pick(7);
        // The first pick, 2, holds against both later ones, and the untouched second question
        // keeps its -1.
        QCOMPARE(run.picks(), (QList<int>{2, -1}));
    }

    void retakeClearsPicksAndScore()
    {
        QuizRun run;
        run.setQuestions({quizQuestion(1), quizQuestion(1), quizQuestion(1), quizQuestion(1), quizQuestion(1)});
        // Four right and one wrong make 4 of 5. The fifth next leaves the last question and ends
        // the quiz.
        for (int pick : {1, 1, 1, 1, 0}) {
            run.pick(pick);
            run.next();
        }
        QVERIFY(run.celebrates(false));
        QVERIFY(!run.celebrates(true));
        run.retake();
        QCOMPARE(run.index(), 0);
        // The list keeps one entry per question, all back at -1, rather than becoming empty.
        QCOMPARE(run.picks(), QList<int>(5, -1));
        QCOMPARE(run.score(), 0);
        QCOMPARE(run.headTrailing(), QString());
        QVERIFY(!run.answered());
    }

    void fullMarks()
    {
        QuizRun run;
        run.setQuestions({quizQuestion(2)});
        run.pick(2);
        run.next();
        QCOMPARE(run.scoreLine(), QStringLiteral("Every answer right."));
    }

    void burmeseQuiz()
    {
        // Set before the run is built, so that its texts are made in Burmese from the start.
        setCurrentAppLocale(QStringLiteral("my"));
        QuizRun run;
        run.setQuestions({quizQuestion(0, QStringLiteral("X ကြောင့်။"), 3)});
        run.pick(0);
        QCOMPARE(run.headTrailing(), QStringLiteral("ရမှတ် 1 / 1"));
        QCOMPARE(run.explanation(), QStringLiteral("မှန်ပါသည် - X ကြောင့် (သင်ခန်းစာ၏ မိနစ် 3)။"));
    }

    void aNewSetReplacesTheOneShown()
    {
        // GIVEN a sheet whose maker will answer with a new set
        HeldMaker maker;
        PracticeSet next = deckOf(2);
        maker.answer = MadeStudySet{QStringLiteral("s2"), next};
        QQuickItem page;
        // The maker and the page are declared before the sheet, so they are destroyed after it.
        // The old deck has 3 cards and the new one 2, which lets the count show the swap.
        PracticeSheet sheet(QStringLiteral("s1"), deckOf(3), maker.maker(), QString());
        QSignalSpy changed(&sheet, &PracticeSheet::setChanged);
        // WHEN a new set is asked for twice while the first is being made
        sheet.makeAnother(&page);
        // The flag is up as soon as makeAnother returns; that is what lets the second press be
        // dropped.
        QVERIFY(sheet.making());
        sheet.makeAnother(&page);
        // THEN one request went, from the view that asked, and its set is shown
        QCOMPARE(maker.calls, 1);
        QCOMPARE(maker.lastPage.data(), &page);
        // Runs the event loop until the maker's timer has fired and the sheet has taken the
        // answer.
        QTRY_VERIFY(!sheet.making());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(sheet.sessionId(), QStringLiteral("s2"));
        QCOMPARE(sheet.count(), 2);
    }

    void aMakerYieldingNothingKeepsTheSet()
    {
        HeldMaker maker;
        PracticeSheet sheet(QStringLiteral("s1"), deckOf(3), maker.maker(), QString());
        QSignalSpy changed(&sheet, &PracticeSheet::setChanged);
        // The maker's answer was left empty, and the request is made with no page.
        sheet.makeAnother(nullptr);
        QTRY_VERIFY(!sheet.making());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(sheet.sessionId(), QStringLiteral("s1"));
        QCOMPARE(sheet.count(), 3);
        // Once it is done, the button takes a press again.
        sheet.makeAnother(nullptr);
        QCOMPARE(maker.calls, 2);
        // Waits out the second request, because its coroutine still reads the local maker after
        // the delay.
        QTRY_VERIFY(!sheet.making());
    }

    void aSheetClosedMidRequestChangesNothing()
    {
        HeldMaker maker;
        maker.answer = MadeStudySet{QStringLiteral("s2"), deckOf(2)};
        // Held by pointer so that the sheet can be destroyed before the maker, which must still be
        // there when the timer fires.
        auto sheet = std::make_unique<PracticeSheet>(QStringLiteral("s1"), deckOf(3), maker.maker(), QString());
        sheet->makeAnother(nullptr);
        sheet.reset();
        // The answer arrives with no sheet to change; nothing crashes.
        QTest::qWait(80);
        QCOMPARE(maker.calls, 1);
    }
};

// Starts more than a bare QCoreApplication, since a test here creates a QQuickItem.
QTEST_MAIN(TestPracticeQuizAndSets)
#include "tst_practice_quiz_and_sets.moc"
