/*
 * Checks how flashcard rounds are ordered, how a swipe is judged, when a burst is shown, and how
 * missed cards are kept from one run to the next. The plain functions are tested from tables,
 * while FlashcardRun is driven by drags, flicks and restarts over a HeldMemory that supplies a
 * stored list and records what is saved. With motion allowed, sorting a card takes two steps: the
 * run signals flyOut, and finishFlyOut then counts the card and moves on. With reduced motion a
 * flick does both at once, which is why most tests use it. Two tests use a real preferences file
 * instead.
 */
#include "core/l10n/current_app_locale.h"
#include "features/study/flashcard_run.h"
#include "features/study/missed_card_memory.h"
#include "features/study/study_rounds.h"

#include "preferences/preferences.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

using namespace corvella;

namespace {

// A memory held in this process; its answer arrives after the given delay.
class HeldMemory : public MissedCardMemory
{
public:
    // The base gets no preferences, as load and save are both overridden here and work on the
    // fields below.
    HeldMemory()
        : MissedCardMemory(nullptr)
    {
    }
    // None means that nothing was ever saved for the set, which is different from a saved list
    // that is empty.
    std::optional<QStringList> stored;
    int delayMs = 0;
    // Holds only the latest list, since each save replaces it; saveCount tells how many there
    // were.
    QStringList saves;
    int saveCount = 0;

    // Without a delay the coroutine never suspends. With one, the answer comes through the event
    // loop, and the memory must live until then because stored is read after the wait.
    QCoro::Task<std::optional<QStringList>> load(QString) override
    {
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        co_return stored;
    }
    // Records at once, so a test can compare right after the card is sorted.
    void save(const QString &, const QStringList &missed) override
    {
        saves = missed;
        ++saveCount;
    }
};

QList<StudyCard> practiceDeck(int count)
{
    QList<StudyCard> cards;
    for (int i = 0; i < count; ++i)
        cards.append({QStringLiteral("Q%1").arg(i), QStringLiteral("A%1").arg(i), {}});
    return cards;
}

// A run over a deck of count cards whose memory already holds stored; its load has come back.
std::unique_ptr<FlashcardRun> practiceRunOf(HeldMemory &memory, int count, bool reduced = true)
{
    // The run keeps a plain pointer to the memory, so the memory must outlive it. The set's id and
    // cards are given before start, which begins the load. If delayMs is set, that load is still
    // pending when the run is returned.
    auto run = std::make_unique<FlashcardRun>(&memory);
    run->setSessionId(QStringLiteral("set-1"));
    run->setCards(practiceDeck(count));
    run->setReducedMotion(reduced);
    run->start();
    return run;
}

} // namespace

class TestPracticeRuns : public QObject
{
    Q_OBJECT

private slots:
    // Puts English back before each test and data row, as one test switches to Burmese.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void roundOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("missed");
        QTest::addColumn<QList<int>>("order");
        // Of five cards, 3 and 1 were missed: they are sorted to 1, 3, and the remaining 0, 2, 4
        // follow.
        QTest::newRow("missed first, each part ascending") << 5 << QList<int>{3, 1} << QList<int>{1, 3, 0, 2, 4};
        QTest::newRow("nothing missed") << 3 << QList<int>{} << QList<int>{0, 1, 2};
        // With three cards the valid indices are 0 to 2, so 7 and -1 drop out and only 2 moves to
        // the front.
        QTest::newRow("out of range changes nothing") << 3 << QList<int>{7, -1, 2} << QList<int>{2, 0, 1};
        QTest::newRow("every card missed") << 2 << QList<int>{1, 0} << QList<int>{0, 1};
        QTest::newRow("no cards") << 0 << QList<int>{1} << QList<int>{};
    }
    void roundOrder()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, missed);
        QFETCH(QList<int>, order);
        QCOMPARE(studyRoundOrder(count, missed), order);
    }

    void storedMemoryOrdersTheRound_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<int>>("order");
        // The memory is a list of strings: "9" is past the last index, 4, and "x" is no number,
        // which leaves 3 and 1.
        QTest::newRow("out of range and unreadable entries dropped")
            << QStringList{"3", "1", "9", "x"} << QList<int>{1, 3, 0, 2, 4};
        QTest::newRow("a negative index is no card") << QStringList{"-1", "4"} << QList<int>{4, 0, 1, 2, 3};
        QTest::newRow("an empty memory") << QStringList{} << QList<int>{0, 1, 2, 3, 4};
    }
    void storedMemoryOrdersTheRound()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, order);
        // GIVEN a deck of five whose memory holds the list, WHEN the run has read it
        HeldMemory memory;
        memory.stored = stored;
        auto run = practiceRunOf(memory, 5);
        // THEN the round starts with the remembered cards
        QTRY_COMPARE(run->order(), order);
        QCOMPARE(run->index(), 0);
        // The key ends in the card's index in the deck, not its place in the round: a memory of 3
        // and 1 gives study-card-0-1.
        QCOMPARE(run->cardKey(), QStringLiteral("study-card-0-%1").arg(order.first()));
    }

    void aMemoryArrivingAfterTheFirstSortIsIgnoredAndOverwritten()
    {
        // GIVEN a memory that answers late
        HeldMemory memory;
        memory.stored = QStringList{"3", "1"};
        // The run is returned well before these 50 ms are over, so the sort below comes first; the
        // later wait of 120 ms lets the answer arrive.
        memory.delayMs = 50;
        auto run = practiceRunOf(memory, 5);
        // WHEN the first card is sorted before it answers
        run->flick(false);
        // The sort saves the new marks without waiting for the load, so 3 and 1 are already
        // replaced.
        QCOMPARE(memory.saves, QStringList{"0"});
        QTest::qWait(120);
        // THEN the round keeps its order and the person's marks stay the memory
        QCOMPARE(run->order(), (QList<int>{0, 1, 2, 3, 4}));
        // Had the late list been merged, 1 and 3 would be marked here too.
        QCOMPARE(run->missed(), QList<int>{0});
        QCOMPARE(memory.saves, QStringList{"0"});
    }

    void theMemoryRoundTripsThroughThePreferencesFile()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("prefs.ini"));
        {
            // The inner block destroys this object before the file is opened again, so the values
            // read below come from the file and not from memory.
            Preferences preferences(file);
            MissedCardMemory memory(&preferences);
            memory.save(QStringLiteral("abc-1"), {"4", "2"});
            memory.save(QStringLiteral("other"), {});
        }
        Preferences again(file);
        // The key is "study-missed:" followed by the set's id, and the list keeps the order in
        // which it was saved.
        QCOMPARE(again.getStringList(QStringLiteral("study-missed:abc-1")).value_or(QStringList()), QStringList({"4", "2"}));
        MissedCardMemory memory(&again);
        QCOMPARE(QCoro::waitFor(memory.load(QStringLiteral("abc-1"))).value_or(QStringList()), QStringList({"4", "2"}));
        const std::optional<QStringList> emptied = QCoro::waitFor(memory.load(QStringLiteral("other")));
        // A set saved with no missed cards reads back as an empty list, while a set that was never
        // saved gives none.
        QVERIFY(emptied.has_value());
        QVERIFY(emptied->isEmpty());
        QVERIFY(!QCoro::waitFor(memory.load(QStringLiteral("never"))).has_value());
    }

    void swipeOutcome_data()
    {
        QTest::addColumn<double>("dragX");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<int>("outcome");
        QTest::newRow("60 px let go slowly springs back") << 60.0 << 100.0 << int(StudySwipe::Back);
        // Once the card has been moved, the side it lies on decides, even against the fling: +60
        // px with -800 px/s is known.
        QTest::newRow("60 px right flung left: the offset decides") << 60.0 << -800.0 << int(StudySwipe::Known);
        // With no offset to go by, the sign of the velocity gives the direction.
        QTest::newRow("not moved, flung left") << 0.0 << -800.0 << int(StudySwipe::Learning);
        QTest::newRow("not moved, flung right") << 0.0 << 800.0 << int(StudySwipe::Known);
        QTest::newRow("90 px right") << 90.0 << 0.0 << int(StudySwipe::Known);
        QTest::newRow("90 px left") << -90.0 << 0.0 << int(StudySwipe::Learning);
        // One pixel short of the 90 that suffice alone, and 700 px/s is not fast enough to sort it
        // either.
        QTest::newRow("89 px at 700 px/s") << -89.0 << 700.0 << int(StudySwipe::Back);
    }
    void swipeOutcome()
    {
        QFETCH(double, dragX);
        QFETCH(double, velocity);
        QFETCH(int, outcome);
        QCOMPARE(int(studySwipeOutcome(dragX, velocity)), outcome);
    }

    void aReleasedDragSortsOrSpringsBack()
    {
        // GIVEN a run with motion allowed
        HeldMemory memory;
        // Motion is allowed here, so a release sends a signal for the view instead of finishing on
        // the spot.
        auto run = practiceRunOf(memory, 3, false);
        QSignalSpy flyOut(run.get(), &FlashcardRun::flyOut);
        QSignalSpy springBack(run.get(), &FlashcardRun::springBack);
        // WHEN a card dragged 60 px is let go slowly, THEN it springs back unsorted
        run->dragBy(60);
        run->release(50);
        QCOMPARE(springBack.size(), 1);
        QCOMPARE(run->index(), 0);
        // Puts the card back in the middle by hand, so that the next drag starts from zero.
        run->setDragX(0);
        // WHEN it is dragged 60 px right and flung left, THEN it flies out to the right and counts as known
        run->dragBy(60);
        run->release(-800);
        QCOMPARE(flyOut.size(), 1);
        // The signal carries the direction; 1 is to the right, following the offset and not the
        // fling.
        QCOMPARE(flyOut.first().first().toInt(), 1);
        QVERIFY(run->flinging());
        // Plays the view's part at the end of the animation. The card is counted and the index
        // moves only now.
        run->finishFlyOut();
        QCOMPARE(run->knew(), 1);
        QCOMPARE(run->index(), 1);
        QCOMPARE(run->dragX(), 0.0);
    }

    void whileACardFliesOutOnlyTapsCount()
    {
        HeldMemory memory;
        auto run = practiceRunOf(memory, 3, false);
        // GIVEN a card flying out
        run->flick(true);
        QVERIFY(run->flinging());
        // WHEN it is dragged, sorted again and tapped
        run->dragBy(40);
        // Were it accepted, this fling to the left would sort the card as still learning.
        run->release(-900);
        run->flick(false);
        run->toggleFlip();
        // THEN only the tap turned it; the fly-out sorts it once, as known
        QCOMPARE(run->dragX(), 0.0);
        QVERIFY(run->flipped());
        // A card in flight is not yet sorted, so nothing has been saved.
        QCOMPARE(memory.saveCount, 0);
        run->finishFlyOut();
        // A second finish must change nothing, or the next card would be counted without being
        // seen.
        run->finishFlyOut();
        QCOMPARE(run->index(), 1);
        QCOMPARE(run->knew(), 1);
        // A known card causes a save as well, even though it adds nothing to the missed list.
        QCOMPARE(memory.saveCount, 1);
        // The flip belonged to the card that left; the next one starts unturned.
        QVERIFY(!run->flipped());
    }

    void withReducedMotionEverythingIsAtOnce()
    {
        HeldMemory memory;
        auto run = practiceRunOf(memory, 3, true);
        QSignalSpy flyOut(run.get(), &FlashcardRun::flyOut);
        QSignalSpy springBack(run.get(), &FlashcardRun::springBack);
        run->flick(false);
        // The index has moved without any call to finishFlyOut.
        QCOMPARE(run->index(), 1);
        run->dragBy(50);
        // 50 px without speed is a spring back, done here by setting the offset to zero with no
        // signal.
        run->release(0);
        QCOMPARE(run->dragX(), 0.0);
        QCOMPARE(flyOut.size(), 0);
        QCOMPARE(springBack.size(), 0);
        QVERIFY(!run->celebrates(true));
    }

    void practisingTheMissedCardsAgain()
    {
        // GIVEN a round of four with cards 1 and 3 still being learned
        HeldMemory memory;
        auto run = practiceRunOf(memory, 4);
        // Nothing is stored, so the cards come in the order 0 to 3 and the two false values fall
        // on 1 and 3.
        for (bool knew : {true, false, true, false})
            run->flick(knew);
        QVERIFY(run->finished());
        QCOMPARE(run->missedInRound(), 2);
        QCOMPARE(run->scoreLabel(2), QStringLiteral("You knew 2 of 4"));
        QCOMPARE(run->scoreLine(), QStringLiteral("2 still learning — they come first next time."));
        QCOMPARE(run->againMissedLabel(), QStringLiteral("Practise the 2 again"));
        QCOMPARE(memory.saves, QStringList({"1", "3"}));
        // WHEN only those are practised and both are known
        run->restart(true);
        // The short round still uses the cards' indices in the deck, so the marks keep meaning the
        // same cards.
        QCOMPARE(run->order(), (QList<int>{1, 3}));
        // The total is that of the round, 2, not the deck's 4.
        QCOMPARE(run->headTitle(), QStringLiteral("Flashcards · 1 of 2"));
        run->flick(true);
        run->flick(true);
        // THEN the round ends knowing every card and the memory is empty
        QCOMPARE(run->scoreLine(), QStringLiteral("You knew every card."));
        QCOMPARE(run->headTitle(), QStringLiteral("Flashcards"));
        QCOMPARE(memory.saves, QStringList());
        // One save per sorted card, 4 in the first round and 2 in the second; the restart adds
        // none.
        QCOMPARE(memory.saveCount, 6);
    }

    void practisingAllAgainPutsTheMissedFirst()
    {
        HeldMemory memory;
        auto run = practiceRunOf(memory, 4);
        for (bool knew : {true, true, false, true})
            run->flick(knew);
        run->restart(false);
        QCOMPARE(run->order(), (QList<int>{2, 0, 1, 3}));
        QCOMPARE(run->index(), 0);
        QCOMPARE(run->knew(), 0);
        // A restart clears the count of known cards but keeps the marks, which also put card 2
        // first.
        QCOMPARE(run->missed(), QList<int>{2});
    }

    void burst_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("shown");
        // 4 of 5 is 80 % and shows the burst, while 3 of 4 in the next row is 75 % and does not.
        QTest::newRow("4 of 5") << 4 << 5 << false << true;
        QTest::newRow("3 of 4") << 3 << 4 << false << false;
        QTest::newRow("2 of 3") << 2 << 3 << false << false;
        QTest::newRow("5 of 5 with reduced motion") << 5 << 5 << true << false;
        // A total of 0 has no share to work out and must give no burst.
        QTest::newRow("nothing to score") << 0 << 0 << false << false;
    }
    void burst()
    {
        QFETCH(int, score);
        QFETCH(int, total);
        QFETCH(bool, reduced);
        QFETCH(bool, shown);
        QCOMPARE(studyShowsBurst(score, total, reduced), shown);
    }

    void aNewSetHasItsOwnMemory()
    {
        // GIVEN two sets kept in one preferences file
        QTemporaryDir folder;
        Preferences preferences(folder.filePath(QStringLiteral("prefs.ini")));
        // Written straight to the preferences, under the key that the memory uses for the set
        // "old".
        preferences.setStringList(QStringLiteral("study-missed:old"), {"1"});
        MissedCardMemory memory(&preferences);
        // WHEN the new set's run sorts a card
        FlashcardRun run(&memory);
        run.setSessionId(QStringLiteral("new"));
        run.setCards(practiceDeck(3));
        run.setReducedMotion(true);
        run.start();
        // Gives the load time to come back, so the unchanged order shows that the old set's card 1
        // was not picked up.
        QTest::qWait(10);
        QCOMPARE(run.order(), (QList<int>{0, 1, 2}));
        run.flick(false);
        // THEN its own key holds it and the old set's memory is untouched
        QCOMPARE(preferences.getStringList(QStringLiteral("study-missed:new")).value_or(QStringList()), QStringList{"0"});
        QCOMPARE(preferences.getStringList(QStringLiteral("study-missed:old")).value_or(QStringList()), QStringList{"1"});
    }

    void burmeseTexts()
    {
        setCurrentAppLocale(QStringLiteral("my"));
        HeldMemory memory;
        auto run = practiceRunOf(memory, 2);
        // Burmese puts the total before the position: here 2 is the number of cards and 1 the
        // place.
        QCOMPARE(run->headTitle(), QStringLiteral("မှတ်ဉာဏ်ကတ် · 2 ခုမှ 1"));
        QCOMPARE(run->flipLabel(), QStringLiteral("လှန်ရန် နှိပ်ပါ"));
    }
};

// No window is needed; a QCoreApplication supplies the event loop for the timers.
QTEST_GUILESS_MAIN(TestPracticeRuns)
#include "tst_practice_runs.moc"
