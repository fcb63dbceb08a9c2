import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Study

// The study tiles idle, while Flashcards are being made, and with a deck and a quiz made; below them the
// practice sheet's summary of a set and the burst halfway.
Rectangle {
    id: page

    readonly property var deck: ({ kind: "flashcards", cards: [{ q: "Q1", a: "A1" }, { q: "Q2", a: "A2" }, { q: "Q3", a: "A3" }] })
    readonly property var quiz: ({ kind: "quiz", questions: [{ q: "Q", choices: ["a", "b", "c", "d"], answer: 1 }] })

    color: AppTheme.colors.pageBackground

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40

        Column {
            id: column
            x: Math.max(16, (page.width - 560) / 2)
            y: 20
            width: Math.min(page.width - 32, 560)
            spacing: 14

            Repeater {
                model: [
                    { caption: "Idle", sets: [], making: "" },
                    { caption: "Making flashcards", sets: [], making: "flashcards" },
                    { caption: "With a set of each", sets: [page.deck, page.quiz], making: "" }
                ]
                Column {
                    required property var modelData
                    width: column.width
                    spacing: 6
                    Text {
                        text: modelData.caption
                        font.pixelSize: 11
                        color: AppTheme.colors.textSecondary
                    }
                    StudyTiles {
                        width: parent.width
                        surface: "preview"
                        previewSets: modelData.sets
                        previewMaking: modelData.making
                    }
                }
            }

            Rectangle {
                width: column.width
                height: summary.implicitHeight
                radius: 24
                color: AppTheme.colors.surface
                PracticeSetSummary {
                    id: summary
                    width: parent.width
                    sheet: ({ kind: "quiz", count: 5 })
                }
            }

            Item {
                width: column.width
                height: 220
                BurstPainter {
                    anchors.fill: parent
                    progress: 0.5
                    colours: [AppTheme.colors.primary, StudyLook.flashcardsAccent, AppTheme.colors.error]
                }
            }
        }
    }
}
