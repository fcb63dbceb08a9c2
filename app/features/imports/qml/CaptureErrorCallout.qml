import QtQuick
import Corvella.Widgets
import Corvella.Theme

// A failure of a capture screen or import: a red-toned box with the title in bold, the body under it when
// there is one, and an action button under them when both a label and an action are given. Read out as it
// appears.
Rectangle {
    id: root

    property string title: ""
    property string body: ""
    property string actionLabel: ""
    property var action: null
    readonly property bool hasAction: actionLabel !== "" && typeof action === "function"

    width: parent ? parent.width : implicitWidth
    implicitHeight: content.implicitHeight + 24
    radius: 14
    color: AppTheme.colors.errorContainer
    Accessible.role: Accessible.AlertMessage
    Accessible.name: body !== "" ? title + ". " + body : title

    Text {
        id: icon
        x: 12
        y: 12
        text: "\u26A0"
        font.pixelSize: 18
        color: AppTheme.colors.errorText
        Accessible.ignored: true
    }
    Column {
        id: content
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 4
        Text {
            objectName: "calloutTitle"
            width: parent.width
            text: root.title
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: AppTheme.bodyMedium.font.pixelSize
            font.bold: true
            color: AppTheme.colors.errorText
        }
        Text {
            objectName: "calloutBody"
            width: parent.width
            visible: root.body !== ""
            text: root.body
            wrapMode: Text.Wrap
            font.family: AppTheme.bodySmall.font.family
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
            color: AppTheme.colors.errorText
        }
        // The action sits under the text, at the end, so a long message keeps the whole width.
        Item {
            width: parent.width
            height: actionButton.height
            visible: root.hasAction
            PillButton {
                id: actionButton
                objectName: "calloutAction"
                kind: PillStyle.Text
                anchors.right: parent.right
                width: implicitWidth
                height: 44
                leftPadding: 12
                rightPadding: 12
                text: root.actionLabel
                pressAction: root.hasAction ? () => root.action() : null
            }
        }
    }
}
