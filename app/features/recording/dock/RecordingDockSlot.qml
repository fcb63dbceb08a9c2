import QtQuick
import Corvella.RecorderPanel
import Corvella.RecordingDock

// The dock as the shell's dock slot loads it: the app's recorder panel logic, its open details kept in step
// with the shell's expansion flag both ways, and the functions the shell calls.
RecordingDock {
    id: slot

    // The shell's model, given by the shell once loaded: `shell.state.expanded` is its expansion flag.
    property var shell: null
    readonly property QtObject shellState: shell ? shell.state : null

    controller: RecordingPanelSource.controller

    function minimise() { if (controller) controller.minimise() }
    function collapseForBack() { return controller ? controller.collapseForBack() : false }
    function openFromLiveButton() { if (controller) controller.openFromLiveButton() }
    function enterImportMode() { if (controller) controller.enterImportMode() }

    // Only real changes cross: writing an unchanged false would count as the user minimising.
    function takeShellFlag() {
        if (controller && shellState && controller.expanded !== shellState.expanded)
            controller.expanded = shellState.expanded
    }
    function giveShellFlag() {
        if (controller && shellState && shellState.expanded !== controller.expanded)
            shellState.expanded = controller.expanded
    }

    onShellStateChanged: takeShellFlag()
    Connections {
        target: slot.shellState
        function onExpandedChanged() { slot.takeShellFlag() }
    }
    Connections {
        target: slot.controller
        function onExpandedChanged() { slot.giveShellFlag() }
    }
}
