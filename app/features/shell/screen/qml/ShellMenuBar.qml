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
    // [{title, items: [{title, shortcut, command}]}], from the shell's model.
    property var menuList: []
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
            title: modelData.title
            width: Math.max(implicitWidth, widestItem + leftPadding + rightPadding)
            onAboutToShow: wasOpened = true

            Instantiator {
                model: windowMenu.wasOpened ? windowMenu.modelData.items : []
                delegate: MenuItem {
                    id: entry
                    required property var modelData
                    objectName: "menuItem:" + modelData.command
                    text: modelData.title
                    onTriggered: bar.chosen(modelData.command)
                    onImplicitWidthChanged: windowMenu.widestItem = Math.max(windowMenu.widestItem, implicitWidth)
                    Component.onCompleted: windowMenu.widestItem = Math.max(windowMenu.widestItem, implicitWidth)
                    contentItem: RowLayout {
                        spacing: 24
                        Label {
                            Layout.fillWidth: true
                            text: entry.modelData.title
                            textFormat: Text.PlainText
                            color: AppTheme.colors.textPrimary
                        }
                        Label {
                            text: entry.modelData.shortcut
                            textFormat: Text.PlainText
                            color: AppTheme.colors.textSecondary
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
