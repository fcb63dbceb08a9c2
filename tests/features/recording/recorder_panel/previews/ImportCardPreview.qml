import QtQuick
import Corvella.Import
import "."

// The open panel in import mode over a sample import. which: idle (the picker), validating, ready (Transcribe
// offered), tooLarge (the reason under a cleared file).
PanelPreviewPage {
    id: preview
    property string which: "ready"

    show: "card"
    model: PanelPreviewModel {
        modeName: "idle"
        content: ""
    }
    controller: QtObject {
        readonly property bool importMode: true
        function exitImportMode() {}
        function pressTranscribe() {}
    }
    importNotifier: AudioImportSamples.notifier(preview.which, true, preview)
}
