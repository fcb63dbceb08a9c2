import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// The "More" button of a conversation: a menu of "New chat" (with showNewChat), "Rename" and "Delete" (in
// the error colour). `selected` carries "newChat", "rename" or "delete" once the menu has closed. Disabled,
// it does not open; its host may open it itself with openMenu().
AppBarIcon {
    id: button
    objectName: "chatSessionMenuButton"

    property bool showNewChat: false

    signal selected(string action)

    function openMenu() {
        if (!button.enabled)
            return
        menu.choice = ""
        menu.open()
    }

    iconSource: Qt.resolvedUrl("icons/more.svg")
    tooltip: L10n.text("More", "နောက်ထပ်", "more actions")
    tapAction: () => button.openMenu()

    AppMenu {
        id: menu
        objectName: "chatSessionMenu"
        property string choice: ""
        y: button.height
        // Right edges aligned, so that the menu stays over the header it opens from.
        x: button.width - width
        width: Math.max(200, implicitWidth)
        modal: true
        onClosed: if (choice !== "") button.selected(choice)

        component Entry: MenuItem {
            id: item
            property string entryAction: ""
            property url glyph: ""
            property color ink: AppTheme.colors.onSurface
            objectName: "chatSessionMenu_" + entryAction
            height: visible ? 40 : 0
            onTriggered: {
                menu.choice = entryAction
                menu.close()
            }
            contentItem: Row {
                spacing: 12
                leftPadding: 4
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    source: item.glyph
                    sourceSize.width: 18
                    sourceSize.height: 18
                    color: item.ink
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: item.text
                    font: AppTheme.font(14, Font.Normal)
                    color: item.ink
                }
            }
        }

        Entry {
            entryAction: "newChat"
            visible: button.showNewChat
            glyph: Qt.resolvedUrl("icons/add-comment.svg")
            text: L10n.text("New chat", "စကားဝိုင်းအသစ်")
        }
        Entry {
            entryAction: "rename"
            glyph: Qt.resolvedUrl("icons/edit.svg")
            text: L10n.text("Rename", "အမည်ပြောင်းမယ်")
        }
        Entry {
            entryAction: "delete"
            glyph: Qt.resolvedUrl("icons/delete-outline.svg")
            ink: AppTheme.colors.error
            text: L10n.text("Delete", "ဖျက်မယ်")
        }
    }
}
