import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The prompt for an imported file longer than the import transcribes: trim it, save it whole as a voice
// memo, or choose another file (no answer, as does dismissal).
PromptPopup {
    id: root

    property string message: ""
    property string trimLabel: ""

    maxWidth: 360

    contentItem: Column {
        spacing: 0

        PopupMessageHeader {
            width: parent.width
            iconText: "\u23F1"
            title: DialogStyle.importTooLongTitle()
            message: root.message
            tone: DialogStyle.Teal
        }
        Item { width: 1; height: 20 }
        PillButton {
            objectName: "trimButton"
            width: parent.width
            height: Math.max(48, implicitHeight)
            implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
            kind: PillStyle.Primary
            labelSize: 15
            iconText: "\u2702"
            text: root.trimLabel
            focus: true
            pressAction: () => root.answer(DialogStyle.Trim)
        }
        Item { width: 1; height: 8 }
        PillButton {
            objectName: "saveAsMemoButton"
            width: parent.width
            height: Math.max(48, implicitHeight)
            implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
            kind: PillStyle.Secondary
            labelSize: 15
            text: DialogStyle.saveAsMemoLabel()
            pressAction: () => root.answer(DialogStyle.SaveAsMemo)
        }
        Item { width: 1; height: 4 }
        PillButton {
            objectName: "chooseAnotherButton"
            width: parent.width
            height: Math.max(48, implicitHeight)
            implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
            kind: PillStyle.Text
            labelSize: 15
            text: DialogStyle.chooseAnotherFileLabel()
            pressAction: () => root.answer(null)
        }
    }
}
