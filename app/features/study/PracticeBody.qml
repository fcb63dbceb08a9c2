import QtQuick
import Corvella.Study
import Corvella.Theme
import Corvella.Widgets

// The practice sheet's body: the grip (as a sheet), then the run of the set on show, flashcards or a quiz,
// made afresh for every set, so that a new set starts with its own order, picks and memory. Taller than the
// room it has, it scrolls.
Item {
    id: root
    objectName: "practiceBody"

    // The PracticeSheet: sessionId, practice, kind, making and makeAnother(page).
    property var sheet: null
    property bool insideColumn: false
    readonly property bool busy: sheet ? sheet.making === true : false

    implicitWidth: 560
    implicitHeight: content.implicitHeight

    // Another set of the same kind, asked from this view: the item that opened the sheet may be gone.
    function newSet() {
        if (busy || !sheet)
            return
        sheet.makeAnother(root)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        Column {
            id: content
            width: flick.width
            topPadding: root.insideColumn ? 16 : 10
            bottomPadding: 24
            leftPadding: 20
            rightPadding: 20
            spacing: 14

            // Only a sheet at the bottom of the window has a grip; a centred one and the column have none.
            SheetGrip {
                visible: shown && !root.insideColumn
                anchors.horizontalCenter: parent.horizontalCenter
                Rectangle {
                    objectName: "practiceGrabber"
                    width: 40
                    height: 4
                    radius: 2
                    color: AppTheme.components.divider
                }
            }

            Repeater {
                // One run per set: a new session id makes a new one.
                model: root.sheet ? [root.sheet.sessionId] : []
                Loader {
                    required property string modelData
                    objectName: "practiceRun"
                    width: content.width - content.leftPadding - content.rightPadding
                    sourceComponent: root.sheet && root.sheet.kind === "quiz" ? quiz : flashcards
                }
            }
        }
    }

    Component {
        id: flashcards
        FlashcardsView {
            sessionId: root.sheet.sessionId
            cards: root.sheet.practice.cards || []
            showClose: !root.insideColumn
            trailing: newSetButton
        }
    }
    Component {
        id: quiz
        QuizView {
            questions: root.sheet.practice.questions || []
            showClose: !root.insideColumn
            trailing: newSetButton
        }
    }
    Component {
        id: newSetButton
        NewSetButton {
            making: root.busy
            makeAction: () => root.newSet()
        }
    }
}
