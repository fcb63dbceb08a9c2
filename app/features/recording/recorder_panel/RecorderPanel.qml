import QtQuick
import QtQuick.Window
import Corvella.Widgets
import Corvella.LiveWave
import Corvella.RecorderPanel

// The recorder the shell keeps at the bottom of every page. Narrow windows show nothing while idle (the saving
// bar while a finish runs), else the mini bar or the expanded card, inset 8 pixels. From 600 wide the dock
// takes its place. The shell binds `controller.expanded` both ways.
Item {
    id: root

    property QtObject controller: null
    // The width that decides between the card and the dock; the window's unless the shell says otherwise.
    property real windowWidth: Window.width
    readonly property alias model: panelModel
    readonly property alias waveformBuffer: buffer

    implicitHeight: holder.shown ? holder.height + 8 : 0
    height: implicitHeight

    RecorderPanelModel {
        id: panelModel
        controller: root.controller
    }

    Binding {
        target: root.controller
        property: "wideWindow"
        value: root.windowWidth >= 600
        when: root.controller !== null
    }

    PanelViewBridge {
        requests: root.controller ? root.controller.viewRequests : null
        context: root
    }

    // The live waveform's samples outlive collapsing and expanding; a new take starts empty.
    WaveformBufferController {
        id: buffer
    }
    Connections {
        target: root.controller
        ignoreUnknownSignals: true
        function onNewRecording() { buffer.clear() }
    }

    Item {
        id: holder

        readonly property string layout: panelModel.layout
        readonly property bool shown: layout === "saving" || layout === "mini" || layout === "card"
        readonly property Item current: layout === "saving" ? saving : layout === "mini" ? mini : layout === "card" ? card : null

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        y: 0
        height: current ? current.implicitHeight : 0
        clip: true

        Behavior on height {
            enabled: !panelModel.reducedMotion
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }

        SavingBar {
            id: saving
            width: parent.width
            anchors.bottom: parent.bottom
            visible: holder.layout === "saving"
            model: panelModel
        }
        MiniBar {
            id: mini
            width: parent.width
            anchors.bottom: parent.bottom
            visible: holder.layout === "mini"
            model: panelModel
            controller: root.controller
        }
        ExpandedCard {
            id: card
            width: parent.width
            anchors.bottom: parent.bottom
            visible: holder.layout === "card"
            model: panelModel
            controller: root.controller
            waveformBuffer: buffer
        }
    }
}
