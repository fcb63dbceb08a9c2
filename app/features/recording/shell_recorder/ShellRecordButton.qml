import QtQuick
import Corvella.RecordFlow
import Corvella.ShellRecorder

// The record button in the notch of the narrow layout's bottom bar: the shell's record flow when idle, the
// recorder when something is under way.
RecordButton {
    id: button
    objectName: "shellRecordButton"

    // The shell's model (given by the shell).
    property var shell: null

    flow: link.flow
    openPanel: () => { if (button.shell) button.shell.state.openPanel() }

    ShellRecordFlowLink {
        id: link
    }
}
