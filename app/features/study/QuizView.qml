import QtQuick
import Corvella.L10n
import Corvella.Study
import Corvella.Theme
import Corvella.Widgets
import Corvella.WindowVisibility

// A quiz run: each question with its four choices; once answered, the explanation and the way on; at the
// end the score, "Retake quiz" and the trailing view (the new-set button).
Column {
    id: root
    objectName: "quizView"

    property var questions: []
    property Component trailing: null
    property bool showClose: true
    property bool reducedMotion: AppMotion.reduced
    readonly property alias run: run
    readonly property bool dark: AppTheme.dark

    spacing: 16

    QuizRun {
        id: run
        questions: root.questions
        onQuestionKeyChanged: if (!finished) questionEntry.play()
    }

    PracticeHead {
        width: root.width
        title: run.headTitle
        trailing: run.headTrailing
        showClose: root.showClose
    }

    PracticeSlideIn {
        id: questionEntry
        objectName: run.questionKey
        visible: !run.finished
        width: root.width
        reducedMotion: root.reducedMotion

        Column {
            width: questionEntry.width
            spacing: 10

            Text {
                objectName: "study-question-text"
                width: parent.width
                wrapMode: Text.Wrap
                text: run.questionText
                textFormat: Text.PlainText
                font.family: AppTheme.titleSmall.font.family
                font.pixelSize: AppTheme.titleSmall.font.pixelSize
                font.weight: Font.Bold
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.hasMyanmar(text) ? L10n.readingBodyLineHeight(text) : 1.45
                color: AppTheme.colors.onSurface
            }
            Item { width: 1; height: 4 }
            Repeater {
                // By count, so that the same tiles change their look (and move) when the question is answered.
                model: run.choices.length
                QuizChoice {
                    required property int index
                    width: parent.width
                    reducedMotion: root.reducedMotion
                    choice: run.choices[index] || ({})
                    onClicked: run.pick(index)
                }
            }
            PracticeSlideIn {
                id: explanationEntry
                visible: run.answered
                width: parent.width
                delay: 160
                reducedMotion: root.reducedMotion

                Rectangle {
                    objectName: "study-explanation"
                    width: explanationEntry.width
                    implicitHeight: explanation.implicitHeight + 24
                    radius: 12
                    color: StudyLook.wash(root.dark, run.pickedRight ? StudyLook.knewColour : StudyLook.learningColour)
                    Text {
                        id: explanation
                        x: 14
                        width: parent.width - 28
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.Wrap
                        text: run.explanation
                        textFormat: Text.PlainText
                        font.family: AppTheme.bodyMedium.font.family
                        font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: L10n.lineHeight(LineSpacing.BoxedMessage, text)
                        color: AppTheme.colors.onSurface
                    }
                }
            }
            PracticeSlideIn {
                id: nextEntry
                visible: run.answered
                width: parent.width
                delay: 220
                reducedMotion: root.reducedMotion

                PillButton {
                    objectName: "study-next"
                    width: nextEntry.width
                    kind: PillStyle.Primary
                    labelSize: 15
                    text: run.nextLabel
                    pressAction: () => run.next()
                }
            }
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
                score: run.score
                total: run.count
                fill: StudyLook.scoreFill(AppTheme.dark, AppTheme.colors.primary)
                label: n => run.scoreLabel(n)
                line: run.scoreLine
                celebrate: run.celebrates(root.reducedMotion)
            }
            PillButton {
                objectName: "study-retake"
                width: parent.width
                kind: PillStyle.Primary
                labelSize: 15
                text: L10n.text("Retake quiz", "ဉာဏ်စမ်း ပြန်ဖြေမယ်")
                pressAction: () => run.retake()
            }
            Loader {
                width: parent.width
                sourceComponent: root.trailing
            }
        }
    }
}
