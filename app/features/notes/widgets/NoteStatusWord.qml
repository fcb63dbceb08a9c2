import QtQuick
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets

// A small mark of the card's line of pills: an icon and a word in one colour, with an optional tooltip.
Item {
    id: word

    property string icon: ""
    property real iconSize: 14
    property string label: ""
    property string tip: ""
    property color tint: "black"
    property real lead: 4
    // The height of the pills beside it, so that the word stands centred on their line.
    property real rowHeight: 0

    implicitWidth: lead + row.implicitWidth
    implicitHeight: Math.max(rowHeight, row.implicitHeight)

    Row {
        id: row
        x: word.lead
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        NoteGlyph {
            name: word.icon
            size: word.iconSize
            color: word.tint
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: word.label
            textFormat: Text.PlainText
            color: word.tint
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
            width: Math.min(implicitWidth, 220)
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * NoteCardLook.pillLineHeight(word.label)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    ToolTipArea {
        anchors.fill: parent
        text: word.tip
    }
}
