import QtQuick
import QtTest
import Corvella.Study
import StudyTestSupport

// What a person does on the practice sheet: turns a card by clicking it, sorts it by dragging or with the
// buttons, ends the round with its score and practises the missed cards again; answers a quiz, sees why a
// pick was wrong and the score; asks for a new set. With reduced motion nothing moves and no confetti shows.
Item {
    id: window
    width: 480
    height: 900

    readonly property var deckOfTwo: ({
        kind: "flashcards", count: 2,
        cards: [{ q: "What is osmosis?", a: "Water moving across a membrane", minute: 4 }, { q: "Q2", a: "A2" }]
    })
    readonly property var quizOfThree: ({
        kind: "quiz", count: 3,
        questions: [
            { q: "First?", choices: ["a1", "b1", "c1", "d1"], answer: 0, why: "Because." },
            { q: "Second?", choices: ["a2", "b2", "c2", "d2"], answer: 1, why: "Because of X.", minute: 12 },
            { q: "Third?", choices: ["a3", "b3", "c3", "d3"], answer: 3, why: "So." }
        ]
    })

    Component {
        id: sheetOf
        QtObject {
            property string sessionId: "s1"
            property var practice: ({})
            readonly property string kind: practice.kind || "flashcards"
            property bool making: false
            property int asked: 0
            property var askedFrom: null
            function makeAnother(page) {
                asked += 1
                askedFrom = page
                making = true
            }
        }
    }
    Component {
        id: bodyOf
        PracticeBody { width: 460; height: 880 }
    }
    Component {
        id: deckOf
        FlashcardsView { width: 440 }
    }

    TestCase {
        name: "PracticeSheet"
        when: windowShown

        function init() { StudySupport.useLanguage("en") }
        function cleanup() { StudySupport.useLanguage("en") }

        function bodyWith(practice, extra) {
            const sheet = createTemporaryObject(sheetOf, window, Object.assign({ practice: practice }, extra || {}))
            const body = createTemporaryObject(bodyOf, window, { sheet: sheet })
            return { sheet: sheet, body: body }
        }
        function deck(count, reduced) {
            const cards = []
            for (let i = 0; i < count; ++i)
                cards.push({ q: "Q" + i, a: "A" + i })
            return createTemporaryObject(deckOf, window, { sessionId: "", cards: cards, reducedMotion: reduced })
        }
        function visibleChild(item, name) {
            const found = findChild(item, name)
            return found && found.visible ? found : null
        }

        function test_aCardTurnsOnClickAndSortsByDragAndButtons() {
            const shown = bodyWith(window.deckOfTwo)
            const run = findChild(shown.body, "flashcardsView").run
            const card = findChild(shown.body, "study-card-0-0")
            verify(card)
            compare(findChild(shown.body, "practiceTitle").text, "Flashcards · 1 of 2")
            // WHEN the card is clicked, THEN it turns to the answer with its minute
            mouseClick(card)
            verify(run.flipped)
            tryVerify(() => findChild(shown.body, "study-answer").parent.parent.visible)
            compare(card.Accessible.name, "Tap to see the question")
            // WHEN it is dragged 120 px to the right, THEN it flies out as known and the next card comes
            // (Measured on the still area under the card: the turned card's own coordinates run mirrored.)
            const area = card.parent
            mouseDrag(area, area.width / 2, area.height / 2, 120, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(run, "index", 1)
            compare(run.knew, 1)
            verify(findChild(shown.body, "study-card-1-1"))
            // WHEN "Still learning" is pressed, THEN the round ends with its score and the missed card's offer
            mouseClick(findChild(shown.body, "study-still-learning"))
            tryVerify(() => run.finished)
            tryCompare(findChild(shown.body, "practiceScore"), "text", "You knew 1 of 2")
            compare(findChild(shown.body, "practiceScoreLine").text, "1 still learning — they come first next time.")
            const again = findChild(shown.body, "study-again-missed")
            compare(again.text, "Practise the 1 again")
            verify(findChild(shown.body, "practiceNewSet"))
            mouseClick(again)
            compare(run.total, 1)
            verify(findChild(shown.body, "study-card-0-1"))
        }

        function test_aShortSlowDragSpringsBack() {
            const view = deck(3, false)
            const card = findChild(view, "study-card-0-0")
            mouseDrag(card, card.width / 2, card.height / 2, 40, 0, Qt.LeftButton, Qt.NoModifier, 400)
            tryCompare(view.run, "dragX", 0)
            compare(view.run.index, 0)
        }

        function test_withReducedMotionNothingMovesAndNoConfetti() {
            const view = deck(1, true)
            const card = findChild(view, "study-card-0-0")
            mouseClick(findChild(view, "study-knew-it"))
            // Sorted at once, no fly-out.
            compare(view.run.index, 1)
            compare(findChild(view, "practiceScore").text, "You knew 1 of 1")
            compare(findChild(view, "practiceBurst"), null)
        }

        function test_confettiOverAGoodScore_data() {
            return [
                { tag: "4 of 5", knew: 4, total: 5, burst: true },
                { tag: "3 of 4", knew: 3, total: 4, burst: false }
            ]
        }
        function test_confettiOverAGoodScore(data) {
            const view = deck(data.total, false)
            for (let i = 0; i < data.total; ++i) {
                view.run.flick(i < data.knew)
                view.run.finishFlyOut()
            }
            verify(view.run.finished)
            compare(findChild(view, "practiceBurst") !== null, data.burst)
        }

        function test_aQuizExplainsAWrongPickAndEndsWithTheScore() {
            const shown = bodyWith(window.quizOfThree, { kind: "quiz" })
            const quiz = findChild(shown.body, "quizView")
            verify(quiz)
            compare(findChild(shown.body, "practiceTitle").text, "Quiz · 1 of 3")
            mouseClick(findChild(shown.body, "study-choice-A"))
            compare(findChild(shown.body, "practiceTrailing").text, "Score 1 / 1")
            mouseClick(findChild(shown.body, "study-next"))
            // WHEN the second question is answered with C, THEN it shakes, B shows right and the reason reads
            const wrong = findChild(shown.body, "study-choice-C")
            mouseClick(wrong)
            compare(wrong.look, "wrong")
            compare(findChild(shown.body, "study-choice-B").look, "right")
            compare(findChild(shown.body, "study-choice-A").look, "dim")
            verify(!findChild(shown.body, "study-choice-A").enabled)
            compare(findChild(shown.body, "study-explanation").children[0].text,
                    "Not quite — B. b2. Because of X (minute 12 of the lecture).")
            compare(findChild(shown.body, "practiceTrailing").text, "Score 1 / 2")
            mouseClick(findChild(shown.body, "study-choice-B"))
            compare(quiz.run.picks ? quiz.run.score : quiz.run.score, 1)
            mouseClick(findChild(shown.body, "study-next"))
            mouseClick(findChild(shown.body, "study-choice-D"))
            compare(findChild(shown.body, "study-next").text, "See your score")
            mouseClick(findChild(shown.body, "study-next"))
            tryCompare(findChild(shown.body, "practiceScore"), "text", "You scored 2 of 3")
            compare(findChild(shown.body, "practiceBurst"), null)
            // WHEN the quiz is taken again, THEN it starts from the first question with no score
            mouseClick(findChild(shown.body, "study-retake"))
            compare(findChild(shown.body, "practiceTitle").text, "Quiz · 1 of 3")
            verify(!findChild(shown.body, "practiceTrailing").visible)
        }

        function test_makingANewSetFromTheBody() {
            const shown = bodyWith({ kind: "flashcards", count: 1, cards: [{ q: "Q", a: "A" }] })
            const run = findChild(shown.body, "flashcardsView").run
            run.flick(true)
            run.finishFlyOut()
            const button = findChild(shown.body, "practiceNewSet")
            compare(button.text, "Make a new set")
            mouseClick(button)
            compare(shown.sheet.asked, 1)
            // The body asks from its own view, not from what opened the sheet.
            compare(shown.sheet.askedFrom, shown.body)
            compare(button.text, "Making your set…")
            mouseClick(button)
            compare(shown.sheet.asked, 1)
            // WHEN a new set arrives, THEN it starts afresh from its first card
            shown.sheet.practice = { kind: "flashcards", count: 2, cards: [{ q: "N1", a: "B1" }, { q: "N2", a: "B2" }] }
            shown.sheet.sessionId = "s2"
            shown.sheet.making = false
            const fresh = findChild(shown.body, "flashcardsView").run
            compare(fresh.index, 0)
            compare(fresh.total, 2)
            compare(fresh.sessionId, "s2")
        }

        function test_burmese() {
            StudySupport.useLanguage("my")
            const shown = bodyWith(window.deckOfTwo)
            compare(findChild(shown.body, "practiceTitle").text, "မှတ်ဉာဏ်ကတ် · 2 ခုမှ 1")
            compare(findChild(shown.body, "study-knew-it").text, "သိပြီးသား")
        }
    }
}
