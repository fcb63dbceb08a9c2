import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The card of a yes-or-no prompt: icon disc, title, message and two pills (or the confirm pill alone).
// `result` is true once confirm was pressed, false once cancel was; dismissal leaves it undefined.
PromptPopup {
    id: root

    property string iconText: "?"
    property url iconSource: ""
    // A one-colour line picture, painted in the dialog's tone.
    property bool tintIcon: false
    property color iconColor: "transparent"
    property string title: ""
    property string message: ""
    property string confirmLabel: ""
    property string cancelLabel: ""
    property color confirmColor: "transparent"
    property bool isDestructive: false
    property int tone: -1
    property int confirmKind: -1
    property bool showCancel: true

    readonly property int effectiveTone: DialogStyle.confirmTone(tone, isDestructive, iconColor)
    readonly property int effectiveKind: DialogStyle.confirmKind(confirmKind, isDestructive, confirmColor)

    maxWidth: 340

    contentItem: Column {
        spacing: 0

        PopupMessageHeader {
            width: parent.width
            iconText: root.iconText
            iconSource: root.iconSource
            tintIcon: root.tintIcon
            title: root.title
            message: root.message
            tone: root.effectiveTone
        }
        Item { width: 1; height: 22 }
        Row {
            id: buttons
            width: parent.width
            spacing: 10
            readonly property real buttonWidth: root.showCancel ? (width - spacing) / 2 : width
            readonly property real buttonHeight: Math.max(48, cancelButton.visible ? cancelButton.implicitHeight : 0,
                                                          confirmButton.implicitHeight)

            PillButton {
                id: cancelButton
                objectName: "cancelButton"
                visible: root.showCancel
                width: buttons.buttonWidth
                height: buttons.buttonHeight
                implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
                kind: PillStyle.Secondary
                labelSize: 15
                text: DialogStyle.cancelLabel(root.cancelLabel)
                pressAction: () => root.answer(false)
            }
            PillButton {
                id: confirmButton
                objectName: "confirmButton"
                width: buttons.buttonWidth
                height: buttons.buttonHeight
                implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
                kind: root.effectiveKind
                labelSize: 15
                text: root.confirmLabel
                focus: true
                pressAction: () => root.answer(true)
            }
        }
    }
}
