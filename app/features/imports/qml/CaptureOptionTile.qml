import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n

// A full-width tile: icon, one-line label and a chevron. Locked, it is drawn faded with a lock instead of
// the chevron, is announced as locked, and a tap runs the locked action instead.
T.AbstractButton {
    id: root

    property string glyph: ""
    property string label: ""
    property var tapAction: null
    property bool available: true
    property var lockedAction: null

    width: parent ? parent.width : implicitWidth
    implicitHeight: 52
    padding: 12
    opacity: available ? 1 : 0.55
    text: label
    Accessible.role: Accessible.Button
    // Qt Quick has no disabled state for an item that still takes taps: the name says it instead.
    Accessible.name: available ? label : label + ", " + L10n.text("locked", "သော့ခတ်ထားပါတယ်")
    onClicked: {
        if (available) {
            if (typeof tapAction === "function")
                tapAction()
        } else if (typeof lockedAction === "function") {
            lockedAction()
        }
    }

    background: Rectangle {
        radius: 14
        color: AppTheme.components.cardColor
        border.color: AppTheme.components.cardBorder
    }
    contentItem: Item {
        implicitHeight: 28
        Text {
            id: glyphText
            anchors.verticalCenter: parent.verticalCenter
            text: root.glyph
            font.pixelSize: 18
            color: AppTheme.colors.accentText
        }
        Text {
            anchors.left: glyphText.right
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
