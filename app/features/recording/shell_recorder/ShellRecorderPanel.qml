import QtQuick
import Corvella.RecorderPanel

// The recorder panel in the shell's slot: the app's one panel logic, its expansion kept the same as the
// shell's both ways, and the calls the shell makes on its panel.
RecorderPanel {
    id: panel
    objectName: "shellRecorderPanel"

    // The shell's model (given by the shell).
    property var shell: null

    controller: RecordingPanelSource.controller

    function minimise() { if (controller) controller.minimise() }
    function collapseForBack() { return controller ? controller.collapseForBack() : false }
    function openFromLiveButton() { if (controller) controller.openFromLiveButton() }
    function enterImportMode() { if (controller) controller.enterImportMode() }

    Binding {
        target: panel.controller
        property: "expanded"
        value: panel.shell ? panel.shell.state.expanded : false
        when: panel.shell !== null && panel.controller !== null
    }
    Connections {
        target: panel.controller
        function onExpandedChanged() {
            if (panel.shell && panel.shell.state.expanded !== panel.controller.expanded)
                panel.shell.state.expanded = panel.controller.expanded
        }
    }
}
