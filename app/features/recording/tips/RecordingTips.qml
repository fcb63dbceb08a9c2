pragma Singleton
import QtQuick
import Corvella.Widgets

// Opening the recording tips sheet: `RecordingTips.showRecordingTipsSheet(item, onStartRecording)` shows it
// over the item and returns a promise that settles when it closes. Without onStartRecording, "Start
// recording" asks the app's recorder to start.
QtObject {
    // Made on first use, by name: the sheet itself imports this module.
    property Component sheet: null

    function showRecordingTipsSheet(context, onStartRecording) {
        if (!sheet)
            sheet = Qt.createComponent("RecordingTipsSheet.qml")
        return ModalSheets.showInsetSheet(context, sheet, {
            properties: { onStartRecording: typeof onStartRecording === "function" ? onStartRecording : null }
        })
    }
}
