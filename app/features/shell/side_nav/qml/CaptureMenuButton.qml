import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.ShellSideNav
import Corvella.L10n
import Corvella.Widgets

// The "+" beside the record slot: a menu of quick captures (a quick note, then the enabled imports).
T.AbstractButton {
    id: button
    // ShellSideNavModel.captureEntries.
    property var entries: []
    // Runs the chosen value.
    signal chosen(string value)
    objectName: "captureMenuButton"

    implicitWidth: 38
    implicitHeight: 38
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: L10n.text("Quick Actions", "အမြန်လုပ်ဆောင်ချက်များ")

    background: Rectangle {
        radius: height / 2
        color: button.hovered ? SideNavLook.hoverFill(AppTheme.dark) : AppTheme.components.iconButtonBackground
        border.width: button.visualFocus ? 1 : 0
        border.color: AppTheme.colors.primary
    }
    contentItem: Item {
        SideNavGlyph {
            anchors.centerIn: parent
            name: "plus"
            size: 20
            color: SideNavLook.ink(false, AppTheme.dark)
        }
    }
    ToolTipArea {
        anchors.fill: parent
        text: button.Accessible.name
    }

    // The menu's entries are made the first time it opens: until then nobody sees them, and each draws its
    // glyph when it is made.
    property bool menuWanted: false

    onClicked: {
        menuWanted = true
        // Anchored in window coordinates: left at the button's left edge, 6 below its bottom.
        const corner = button.mapToItem(null, 0, button.height + 6)
        menu.x = corner.x
        menu.y = corner.y
        menu.open()
    }

    AppMenu {
        id: menu
        objectName: "captureMenu"
        parent: Overlay.overlay
        property string picked: ""
        onAboutToShow: picked = ""
        onClosed: if (picked !== "") button.chosen(picked)

    }

    Instantiator {
        model: button.menuWanted ? button.entries : []
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
        delegate: MenuItem {
            id: item
            required property var modelData
            objectName: modelData.divider ? "captureDivider" : "captureEntry:" + modelData.value
            height: modelData.divider ? 9 : 40
            enabled: !modelData.divider
            onTriggered: menu.picked = modelData.value
            background: Rectangle {
                color: item.highlighted ? SideNavLook.hoverFill(AppTheme.dark) : "transparent"
                Rectangle {
                    visible: item.modelData.divider
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: AppTheme.colors.outline
                    opacity: 0.4
                }
            }
            contentItem: Row {
                visible: !item.modelData.divider
                spacing: 12
                leftPadding: 4
                SideNavGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    name: item.modelData.divider ? "" : item.modelData.glyph
                    size: 18
                    color: SideNavLook.ink(false, AppTheme.dark)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: item.modelData.label || ""
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.textPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (item.modelData.shortcut || "") !== ""
                    leftPadding: 12
                    text: item.modelData.shortcut || ""
                    textFormat: Text.PlainText
                    font.family: AppTheme.bodyMedium.font.family
                    font.pixelSize: 13
                    color: SideNavLook.muted(AppTheme.dark)
                }
            }
        }
    }
}
