import QtQuick
import QtQuick.Controls
import Corvella.L10n
import Corvella.NotePlayerBar

// The round accent button that plays or pauses, with a white icon of half its size.
AbstractButton {
    id: root

    property bool isPlaying: false
    property real size: 48

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: isPlaying ? L10n.text("Pause", "ခဏရပ်မယ်", "player bar") : L10n.text("Play", "ဖွင့်မယ်", "player bar")
    ToolTip.visible: hovered
    ToolTip.text: Accessible.name

    background: Rectangle {
        radius: width / 2
        color: PlayerBarTexts.accent()
        border.width: root.visualFocus ? 2 : 0
        border.color: "white"
    }
    contentItem: Text {
        text: root.isPlaying ? "❚❚" : "▶"
        color: "white"
        font.pixelSize: root.size / 2 * (root.isPlaying ? 0.7 : 0.9)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
