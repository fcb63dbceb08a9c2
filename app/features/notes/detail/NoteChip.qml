import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme

// One pill of the chip row: an icon and a label, neutral, or in a colour of its own.
Rectangle {
    id: chip

    property string icon: ""
    property string label: ""
    // Transparent: the neutral look.
    property color tint: "transparent"
    property bool trailingChevron: false
    readonly property bool tinted: tint.a > 0
    readonly property color ink: tinted ? NoteDetailLook.tintInk(tint, AppTheme.dark) : NoteDetailLook.chipInk(AppTheme.dark)

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: tinted ? NoteDetailLook.tintFill(tint, AppTheme.dark) : NoteDetailLook.chipFill(AppTheme.dark)
    border.width: 1
    border.color: tinted ? NoteDetailLook.tintBorder(tint, AppTheme.dark) : NoteDetailLook.chipBorder(AppTheme.dark)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        NoteGlyph {
            name: chip.icon
            size: 13
            color: chip.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: chip.label
            textFormat: Text.PlainText
            color: chip.ink
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 12
            font.weight: Font.DemiBold
            maximumLineCount: 1
            anchors.verticalCenter: parent.verticalCenter
        }
        NoteGlyph {
            visible: chip.trailingChevron
            name: Qt.resolvedUrl("icons/chevron-down.svg")
            size: 13
            color: chip.ink
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
