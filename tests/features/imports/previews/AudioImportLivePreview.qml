import QtQuick
import Corvella.Theme
import Corvella.Import

// The host page over the app's own import, as the recording panel's import mode will show it: choose a file
// and watch the sheet follow the intake; "Transcribe" runs the import.
Rectangle {
    color: AppTheme.colors.pageBackground

    AudioImportHostPage {
        anchors.fill: parent
    }
}
