import QtQuick
import Corvella.Theme
import Corvella.Study

// The practice sheet's runs side by side: a card being dragged towards "I knew it", a turned card, a quiz
// question answered wrong, and the end of a quiz with its score. Reduced motion, so that each shows its end.
Rectangle {
    id: page

    readonly property var cards: [{ q: "What does osmosis move?", a: "Water, across a membrane", minute: 4 },
                                  { q: "Q2", a: "A2" }]
    readonly property var questions: [{ q: "Which organelle makes most of a cell's energy?",
                                        choices: ["The nucleus", "The mitochondria", "The ribosome", "The wall"],
                                        answer: 1, why: "It runs the cell's respiration.", minute: 12 }]

    color: AppTheme.colors.pageBackground

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40

        Column {
            id: column
            x: Math.max(16, (page.width - 520) / 2)
            y: 20
            width: Math.min(page.width - 32, 520)
            spacing: 28

            FlashcardsView {
                width: parent.width
                reducedMotion: true
                cards: page.cards
                Component.onCompleted: run.dragBy(60)
            }
            FlashcardsView {
                width: parent.width
                reducedMotion: true
                showClose: false
                cards: page.cards
                Component.onCompleted: run.toggleFlip()
            }
            QuizView {
                width: parent.width
                reducedMotion: true
                questions: page.questions
                Component.onCompleted: run.pick(2)
            }
            QuizView {
                width: parent.width
                reducedMotion: true
                questions: page.questions
                trailing: Component { NewSetButton { making: true } }
                Component.onCompleted: { run.pick(1); run.next() }
            }
        }
    }
}
