import QtQuick
import Corvella.L10n
import Corvella.Study
import Corvella.Theme
import Corvella.Widgets
import Corvella.WindowVisibility

// A flashcard run: the head, the progress bar, the card (click to turn it, drag it right when you knew it and
// left while still learning) and the two buttons that sort it; at the round's end the score and the rounds on
// offer, then the trailing view (the new-set button).
Column {
    id: root
    objectName: "flashcardsView"

    property string sessionId: ""
    property var cards: []
    property Component trailing: null
    property bool showClose: true
    property bool reducedMotion: AppMotion.reduced
    readonly property alias run: run
    readonly property real windowWidth: Window.window ? Window.window.width : 800

    spacing: 16

    FlashcardRun {
        id: run
        sessionId: root.sessionId
        cards: root.cards
        reducedMotion: root.reducedMotion
        onFlyOut: direction => {
            settle.stop()
            flight.to = direction * 1.3 * root.windowWidth
            flight.restart()
        }
        onSpringBack: settle.restart()
        onCardKeyChanged: if (cardKey !== "") cardEntry.play()
    }

    NumberAnimation {
        id: flight
        target: run
        property: "dragX"
        duration: 260
        easing.type: Easing.InCubic
        // Done or stopped, the card is sorted (the run does nothing when no card is in flight).
        onStopped: run.finishFlyOut()
    }
    NumberAnimation {
        id: settle
        target: run
        property: "dragX"
        to: 0
        duration: 260
        easing.type: Easing.OutBack
    }

    PracticeHead {
        width: root.width
        title: run.headTitle
        showClose: root.showClose
    }

    Rectangle {
        objectName: "study-progress"
        visible: !run.finished
        width: root.width
        height: 6
        radius: 3
        color: AppTheme.colors.surfaceContainerHighest

        Rectangle {
            objectName: "study-progress-fill"
            property real shown: run.progress
            width: parent.width * shown
            height: parent.height
            radius: 3
            color: StudyLook.flashcardsAccent
            Behavior on shown {
                enabled: !root.reducedMotion
                NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }

    PracticeSlideIn {
        id: cardEntry
        visible: !run.finished
        width: root.width
        reducedMotion: root.reducedMotion

        // Holds still under the pointer while the card inside moves, so that the drag is measured in place.
        Item {
            id: cardArea
            width: cardEntry.width
            implicitHeight: card.implicitHeight

            TapHandler {
                onTapped: run.toggleFlip()
            }
            DragHandler {
                id: swipe
                objectName: "study-swipe"
                target: null
                yAxis.enabled: false
                property real lastX: 0
                property real velocity: 0
                onActiveChanged: {
                    if (active) {
                        lastX = 0
                        velocity = 0
                        settle.stop()
                    } else {
                        run.release(velocity)
                    }
                }
                onTranslationChanged: {
                    if (!active)
                        return
                    run.dragBy(translation.x - lastX)
                    lastX = translation.x
                }
                // The release velocity comes from the drag's last movement.
                onCentroidChanged: if (active) velocity = centroid.velocity.x
            }

            Item {
                id: card
                objectName: run.cardKey
                width: cardArea.width
                implicitHeight: Math.max(question.implicitHeight, answer.implicitHeight)
                height: implicitHeight
                x: run.dragX
                rotation: Math.max(-1, Math.min(1, run.dragX / 160)) * 0.21 * 180 / Math.PI
                focus: true
                activeFocusOnTab: true

                // 0 shows the question, 1 the answer; the card is drawn turned by that part of a half turn.
                property real turn: run.flipped ? 1 : 0
                Behavior on turn {
                    enabled: !root.reducedMotion
                    NumberAnimation { duration: 350; easing.type: Easing.InOutCubic }
                }
                transform: Matrix4x4 { matrix: StudyLook.flipMatrix(card.turn, card.width, card.height) }

                Accessible.role: Accessible.Button
                Accessible.name: run.flipLabel
                Accessible.onPressAction: run.toggleFlip()
                Keys.onSpacePressed: run.toggleFlip()
                Keys.onReturnPressed: run.toggleFlip()

                FlashcardFace {
                    id: question
                    width: parent.width
                    height: parent.height
                    visible: card.turn <= 0.5
                    text: run.card.q || ""
                    hint: L10n.text("Tap to flip", "လှန်ရန် နှိပ်ပါ")
                }
                FlashcardFace {
                    id: answer
                    width: parent.width
                    height: parent.height
                    visible: card.turn > 0.5
                    answer: true
                    text: run.card.a || ""
                    minuteLine: run.card.minuteLine || ""
                    hint: L10n.text("Tap to see the question", "မေးခွန်းကို ကြည့်ရန် နှိပ်ပါ")
                    // Turned back by half a turn, so that it reads the right way round once the card has turned.
                    transform: Scale { origin.x: answer.width / 2; xScale: -1 }
                }
                SwipeTint {
                    id: tint
                    anchors.fill: parent
                    visible: run.dragX !== 0
                    dragX: run.dragX
                    // On a turned card it is turned back too, so that its label reads and sits on its side.
                    transform: Scale { origin.x: tint.width / 2; xScale: card.turn > 0.5 ? -1 : 1 }
                }
            }
        }
    }

    Row {
        visible: !run.finished
        width: root.width
        spacing: 12

        PillButton {
            objectName: "study-still-learning"
            width: (root.width - parent.spacing) / 2
            kind: PillStyle.Outline
            labelSize: 15
            text: L10n.text("Still learning", "လေ့လာဆဲ")
            pressAction: () => run.flick(false)
        }
        PillButton {
            objectName: "study-knew-it"
            width: (root.width - parent.spacing) / 2
            kind: PillStyle.Primary
            labelSize: 15
            text: L10n.text("I knew it", "သိပြီးသား")
            pressAction: () => run.flick(true)
        }
    }

    Loader {
        width: root.width
        active: run.finished
        visible: active
        sourceComponent: Column {
            spacing: 12

            PracticeScoreCard {
                width: parent.width
                reducedMotion: root.reducedMotion
                score: run.knew
                total: run.total
                fill: StudyLook.answerFace(AppTheme.dark)
                label: n => run.scoreLabel(n)
                line: run.scoreLine
                celebrate: run.celebrates(root.reducedMotion)
            }
            PillButton {
                objectName: "study-again-missed"
                visible: run.missedInRound > 0
                width: parent.width
                kind: PillStyle.Primary
                labelSize: 15
                text: run.againMissedLabel
                pressAction: () => run.restart(true)
            }
            PillButton {
                objectName: "study-again-all"
                width: parent.width
                kind: run.missedInRound > 0 ? PillStyle.Outline : PillStyle.Primary
                labelSize: 15
                text: L10n.text("Practise all again", "အားလုံး ထပ်လေ့ကျင့်မယ်")
                pressAction: () => run.restart(false)
            }
            Loader {
                width: parent.width
                sourceComponent: root.trailing
            }
        }
    }
}
