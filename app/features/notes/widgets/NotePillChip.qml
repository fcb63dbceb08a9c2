import QtQuick
import Corvella.Notes
import Corvella.Theme

// A card pill: a tinted rounded box with a pulsing dot or an icon before one line of label.
Rectangle {
    id: pill

    property string label: ""
    property int tone: NoteCardLook.Slate
    property string icon: ""
    property bool pulsing: false
    readonly property color ink: NoteCardLook.pillInk(tone, AppTheme.dark)

    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 6
    radius: 7
    color: NoteCardLook.pillFill(tone, AppTheme.dark)

    Row {
        id: row
        x: 7
        anchors.verticalCenter: parent.verticalCenter
        spacing: pill.pulsing ? 5 : 4

        PulsingDot {
            visible: pill.pulsing
            tint: pill.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        NoteGlyph {
            visible: !pill.pulsing && pill.icon !== ""
            name: pill.icon
            size: 12
            color: pill.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: pill.label
            textFormat: Text.PlainText
            color: pill.ink
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * NoteCardLook.pillLineHeight(pill.label)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
