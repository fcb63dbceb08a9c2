import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Notes
import Corvella.CommandPalette

// The palette's panel: the field, the entries under their section headers, and the key hints. Keys it knows
// (arrows, Enter, Escape) are taken before the field sees them; every other key reaches the field.
Column {
    id: panel

    property var entries
    property int selected: 0
    property real listMaxHeight: 520

    signal edited(string text)
    signal moveRequested(int step)
    signal closeRequested()
    signal runRequested(int index, bool beside)
    signal hovered(int index)

    function focusField() { field.forceActiveFocus() }
    function clearField() { field.text = "" }
    function setFieldText(text) { field.text = text }
    function scrollTo(index, upward) { list.positionViewAtIndex(index, upward ? ListView.Beginning : ListView.End) }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Down) {
            panel.moveRequested(1)
            event.accepted = true
        } else if (event.key === Qt.Key_Up) {
            panel.moveRequested(-1)
            event.accepted = true
        } else if (event.key === Qt.Key_Escape) {
            panel.closeRequested()
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            // Held keys repeat moves, never runs; the press counts as handled even without an entry.
            if (!event.isAutoRepeat && panel.selected < list.count)
                panel.runRequested(panel.selected, (event.modifiers & Qt.ControlModifier) !== 0)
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
            onTextEdited: panel.edited(text)
            // The panel sees the keys first.
            Keys.forwardTo: [panel]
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
        height: Math.min(contentHeight + topMargin + bottomMargin, panel.listMaxHeight)
        clip: true
        topMargin: 6
        bottomMargin: 6
        boundsBehavior: Flickable.StopAtBounds
        model: panel.entries
        delegate: PaletteRow {
            required property int index
            width: ListView.view.width
            selected: index === panel.selected
            onHovered: panel.hovered(index)
            onClicked: panel.runRequested(index, false)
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
            KeyHint { text: L10n.text("to move", "ရွှေ့ရန်") }
        }
        Row {
            spacing: 4
            anchors.verticalCenter: parent.verticalCenter
            PaletteKeyCap { icon: "return-key" }
            KeyHint { text: L10n.text("to open", "ဖွင့်ရန်") }
        }
        Row {
            spacing: 4
            anchors.verticalCenter: parent.verticalCenter
            PaletteKeyCap { label: "esc" }
            KeyHint { text: L10n.text("to close", "ပိတ်ရန်") }
        }
    }

    component KeyHint: Text {
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 12
        color: AppTheme.colors.textSecondary
        textFormat: Text.PlainText
    }
}
