import QtQuick
import Corvella.Theme
import Corvella.MicPrime

// The microphone check's verdict: its icon and text in the verdict's colour on a tint of it. Read out as
// soon as it appears.
Rectangle {
    id: root

    property string text: ""
    property string icon: ""
    property color tint: "black"

    height: row.implicitHeight + 24
    radius: 14
    color: Qt.rgba(tint.r, tint.g, tint.b, AppTheme.dark ? 0.12 : 0.08)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28
        spacing: 10
        RecordingGlyph {
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            name: root.icon
            color: root.tint
        }
        TipsBody {
            objectName: "verdictText"
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            font.weight: Font.DemiBold
            color: root.tint
            text: root.text
        }
    }
}
