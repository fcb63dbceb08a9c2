import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// The ask bar's leading element while the dock plays: a progress ring around a play/pause button. One
// button for accessibility, whose extra action folds the controls out or in.
Item {
    id: root

    property bool isPlaying: false
    property real positionMs: 0
    property real durationMs: 0
    property bool dockExpanded: false

    signal tapped()
    signal toggleDock()

    implicitWidth: 44
    implicitHeight: 44

    Accessible.role: Accessible.Button
    Accessible.name: PlayerBarTexts.chipLabel(isPlaying, positionMs, durationMs, L10n.languageCode)
    Accessible.description: dockExpanded ? L10n.text("Collapse player", "ပလေယာ ခေါက်သိမ်းရန်")
                                         : L10n.text("Expand player", "ပလေယာ ချဲ့ရန်")
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()
    Accessible.onToggleAction: root.toggleDock()
    activeFocusOnTab: true
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()

    RingPainter {
        anchors.fill: parent
        Accessible.ignored: true
        progress: PlayerBarTexts.progress(root.positionMs, root.durationMs)
        color: PlayerBarTexts.ringColor(AppTheme.dark)
        trackColor: PlayerBarTexts.ringTrack(AppTheme.dark)
    }
    Rectangle {
        anchors.centerIn: parent
        width: 34
        height: 34
        radius: 17
        color: PlayerBarTexts.accent()
        border.width: root.activeFocus ? 2 : 0
        border.color: "white"
        Text {
            anchors.centerIn: parent
            text: root.isPlaying ? "❚❚" : "▶"
            color: "white"
            font.pixelSize: root.isPlaying ? 13 : 17
            Accessible.ignored: true
        }
    }
    TapHandler {
        // A long press only folds the controls; the release that ends it is no tap. (Haptics do nothing on
        // the desktop.)
        property bool held: false
        onPressedChanged: if (pressed) held = false
        onLongPressed: {
            held = true
            root.toggleDock()
        }
        onTapped: if (!held) root.tapped()
    }
}
