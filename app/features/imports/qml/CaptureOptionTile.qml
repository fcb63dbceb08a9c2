import QtQuick
import QtQuick.Templates as T
import Corvella.Theme

// A full-width tile: icon, one-line label and a chevron. Locked, it is drawn faded with a lock instead of
// the chevron, is announced as disabled, and a tap runs the locked action instead.
T.AbstractButton {
    id: root

    property string icon: ""
    property string label: ""
    property var action: null
    property bool available: true
    property var lockedAction: null

    width: parent ? parent.width : implicitWidth
    implicitHeight: 52
    padding: 12
    opacity: available ? 1 : 0.55
    text: label
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.disabled: !available
    onClicked: {
        if (available) {
            if (typeof action === "function")
                action()
        } else if (typeof lockedAction === "function") {
            lockedAction()
        }
    }

    background: Rectangle {
        radius: 14
        color: AppTheme.colors.cardColor
        border.color: AppTheme.colors.cardBorder
    }
    contentItem: Item {
        implicitHeight: 28
        Text {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            text: root.icon
            font.pixelSize: 18
            color: AppTheme.colors.accentText
        }
        Text {
            anchors.left: glyph.right
            anchors.leftMargin: 12
            anchors.right: trailing.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.bodyLarge.font.family
            font.pixelSize: AppTheme.bodyLarge.font.pixelSize
            color: AppTheme.colors.onSurface
        }
        Text {
            id: trailing
            objectName: root.available ? "tileChevron" : "tileLock"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.available ? "\u203A" : "\u2298"
            font.pixelSize: root.available ? 24 : 16
            color: AppTheme.components.rowChevron
        }
    }
}
