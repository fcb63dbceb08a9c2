import QtQuick
import Corvella.Theme
import Corvella.Import

// The audio import sheet on its host page, over a sample import. which: idle, picking, validating, ready,
// fromVideo, shrinking, extracting, extractingStarted, bigVideo, tooLarge, videoFailed, and a run's uploading,
// transcribing, stoppedPartway, failed, failedAtStartup; video turns video import on.
Rectangle {
    id: preview
    property string which: "idle"
    property bool video: true
    color: AppTheme.colors.pageBackground

    AudioImportHostPage {
        id: page
        anchors.fill: parent
        notifier: AudioImportSamples.notifier(preview.which, preview.video, preview)
        transcribe: () => {}
    }
}
