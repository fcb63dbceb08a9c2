import QtQuick
import Corvella.Theme
import Corvella.RecordFlow

// The record button and the live button in each status, with their spoken names, for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    Column {
        x: 24
        y: 24
        spacing: 18

        Row {
            spacing: 16
            RecordFAB {}
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: LiveButtonLook.recordLabel
                color: AppTheme.colors.textPrimary
                font.pixelSize: 15
            }
        }
        Repeater {
            model: [
                { status: LiveButtonLook.Recording, seconds: 249, progress: undefined },
                { status: LiveButtonLook.Recording, seconds: 3725, progress: undefined },
                { status: LiveButtonLook.Paused, seconds: 249, progress: undefined },
                { status: LiveButtonLook.Processing, seconds: 0, progress: 0.6 },
                { status: LiveButtonLook.Attention, seconds: 0, progress: undefined },
                { status: LiveButtonLook.Done, seconds: 0, progress: undefined },
            ]
            Row {
                spacing: 16
                LiveRecordFAB {
                    status: modelData.status
                    elapsedSeconds: modelData.seconds
                    progress: modelData.progress
                    reducedMotion: true
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 300
                    wrapMode: Text.Wrap
                    text: LiveButtonLook.accessibleName(modelData.status, modelData.seconds)
                    color: AppTheme.colors.textPrimary
                    font.pixelSize: 15
                }
            }
        }
    }
}
