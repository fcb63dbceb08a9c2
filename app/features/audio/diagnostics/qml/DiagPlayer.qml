import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.AudioDiagnostics

// One file's player card: play or pause, its label and size, an optional meta line, the waveform strip and
// the times. It plays with a player of its own.
Rectangle {
    id: card

    property string label: ""
    property string filePath: ""
    property string sizeText: "—"
    property string meta: ""
    property var peaks: []
    property bool peaksLoading: false
    property string peaksError: ""

    implicitHeight: layout.implicitHeight + 20
    radius: 12
    color: AppTheme.components.cardColor
    border.color: AppTheme.components.cardBorder

    DiagPlayerModel {
        id: player
        filePath: card.filePath
    }

    ColumnLayout {
        id: layout
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            PillButton {
                objectName: "diagPlayButton"
                implicitHeight: 32
                implicitWidth: 40
                leftPadding: 8
                rightPadding: 8
                kind: PillStyle.Secondary
                text: player.playing ? "❚❚" : "▶"
                pressAction: () => player.togglePlay()
            }
            Text {
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.StyledText
                text: "<b>" + card.label + "</b>  ·  " + card.sizeText
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textPrimary
            }
        }
        Text {
            visible: card.meta !== ""
            Layout.fillWidth: true
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            text: card.meta
            font.pixelSize: 11
            color: AppTheme.colors.textSecondary
        }
        WaveformStrip {
            Layout.fillWidth: true
            peaks: card.peaks
            loading: card.peaksLoading
            errorText: card.peaksError
            progress: player.progress
            onSeek: fraction => player.seekToFraction(fraction)
        }
        RowLayout {
            Layout.fillWidth: true
            Text { text: player.positionText; font.pixelSize: 11; color: AppTheme.colors.textSecondary }
            Item { Layout.fillWidth: true }
            Text { text: player.durationText; font.pixelSize: 11; color: AppTheme.colors.textSecondary }
        }
    }
}
