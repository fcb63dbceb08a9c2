import QtQuick
import QtQuick.Controls
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// Downloads the recording and plays it, or, while downloading, cancels.
AbstractButton {
    id: root

    property real noteDurationMs: 0
    property bool downloading: false
    // 0 to 1; below 0 while unknown.
    property real progress: -1

    signal download()
    signal cancel()

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: downloading ? L10n.text("Cancel download", "ဒေါင်းလုဒ် ရပ်မယ်")
                                 : PlayerBarTexts.downloadChipLabel(noteDurationMs, L10n.languageCode)
    ToolTip.visible: hovered
    ToolTip.text: Accessible.name
    onClicked: downloading ? root.cancel() : root.download()

    background: Rectangle {
        radius: width / 2
        color: PlayerBarTexts.speedHighlight(AppTheme.dark)
        border.width: root.visualFocus ? 2 : 0
        border.color: AppTheme.colors.primary
    }
    contentItem: Item {
        Accessible.ignored: true
        BusyIndicator {
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: root.downloading && root.progress < 0
            running: visible
        }
        RingPainter {
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: root.downloading && root.progress >= 0
            progress: Math.max(0, root.progress)
            color: PlayerBarTexts.ringColor(AppTheme.dark)
            trackColor: PlayerBarTexts.ringTrack(AppTheme.dark)
        }
        Text {
            anchors.centerIn: parent
            text: root.downloading ? "✕" : "⤓"
            font.pixelSize: root.downloading ? 14 : 20
            color: PlayerBarTexts.ringColor(AppTheme.dark)
        }
    }
}
