import QtQuick
import Corvella.Host

// Level bars: one per recent microphone level, the newest at the right. The bars move only when the level
// does; bars without a level yet stand at the lowest height.
Item {
    id: wave

    property real level: 0
    property int bars: 10
    property color color: DictationOverlayLook.accent
    readonly property alias history: levels

    implicitWidth: bars * 3 + (bars - 1) * 2
    implicitHeight: 20

    LevelHistory {
        id: levels
        level: wave.level
        bars: wave.bars
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Repeater {
            model: levels.bars

            Rectangle {
                required property int index
                objectName: "bar" + index
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: levels.heights[index]
                radius: 1.5
                color: wave.color
                opacity: levels.opacities[index]
            }
        }
    }
}
