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

        // The dot while work runs, else the icon: made only for a pill that has one, since most pills have
        // neither and a list makes a pill for every card it shows.
        Loader {
            objectName: "pillMark"
            active: pill.pulsing || pill.icon !== ""
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: pill.pulsing ? pulsingDot : iconGlyph
        }
        Component {
            id: pulsingDot
            PulsingDot { tint: pill.ink }
        }
        Component {
            id: iconGlyph
            NoteGlyph {
                name: pill.icon
                size: 12
                color: pill.ink
            }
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
