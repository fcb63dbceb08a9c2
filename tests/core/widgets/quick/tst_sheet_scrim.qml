import QtQuick
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 300
    height: 300

    property int pageTaps: 0
    property int scrimTaps: 0

    MouseArea { anchors.fill: parent; onClicked: window.pageTaps++ }
    SheetScrimLayer {
        id: scrim
        anchors.fill: parent
        reducedMotion: true
        tapAction: () => window.scrimTaps++
    }

    TestCase {
        name: "SheetScrimLayer"
        when: windowShown

        function init() {
            window.pageTaps = 0
            window.scrimTaps = 0
        }

        function test_hiddenLetsTapsThrough() {
            scrim.shown = false
            compare(scrim.scrimColor.a, 0)
            mouseClick(window, 100, 100)
            compare(window.pageTaps, 1)
            compare(window.scrimTaps, 0)
        }

        function test_shownTakesTaps() {
            scrim.shown = true
            fuzzyCompare(scrim.scrimColor.a, 0x8A / 255, 0.01)
            mouseClick(window, 100, 100)
            compare(window.scrimTaps, 1)
            compare(window.pageTaps, 0)
            scrim.shown = false
        }
    }
}
