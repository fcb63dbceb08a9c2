import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat
import Corvella.WindowVisibility

// The sheet that records a spoken question: "Listening…" with the time left, Cancel and Done; then
// "Transcribing…" with Cancel. It closes with the outcome (text, failed, micDenied) or with nothing.
Item {
    id: root

    readonly property alias state: voice

    objectName: "voiceRecorderSheet"
    implicitWidth: 420
    implicitHeight: card.height + 16
    focus: true
    Keys.onEscapePressed: voice.dismiss()

    ChatVoiceRecorderState {
        id: voice
        context: root
        onClosed: outcome => ModalSheets.close(root, outcome)
    }

    Rectangle {
        id: card
        x: 8
        width: parent.width - 16
        height: column.implicitHeight + 40
        radius: 24
        color: AppTheme.components.sheetBackground

        Column {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 16

            Row {
                width: parent.width
                spacing: 12
                ChatPulsingMic {
                    id: pulse
                    active: !voice.transcribing
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - pulse.width - left.width - 24
                    text: voice.transcribing ? L10n.text("Transcribing…", "စာသားပြောင်းနေပါတယ်…", "voice recorder")
                                             : L10n.text("Listening…", "နားထောင်နေသည်…")
                    color: AppTheme.colors.onSurface
                    font.pixelSize: Math.round(16 * AppTheme.textScale)
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Text {
                    id: left
                    objectName: "voiceRemaining"
                    anchors.verticalCenter: parent.verticalCenter
                    text: voice.remaining
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: Math.round(15 * AppTheme.textScale)
                }
            }
            Row {
                visible: !voice.transcribing
                width: parent.width
                spacing: 12
                AppBarIcon {
                    objectName: "voiceCancel"
                    iconSource: Qt.resolvedUrl("icons/close.svg")
                    tooltip: L10n.text("Cancel", "မလုပ်တော့ပါ")
                    tapAction: () => voice.cancel()
                }
                PillButton {
                    objectName: "voiceDone"
                    width: parent.width - 54
                    implicitHeight: 44
                    kind: PillStyle.Primary
                    iconSource: Qt.resolvedUrl("icons/check.svg")
                    tintIcon: true
                    text: L10n.text("Done", "ပြီးပါပြီ")
                    pressAction: () => voice.finish()
                }
            }
            Column {
                visible: voice.transcribing
                width: parent.width
                spacing: 8
                ProgressBar {
                    width: parent.width
                    indeterminate: voice.transcribing && root.visible && AppWindow.visible
                }
                Button {
                    objectName: "voiceCancelTranscribing"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                    onClicked: voice.cancelTranscribing()
                }
            }
        }
    }
}
