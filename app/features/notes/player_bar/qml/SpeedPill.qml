import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// The speed as a pill; a tap opens the menu of the five speeds over it. Highlighted away from 1×.
AbstractButton {
    id: root

    property real speed: 1
    readonly property bool plain: speed === 1
    readonly property alias menu: menu

    signal chosen(real speed)

    implicitWidth: Math.max(52, label.implicitWidth + 20)
    implicitHeight: 32
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: L10n.text("Playback speed", "အသံဖွင့်နှုန်း")
    Accessible.description: label.text
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: Accessible.name
    onClicked: menu.popup(root, 0, 0)

    background: Rectangle {
        radius: height / 2
        color: root.plain ? "transparent" : PlayerBarTexts.speedHighlight(AppTheme.dark)
        border.width: root.visualFocus ? 1 : 0
        border.color: AppTheme.colors.primary
    }
    contentItem: Text {
        id: label
        text: PlayerBarTexts.speed(root.speed)
        color: root.plain ? AppTheme.colors.textPrimary : PlayerBarTexts.accent()
        font.bold: !root.plain
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    AppMenu {
        id: menu
        Instantiator {
            model: PlayerBarTexts.speeds()
            delegate: MenuItem {
                required property var modelData
                height: 48
                checkable: true
                checked: modelData === root.speed
                text: PlayerBarTexts.speed(modelData)
                onTriggered: root.chosen(modelData)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
