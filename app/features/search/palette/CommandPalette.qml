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
        field.text = ""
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
        Accessible.name: L10n.text("Dismiss", "ပိတ်မယ်")
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
    }

    onOpened: field.forceActiveFocus()

    CommandPaletteState {
        id: paletteState
        onCloseRequested: palette.close()
        onCommand: word => { if (typeof palette.commandCallback === "function") palette.commandCallback(word) }
        onScrollRequested: (index, upward) => list.positionViewAtIndex(index, upward ? ListView.Beginning : ListView.End)
    }

    background: Rectangle {
        radius: 14
        color: AppTheme.components.dialogBackground
        border.width: 1
        border.color: AppTheme.components.cardBorder
    }

    contentItem: Column {
        // Keys seen before the field: arrows, Enter and Escape; every other key reaches the field.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Down) {
                paletteState.move(1)
                event.accepted = true
            } else if (event.key === Qt.Key_Up) {
                paletteState.move(-1)
                event.accepted = true
            } else if (event.key === Qt.Key_Escape) {
                palette.close()
                event.accepted = true
            } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
                paletteState.run(paletteState.selected, (event.modifiers & Qt.ControlModifier) !== 0, palette.windowWidth)
                event.accepted = true
            }
        }

        Item {
            width: parent.width
            height: 52

            NoteGlyph {
                id: searchGlyph
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                name: Qt.resolvedUrl("icons/search.svg")
                color: AppTheme.colors.textSecondary
            }
            ChromelessTextField {
                id: field
                objectName: "paletteField"
                anchors.left: searchGlyph.right
                anchors.leftMargin: 12
                anchors.right: escCap.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                hintText: L10n.text("Search your notes...", "မှတ်စုတွေကို ရှာဖွေပါ...")
                font.pixelSize: 15
                onTextEdited: paletteState.fieldText = text
            }
            PaletteKeyCap {
                id: escCap
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                label: "esc"
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.components.divider
        }
        ListView {
            id: list
            objectName: "paletteList"
            width: parent.width
            height: Math.min(contentHeight + 12, paletteState.listMaxHeight(palette.windowHeight))
            clip: true
            topMargin: 6
            bottomMargin: 6
            boundsBehavior: Flickable.StopAtBounds
            model: paletteState.entries
            currentIndex: paletteState.selected
            highlightFollowsCurrentItem: false
            delegate: PaletteRow {
                required property int index
                width: ListView.view.width
                selected: index === paletteState.selected
                onHovered: paletteState.hover(index)
                onClicked: paletteState.run(index, false, palette.windowWidth)
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.components.divider
        }
        Row {
            height: 38
            leftPadding: 16
            spacing: 16

            Row {
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                PaletteKeyCap { label: "↑" }
                PaletteKeyCap { label: "↓" }
                PaletteHint { text: L10n.text("to move", "ရွှေ့ရန်") }
            }
            Row {
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                PaletteKeyCap { icon: "return-key" }
                PaletteHint { text: L10n.text("to open", "ဖွင့်ရန်") }
            }
            Row {
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                PaletteKeyCap { label: "esc" }
                PaletteHint { text: L10n.text("to close", "ပိတ်ရန်") }
            }
        }
    }

    component PaletteHint: Text {
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 12
        color: AppTheme.colors.textSecondary
        textFormat: Text.PlainText
    }
}
