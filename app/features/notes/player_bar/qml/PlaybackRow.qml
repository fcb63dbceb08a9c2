import QtQuick
import QtQuick.Layouts
import Corvella.NotePlayerBar

// The first row of the full controls: speed at the left, back, play, forward in the middle, and what the
// caller puts at the right (trim or collapse).
RowLayout {
    id: root

    required property PlaybackProps props
    property real playSize: 48
    property Component trailing: null

    spacing: 4

    SpeedPill {
        objectName: "speedPill"
        speed: root.props.speed
        onChosen: value => root.props.speedChosen(value)
    }
    Item { Layout.fillWidth: true }
    SkipButton {
        objectName: "backButton"
        onClicked: root.props.back()
    }
    PlayButton {
        objectName: "playButton"
        size: root.playSize
        isPlaying: root.props.isPlaying
        onClicked: root.props.togglePlay()
    }
    SkipButton {
        objectName: "forwardButton"
        forward: true
        onClicked: root.props.forward()
    }
    Item { Layout.fillWidth: true }
    Loader {
        Layout.preferredWidth: 52
        Layout.preferredHeight: 44
        sourceComponent: root.trailing
    }
}
