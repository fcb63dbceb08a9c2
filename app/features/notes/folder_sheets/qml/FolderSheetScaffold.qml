import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.FolderSheets

// The frame of every folder sheet: its own surface, the grip, an optional title line with a trailing view,
// the body (which gives up height first and scrolls itself) and an optional footer, which scrolls once it
// would take more than 0.55 of the sheet. The sheet takes at most heightFraction of the window, and with
// keyboardAvoidance stays above the input method's keyboard (which desktops do not show).
Item {
    id: root

    property string title: ""
    property Component trailing: null
    // Its item's implicitHeight is what it would like; it is given what is left.
    property Component body: null
    property Component footer: null
    property real heightFraction: 0.92
    property bool keyboardAvoidance: false

    readonly property Item bodyItem: bodyLoader.item
    readonly property Item footerItem: footerLoader.item
    readonly property real bottomInset: keyboardAvoidance ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property real maxHeight: FolderSheetLook.maxHeight(root.Window.height, bottomInset, 0, heightFraction)
    readonly property real footerHeight: footerItem ? Math.min(footerItem.implicitHeight, 0.55 * maxHeight) : 0
    readonly property real chromeHeight: top.height + footerHeight
    readonly property real naturalHeight: chromeHeight + (bodyItem ? bodyItem.implicitHeight : 0)

    implicitWidth: 560
    implicitHeight: Math.min(naturalHeight, maxHeight) + bottomInset

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: FolderSheetLook.surface(AppTheme.dark)
        // Only the top corners are round.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    Column {
        id: top
        width: parent.width

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Item {
                width: 40
                height: 14
                Rectangle {
                    objectName: "sheetGripBar"
                    y: 10
                    width: 40
                    height: 4
                    radius: 2
                    color: FolderSheetLook.grip(AppTheme.dark)
                }
            }
        }
        Item { width: 1; height: 12 }
        Item {
            visible: root.title !== ""
            x: 20
            width: parent.width - 40
            height: visible ? Math.max(titleText.implicitHeight, trailingLoader.height) + 8 : 0
            Text {
                id: titleText
                objectName: "sheetTitle"
                width: parent.width - (trailingLoader.item ? trailingLoader.width + 12 : 0)
                text: root.title
                textFormat: Text.PlainText
                font.family: AppTheme.titleMedium.font.family
                font.pixelSize: AppTheme.titleMedium.font.pixelSize
                font.weight: Font.Bold
                color: FolderSheetLook.ink(AppTheme.dark)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Loader {
                id: trailingLoader
                anchors.right: parent.right
                anchors.verticalCenter: titleText.verticalCenter
                sourceComponent: root.trailing
            }
        }
    }

    Loader {
        id: bodyLoader
        y: top.height
        width: parent.width
        height: Math.max(0, root.height - root.bottomInset - root.chromeHeight)
        sourceComponent: root.body
    }

    Flickable {
        id: footerArea
        y: bodyLoader.y + bodyLoader.height
        width: parent.width
        height: root.footerHeight
        clip: contentHeight > height
        interactive: contentHeight > height
        contentWidth: width
        contentHeight: root.footerItem ? root.footerItem.implicitHeight : 0
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            id: footerLoader
            width: footerArea.width
            sourceComponent: root.footer
        }
    }
}
