import QtQuick
import Corvella.Theme
import Corvella.LiveWave

// The live level of the microphone check: the paired wave above a scale of three zones with a marker at
// the current position, and the zone names under it, the current one highlighted. For assistive
// technology the whole meter is one element naming the current zone.
Item {
    id: root

    // The newest level 0..1, handed to the wave.
    property real level: 0
    // Where the marker stands, 0..1.
    property real position: 0
    property bool showMarker: true
    // Not running: the wave takes no levels and the scale and names are dimmed.
    property bool paused: false
    property WaveformBufferController controller: null
    property real waveHeight: 88

    // Levels under it draw a dimmed bar.
    readonly property real quietBelow: 0.125
    readonly property int zone: LevelMeterLook.zoneOf(position)
    readonly property bool dark: AppTheme.dark
    readonly property alias wave: wave

    implicitWidth: 320
    implicitHeight: Math.max(124, column.implicitHeight)

    Accessible.role: Accessible.Indicator
    Accessible.name: LevelMeterLook.accessibleLabels[zone]

    Column {
        id: column
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        RecordingWave {
            id: wave
            objectName: "recordingWave"
            width: parent.width
            height: root.waveHeight
            level: root.level
            paused: root.paused
            quietBelow: root.quietBelow
            clipAt: 0.985
            dark: root.dark
            controller: root.controller
            Accessible.ignored: true
        }
        Item { width: 1; height: 8 }
        Column {
            width: parent.width
            spacing: 2
            opacity: root.paused ? 0.45 : 1
            Accessible.ignored: true

            Item {
                id: scale
                width: parent.width
                height: 10

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 4
                    radius: 2
                    color: LevelMeterLook.trackColor(root.dark)
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    x: parent.width * LevelMeterLook.goodFrom
                    width: parent.width * (LevelMeterLook.loudFrom - LevelMeterLook.goodFrom)
                    height: 6
                    radius: 3
                    color: LevelMeterLook.goodBandColor(root.dark)
                }
                Rectangle {
                    objectName: "levelMarker"
                    visible: root.showMarker
                    width: 4
                    height: parent.height
                    radius: 2
                    color: LevelMeterLook.zoneColor(root.zone, root.dark)
                    x: LevelMeterLook.markerX(root.position, scale.width)
                    Behavior on x {
                        enabled: !wave.reducedMotion
                        NumberAnimation { duration: 90 }
                    }
                }
            }
            Row {
                width: parent.width
                Repeater {
                    model: 3
                    Text {
                        required property int index
                        readonly property bool current: root.showMarker && index === root.zone
                        objectName: "zoneLabel" + index
                        width: root.width * [0.30, 0.42, 0.28][index]
                        text: LevelMeterLook.zoneNames[index]
                        horizontalAlignment: [Text.AlignLeft, Text.AlignHCenter, Text.AlignRight][index]
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppTheme.labelLarge.font.family
                        font.pixelSize: 12
                        font.weight: current ? Font.Bold : Font.Medium
                        lineHeight: LevelMeterLook.labelLineHeight(text)
                        color: current ? LevelMeterLook.zoneColor(index, root.dark) : LevelMeterLook.labelColor(root.dark)
                    }
                }
            }
        }
    }
}
