import QtQuick
import QtQuick.Templates as T
import Corvella.Theme

// One entry of the language picker: flag (or icon), native name over the display name, and a check on the
// current entry, which is also tinted.
T.AbstractButton {
    id: root

    property var language: ({})
    property bool current: false

    implicitHeight: Math.max(28, names.implicitHeight) + topPadding + bottomPadding
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: (language.nativeName || "") + ", " + (language.displayName || "")
    Accessible.checkable: true
    Accessible.checked: current
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 10
        color: root.current ? AppTheme.components.listSelection
                            : (root.hovered || root.visualFocus) ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
        border.width: 1
        border.color: root.current ? Qt.rgba(0x36 / 255, 0xB7 / 255, 0xB9 / 255, 0.30) : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }
    }

    contentItem: Item {
        implicitHeight: Math.max(28, names.implicitHeight)

        Item {
            id: lead
            width: 28
            height: 28
            anchors.verticalCenter: parent.verticalCenter
            Text {
                anchors.centerIn: parent
                // ORIGINAL shows the translate mark; every other entry its flag.
                text: root.language.icon ? "\u21C4" : (root.language.flag || "")
                font.pixelSize: 18
                color: AppTheme.colors.textSupporting
            }
        }
        Column {
            id: names
            anchors.left: lead.right
            anchors.leftMargin: 10
            anchors.right: check.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "nativeName"
                width: parent.width
                text: root.language.nativeName || ""
                font.family: AppTheme.titleSmall.font.family
                font.pixelSize: 13 * AppTheme.textScale
                font.weight: 600
                color: AppTheme.colors.onSurface
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: root.language.displayName || ""
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: 11 * AppTheme.textScale
                color: AppTheme.colors.textSupporting
                elide: Text.ElideRight
            }
        }
        Rectangle {
            id: check
            objectName: "currentCheck"
            visible: root.current
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            color: AppTheme.colors.primary
            Text {
                anchors.centerIn: parent
                text: "\u2713"
                color: "white"
                font.pixelSize: 13
                font.bold: true
            }
        }
    }
}
