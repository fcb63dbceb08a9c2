import QtQuick
import Corvella.Theme
import Corvella.Import

// The import recovery sheet over a sample import, as it opens from the "Recover" button. which:
// stoppedPartway, failed, failedAtStartup.
Rectangle {
    id: preview
    property string which: "stoppedPartway"
    color: AppTheme.colors.pageBackground

    ImportRecoverySheet {
        width: Math.min(430, preview.width)
        height: implicitHeight
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        notifier: AudioImportSamples.notifier(preview.which, false, preview)
    }
}
