import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import QtQuick.Layouts
import Corvella.Theme

// The window's own File, Edit and View menus while the shell shows: the same commands as the shortcuts, each
// item with its key combination beside it. The keys themselves belong to the shell's shortcuts, not to these
// items, so that each combination has one owner. A menu's items are made when it first opens: until then the
// bar shows only the titles, and the shell's first frame does not wait for items nobody has looked at.
MenuBar {
    id: bar
    objectName: "ShellMenuBar"
    // [{title, items: [{title, shortcut, command, enabled, separator}]}], from the shell's model; an item is
    // enabled unless it says otherwise, and a separator is a line between groups.
    property var menuList: []
    // Commands that act on the focused text field wait until the menu has closed, when the field has the
    // focus back; others may go at once.
    property bool chooseAfterClose: false
    signal chosen(string command)

    Instantiator {
        model: bar.menuList
        delegate: AppMenu {
            id: windowMenu
            required property var modelData
            property bool wasOpened: false
            // The widest item's own width: a menu is as wide as its longest title with its keys, since the
            // style's fixed width would lay a long title over its key combination.
            property real widestItem: 0
            property string pendingCommand: ""
            title: modelData.title
            width: Math.max(implicitWidth, widestItem + leftPadding + rightPadding)
            onAboutToShow: wasOpened = true
            onClosed: {
                const command = pendingCommand
                pendingCommand = ""
                if (command !== "")
                    bar.chosen(command)
            }

            Instantiator {
                model: windowMenu.wasOpened ? windowMenu.modelData.items : []
                delegate: MenuItem {
                    id: entry
                    required property var modelData
                    readonly property bool separator: modelData.separator === true
                    objectName: separator ? "menuSeparator" : "menuItem:" + modelData.command
                    text: separator ? "" : modelData.title
                    enabled: !separator && modelData.enabled !== false
                    height: separator ? 9 : implicitHeight
                    onTriggered: {
                        if (bar.chooseAfterClose)
                            windowMenu.pendingCommand = modelData.command
                        else
                            bar.chosen(modelData.command)
                    }
                    onImplicitWidthChanged: windowMenu.widestItem = Math.max(windowMenu.widestItem, implicitWidth)
                    Component.onCompleted: windowMenu.widestItem = Math.max(windowMenu.widestItem, implicitWidth)
                    contentItem: RowLayout {
                        spacing: 24
                        opacity: entry.enabled || entry.separator ? 1 : 0.45
                        Label {
                            Layout.fillWidth: true
                            visible: !entry.separator
                            text: entry.modelData.title
                            textFormat: Text.PlainText
                            color: AppTheme.colors.textPrimary
                        }
                        Label {
                            visible: !entry.separator
                            text: entry.modelData.shortcut ?? ""
                            textFormat: Text.PlainText
                            color: AppTheme.colors.textSecondary
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            visible: entry.separator
                            implicitHeight: 1
                            color: AppTheme.components.divider
                        }
                    }
                }
                onObjectAdded: (index, object) => windowMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => windowMenu.removeItem(object)
            }
        }
        onObjectAdded: (index, object) => bar.insertMenu(index, object)
        onObjectRemoved: (index, object) => bar.removeMenu(object)
    }
}
