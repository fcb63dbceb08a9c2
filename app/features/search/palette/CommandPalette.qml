import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Notes
import Corvella.CommandPalette

// The keyboard-first switcher: one field over the matching actions, folders and notes. show() opens it with the
// shell's command callback; it closes on Escape, on a click outside, and before any entry runs.
Popup {
    id: palette
    objectName: "CommandPalette"

    // Takes a command word ("record", "quickNote", "translate", "notes").
    property var commandCallback: null
    readonly property alias model: paletteState
    readonly property real windowWidth: parent ? (Overlay.overlay ? Overlay.overlay.width : parent.width) : 0
    readonly property real windowHeight: parent ? (Overlay.overlay ? Overlay.overlay.height : parent.height) : 0

    function show(callback) {
        commandCallback = callback === undefined ? null : callback
        paletteState.fieldText = ""
        panel.clearField()
        open()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside
    x: Math.round((windowWidth - width) / 2)
    y: 86
    width: Math.min(640, windowWidth - 32)
    padding: 0

    Overlay.modal: Rectangle {
        color: PaletteLook.barrier(AppTheme.dark)
        Accessible.name: L10n.text("Dismiss", "ပိတ်မယ်", "command palette")
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
    }

    onOpened: panel.focusField()

    CommandPaletteState {
        id: paletteState
        onCloseRequested: palette.close()
        onCommand: word => { if (typeof palette.commandCallback === "function") palette.commandCallback(word) }
        onScrollRequested: (index, upward) => panel.scrollTo(index, upward)
    }

    background: ShadowedCard {
        radius: 14
        color: AppTheme.components.dialogBackground
        shadowColor: AppTheme.components.popupShadow
        shadowOffset: 12
        shadowBlur: 40
    }

    contentItem: CommandPalettePanel {
        id: panel
        entries: paletteState.entries
        selected: paletteState.selected
        listMaxHeight: paletteState.listMaxHeight(palette.windowHeight)
        onEdited: text => paletteState.fieldText = text
        onMoveRequested: step => paletteState.move(step)
        onCloseRequested: palette.close()
        onRunRequested: (index, beside) => paletteState.run(index, beside, palette.windowWidth)
        onHovered: index => paletteState.hover(index)
    }
}
