import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.RecorderPanel
import Corvella.RecordingDock

// The bar's inline question before a take is thrown away, 60 high: Keep returns to the take, Discard throws it
// away without a further dialog.
Item {
    id: bar

    property QtObject dockModel: null
    readonly property var texts: dockModel ? dockModel.bar : ({})
    readonly property bool dark: AppTheme.dark

    objectName: "dock-discard-bar"
    implicitHeight: 60

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12

        Text {
            text: PanelLook.glyph("bin")
            color: PanelLook.toneColor(PanelLook.Alert, bar.dark)
            font.pixelSize: 18
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "dockDiscardTitle"
                width: parent.width
                text: bar.texts.discardTitle || ""
                color: AppTheme.colors.textPrimary
                font.pixelSize: 15
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: bar.texts.discardMessage || ""
                color: PanelLook.toneColor(PanelLook.Neutral, bar.dark)
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
        PillButton {
            objectName: "dock-keep"
            implicitHeight: 36
            leftPadding: 18
            rightPadding: 18
            labelSize: 13
            kind: PillStyle.Outline
            text: bar.texts.keepLabel || ""
            pressAction: () => bar.dockModel.keepRecording()
        }
        PillButton {
            id: discard
            objectName: "dock-discard-confirm"
            implicitHeight: 36
            leftPadding: 18
            rightPadding: 18
            labelSize: 13
            kind: PillStyle.Danger
            color: "white"
            text: bar.texts.discardLabel || ""
            pressAction: () => bar.dockModel.discardNow()
            background: Rectangle {
                radius: height / 2
                color: DockLook.discardFill()
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: "white"
                    opacity: discard.hovered || discard.down || discard.visualFocus ? 0.12 : 0
                }
            }
        }
    }
}
