import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.LiveWave
import Corvella.RecorderPanel

// The running take: the big clock, the message line, the live waveform and, unless withPills is false, the
// Pause/Resume and Finish pills. The dock reuses it compact and without pills.
Column {
    id: body

    property QtObject model: null
    property QtObject controller: null
    property WaveformBufferController waveformBuffer: null
    property bool compact: false
    property bool withPills: true
    readonly property var state: model ? model.body : ({})

    spacing: 0

    Text {
        objectName: "rec-clock"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: body.state.clock || "00:00"
        font.pixelSize: body.compact ? 44 : 54
        font.bold: true
        color: body.state.paused ? PanelLook.toneColor(PanelLook.Warning, AppTheme.dark) : AppTheme.colors.textPrimary
        Accessible.role: Accessible.StaticText
        Accessible.name: body.state.clockLabel || ""
    }

    Item {
        objectName: "rec-message"
        width: parent.width
        // Two lines of Burmese need more than the usual 44 pixels.
        height: Math.max(44, messageRow.implicitHeight + 8)
        Accessible.role: Accessible.StaticText
        Accessible.name: body.state.messageText || ""
        Row {
            id: messageRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 6
            PanelGlyph {
                text: body.state.messageGlyph || ""
                color: PanelLook.toneColor(body.state.messageIconTone || 0, AppTheme.dark)
                size: 15
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "rec-message-text"
                width: Math.min(implicitWidth, body.width - 40)
                text: body.state.messageText || ""
                color: PanelLook.toneColor(body.state.messageTone || 0, AppTheme.dark)
                font.pixelSize: 14
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: body.state.messageLineHeight || 1.25
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    LiveWaveform {
        objectName: "rec-wave"
        width: parent.width
        height: body.compact ? 48 : 64
        controller: body.waveformBuffer
        level: body.state.waveLevel || 0
        active: body.state.waveActive === true
        dimmed: body.state.waveDimmed === true
        quiet: body.state.waveQuiet === true
        dark: AppTheme.dark
    }

    Item { width: 1; height: body.withPills ? 16 : 0 }

    RowLayout {
        visible: body.withPills
        width: parent.width
        spacing: 12
        PillButton {
            objectName: "rec-pause-resume"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: 56
            kind: body.state.paused ? PillStyle.Primary : PillStyle.Secondary
            iconText: PanelLook.glyph(body.state.paused ? "play" : "pause")
            text: body.state.paused ? L10n.text("Resume", "ဆက်မှတ်မည်", "recorder panel") : L10n.text("Pause", "ခဏရပ်မည်", "recorder panel")
            pressAction: body.state.pauseEnabled ? () => body.controller.pressPauseResume() : null
        }
        PillButton {
            objectName: "rec-finish"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: 56
            kind: body.state.paused ? PillStyle.Outline : PillStyle.Primary
            iconText: PanelLook.glyph("stop")
            text: L10n.text("Finish", "ပြီးပြီ", "recorder panel")
            pressAction: () => body.controller.pressFinish()
        }
    }
}
