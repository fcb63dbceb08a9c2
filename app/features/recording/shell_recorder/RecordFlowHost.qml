import QtQuick
import Corvella.Widgets
import Corvella.MicPrime
import Corvella.GuestLimit
import Corvella.RecordFlow
import Corvella.RecorderPanel
import Corvella.ShellRecorder

// The shell's one record flow, with the privacy sheet, the prompts and the guest limit dialog it shows. The
// record button, the sidebar's record slot and the record command all start recordings through it. A guest at
// the limit who asks the recorder to import a file gets the same dialog.
Item {
    id: host
    objectName: "recordFlowHost"

    // The shell's model (given by the shell).
    property var shell: null
    // Sheets and prompts open over the whole window.
    readonly property Item context: Window.window && Window.window.contentItem ? Window.window.contentItem : host

    MicPrivacyPrimeHost {
        id: prime
        context: host.context
    }

    RecordFlow {
        id: flow
        windowWidth: host.shell ? host.shell.windowWidth : 0
        expandRecorder: () => { if (host.shell) host.shell.state.expanded = true }
        primeGate: prime.gate
        onDialogWanted: (options, kind) => ConfirmDialog.show(host.context, options).then(ok => flow.dialogAnswered(kind, ok))
        onLimitReached: limit => GuestLimit.showLimitReachedDialog(host.context, limit)
    }

    Connections {
        target: RecordingPanelSource.controller
        function onImportLimitReached(limit) { GuestLimit.showLimitReachedDialog(host.context, limit) }
    }

    ShellRecordFlowLink {
        flow: flow
    }
}
