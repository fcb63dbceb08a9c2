import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// One line of an action menu: a teal icon disc, the title over the subtitle and a chevron; the whole line
// takes the tap.
T.AbstractButton {
    id: root

    property string iconText: ""
    property url iconSource: ""
    property string title: ""
    property string subtitle: ""
    property var tapAction: null

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: Math.max(44, texts.implicitHeight) + topPadding + bottomPadding
    leftPadding: 4
    rightPadding: 4
    topPadding: 10
    bottomPadding: 10
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: title
    Accessible.role: Accessible.Button
    Accessible.name: subtitle !== "" ? title + ", " + subtitle : title
    onClicked: if (typeof tapAction === "function") tapAction()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 16
        color: AppTheme.colors.onSurface
        opacity: root.down ? 0.10 : (root.hovered || root.visualFocus) ? 0.05 : 0
    }

    contentItem: Item {
        implicitHeight: Math.max(44, texts.implicitHeight)

        IconDisc {
            id: disc
            anchors.verticalCenter: parent.verticalCenter
            diameter: 44
            iconSize: 21
            tone: DialogStyle.Teal
            iconText: root.iconText
            iconSource: root.iconSource
        }
        Column {
            id: texts
            anchors.left: disc.right
            anchors.leftMargin: 14
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: root.title
                font.family: AppTheme.bodyLarge.font.family
                font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                font.weight: 600
                color: AppTheme.colors.onSurface
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                visible: root.subtitle !== ""
                text: root.subtitle
                font: PopupText.plain(AppTheme.bodySmall.font)
                color: AppTheme.colors.textSupporting
                wrapMode: Text.Wrap
            }
        }
        Text {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "\u203A"
            font.pixelSize: 26
            color: AppTheme.components.rowChevron
        }
    }
}
