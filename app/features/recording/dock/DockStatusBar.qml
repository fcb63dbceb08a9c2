import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.RecorderPanel
import Corvella.RecordingDock

// The dock's bar outside a take, 52 high: a failure that needs attention, the progress of a run or an import,
// or import mode's title with its close button.
Item {
    id: bar

    property QtObject dockModel: null
    property bool reducedMotion: false
    readonly property var state: dockModel ? dockModel.statusBar : ({})
    readonly property string kind: state.kind || "import"
    readonly property bool dark: AppTheme.dark

    objectName: "dock-status-bar"
    implicitHeight: 52

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 10

        Item {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            Spinner {
                anchors.centerIn: parent
                visible: bar.kind === "processing"
                running: visible && !bar.reducedMotion
                width: 16
                height: 16
                strokeWidth: 2
                color: DockLook.progress()
            }
            Text {
                anchors.centerIn: parent
                visible: bar.kind !== "processing"
                text: DockLook.glyph(bar.kind === "attention" ? "error" : "upload-file")
                color: bar.kind === "attention" ? PanelLook.toneColor(PanelLook.Warning, bar.dark) : AppTheme.colors.textPrimary
                font.pixelSize: 16
                font.bold: true
            }
        }

        Text {
            objectName: "dockStatusText"
            Layout.fillWidth: bar.kind !== "processing"
            Layout.maximumWidth: bar.kind === "processing" ? implicitWidth : -1
            Layout.fillHeight: false
            text: bar.state.text || ""
            color: AppTheme.colors.textPrimary
            font.pixelSize: 14
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        // The progress of a run: the bar takes what is left, at most 320 wide.
        Item {
            visible: bar.kind === "processing"
            Layout.fillWidth: true
            Layout.preferredHeight: 5
            DockProgressBar {
                objectName: "dockProgress"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(320, parent.width)
                value: bar.state.value === null ? undefined : bar.state.value
                trackColor: DockLook.edge(false, bar.dark)
                reducedMotion: bar.reducedMotion
            }
        }

        PillButton {
            objectName: "dock-view"
            visible: bar.state.viewShown === true
            implicitHeight: 36
            leftPadding: 12
            rightPadding: 12
            labelSize: 13
            kind: PillStyle.Text
            text: bar.state.viewText || ""
            pressAction: () => { if (AppRouter.router) AppRouter.router.push(bar.state.viewRoute) }
        }
        DockIconButton {
            objectName: "dock-status-toggle"
            visible: bar.state.toggleShown === true
            iconText: PanelLook.glyph(bar.dockModel && bar.dockModel.expanded ? "arrow-down" : "arrow-up")
            tooltip: bar.dockModel ? bar.dockModel.toggleText : ""
            tapAction: () => bar.dockModel.toggleDetails()
        }
        DockIconButton {
            objectName: "dock-close"
            visible: bar.state.closeShown === true
            iconText: PanelLook.glyph("close")
            tooltip: bar.dockModel ? bar.dockModel.toggleText : ""
            tapAction: () => bar.dockModel.closeImport()
        }
    }
}
