import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.RecorderPanel

// Shown while a finish runs and the panel is otherwise idle.
MiniBarFrame {
    id: bar

    property QtObject model: null
    readonly property color tint: PanelLook.toneColor(PanelLook.Busy, AppTheme.dark)

    objectName: "panel_saving"

    Row {
        anchors.centerIn: parent
        spacing: 10
        Spinner {
            width: 16
            height: 16
            strokeWidth: 2
            color: bar.tint
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: bar.model ? bar.model.savingText : ""
            font.pixelSize: 15
            font.bold: true
            color: bar.tint
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
