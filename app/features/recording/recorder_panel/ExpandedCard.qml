import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.LiveWave
import Corvella.RecorderPanel

// The open panel of narrow windows: a rounded card (radius 30) with the header and the content of the mode.
ShadowedCard {
    id: card

    property QtObject model: null
    property QtObject controller: null
    property WaveformBufferController waveformBuffer: null
    readonly property string content: model ? model.content : ""
    readonly property bool importMode: controller ? controller.importMode : false
    // The import the card shows in import mode: the app's own unless a preview gives one.
    property alias importNotifier: importContent.notifier

    objectName: "panelCard"
    radius: 30
    color: AppTheme.components.cardColor
    shadowColor: AppTheme.components.cardShadow
    shadowOffset: 6
    shadowBlur: 24
    implicitHeight: column.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: "transparent"
        border.width: 1
        border.color: AppTheme.components.cardBorder
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        PanelHeader {
            width: parent.width
            model: card.model
            controller: card.controller
        }
        ImportContent {
            id: importContent
            width: parent.width
            visible: card.importMode
            controller: card.controller
        }
        RecorderBody {
            width: parent.width
            visible: card.content === "recorder"
            model: card.model
            controller: card.controller
            waveformBuffer: card.waveformBuffer
        }
        ProcessingContent {
            width: parent.width
            visible: card.content === "processing"
            model: card.model
            controller: card.controller
        }
        ErrorContent {
            width: parent.width
            visible: card.content === "error"
            model: card.model
        }
    }
}
