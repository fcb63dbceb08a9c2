import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.GuestLimit

// Asks a guest who used up the month's notes to link an e-mail address. `result` is "link" after
// "Link Email"; "Maybe Later" and a tap outside leave it undefined.
T.Popup {
    id: root

    property int limit: 0
    property var result: undefined

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    width: Math.min(360, (parent ? parent.width : 360) - 48)
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 24

    T.Overlay.modal: Rectangle {
        objectName: "limitBarrier"
        color: Qt.rgba(0, 0, 0, 0.45)
        Accessible.role: Accessible.Button
        Accessible.name: DialogStyle.dismissLabel()
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: 300; easing.type: Easing.OutCubic }
    }

    background: PopupCard {}

    contentItem: PopupTheme {
        implicitHeight: column.implicitHeight
        Column {
            id: column
            width: parent.width
            spacing: 0

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                IconDisc {
                    anchors.fill: parent
                    diameter: 56
                    tone: DialogStyle.Teal
                }
                TintedIcon {
                    id: envelope
                    anchors.centerIn: parent
                    width: 27
                    height: 27
                    source: "icons/envelope.svg"
                    sourceSize: Qt.size(54, 54)
                    color: PopupLook.colorsFor(DialogStyle.Teal, AppTheme.dark).icon
                }
            }
            Item { width: 1; height: 16 }
            PopupTextLine {
                objectName: "limitTitle"
                width: parent.width
                text: GuestLimitTexts.title
                textStyle: PopupText.title(text)
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
            Item { width: 1; height: 8 }
            PopupTextLine {
                objectName: "limitMessage"
                width: parent.width
                text: GuestLimitTexts.message(root.limit)
                textStyle: PopupText.body(text)
                horizontalAlignment: Text.AlignHCenter
            }
            Item { width: 1; height: 18 }
            Column {
                width: parent.width
                spacing: 10
                LimitFeatureRow { width: parent.width; icon: "note"; text: GuestLimitTexts.unlimitedNotes }
                LimitFeatureRow { width: parent.width; icon: "sync"; text: GuestLimitTexts.syncDevices }
                LimitFeatureRow { width: parent.width; icon: "lock"; text: GuestLimitTexts.secureNotes }
            }
            Item { width: 1; height: 22 }
            PillButton {
                objectName: "linkEmailButton"
                width: parent.width
                height: 48
                kind: PillStyle.Primary
                iconSource: Qt.resolvedUrl("icons/envelope-white.svg")
                labelSize: 15
                text: GuestLimitTexts.linkEmail
                focus: true
                pressAction: () => { root.result = "link"; root.close() }
            }
            Item { width: 1; height: 6 }
            PillButton {
                objectName: "maybeLaterButton"
                width: parent.width
                height: 44
                kind: PillStyle.Text
                labelSize: 15
                text: GuestLimitTexts.maybeLater
                pressAction: () => root.close()
            }
        }
    }
}
