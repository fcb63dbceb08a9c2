import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.LiveWave
import Corvella.RecorderPanel
import Corvella.RecordingTips
import Corvella.RecordingDock

// The dock's bar while a take runs, 60 high: mark, status word, clock, a small live waveform, the message slot
// and the controls. The bar holds the keyboard focus once tapped; Space then pauses and resumes.
FocusScope {
    id: bar

    property QtObject dockModel: null
    readonly property var state: dockModel ? dockModel.bar : ({})
    readonly property bool dark: AppTheme.dark
    readonly property color statusColor: PanelLook.toneColor(state.statusTone || 0, dark)

    objectName: "mac-recording-dock"
    implicitHeight: 60
    activeFocusOnTab: true

    Keys.onPressed: event => { event.accepted = bar.dockModel ? bar.dockModel.handleKey(event.key, true, event.isAutoRepeat) : false }
    Keys.onReleased: event => { event.accepted = false }

    TapHandler {
        onTapped: bar.forceActiveFocus(Qt.MouseFocusReason)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 10

        // Leading mark: the live dot with its halo, or an icon.
        Item {
            objectName: "dock-mark"
            readonly property string kind: bar.state.mark || "dot"
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            Rectangle {
                anchors.centerIn: parent
                visible: parent.kind === "dot"
                width: 18; height: 18; radius: 9
                color: bar.statusColor
                opacity: 0.18
            }
            Rectangle {
                anchors.centerIn: parent
                visible: parent.kind === "dot"
                width: 10; height: 10; radius: 5
                color: bar.statusColor
            }
            Text {
                anchors.centerIn: parent
                visible: parent.kind !== "dot"
                text: DockLook.glyph(parent.kind)
                color: bar.statusColor
                font.pixelSize: 15
            }
        }

        Text {
            objectName: "dock-status-word"
            visible: bar.state.statusWordShown === true
            Layout.maximumWidth: bar.state.statusWordMaxWidth || 220
            text: bar.state.statusWord || ""
            color: bar.statusColor
            font.pixelSize: 14
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Text {
            objectName: "dock-clock"
            text: bar.state.clock || "00:00"
            color: bar.state.clockNeutral ? PanelLook.toneColor(PanelLook.Neutral, bar.dark) : AppTheme.colors.textPrimary
            font.pixelSize: 17
            font.bold: true
            // Qt 6.4 has no tabular-figures switch: the clock is as wide as its all-zero form, so that the
            // bar does not shift each second.
            Layout.preferredWidth: Math.ceil(clockMetrics.advanceWidth)
            TextMetrics {
                id: clockMetrics
                font.pixelSize: 17
                font.bold: true
                text: (bar.state.clock || "00:00").replace(/[0-9]/g, "0")
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: bar.state.clockLabel || ""
        }

        // The bar's waveform keeps its own samples: it starts empty whenever the bar's form changes.
        LiveWaveform {
            objectName: "dock-wave"
            visible: bar.state.waveShown === true
            Layout.preferredWidth: bar.state.waveWidth || 160
            Layout.preferredHeight: 28
            level: bar.state.waveLevel || 0
            active: true
            dimmed: bar.state.waveDimmed === true
            quiet: bar.state.waveQuiet === true
            dark: bar.dark
        }

        Rectangle {
            objectName: "dock-chip"
            visible: bar.state.chipShown === true
            Layout.preferredHeight: 24
            Layout.preferredWidth: chipRow.implicitWidth + 16
            radius: 12
            color: AppTheme.components.chipBackground
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                Text { text: DockLook.glyph("people"); color: AppTheme.components.chipLabel; font.pixelSize: 12 }
                Text { text: bar.state.chipText || ""; color: AppTheme.components.chipLabel; font.pixelSize: 12; font.weight: Font.DemiBold }
            }
        }

        // The message slot takes what is left.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Row {
                objectName: bar.state.messageSlot === "full" ? "mac-dock-message" : "dock-narrow-message"
                visible: bar.state.messageSlot !== "none" && (bar.state.messageText || "") !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 6
                Accessible.role: bar.state.messageSlot === "full" ? Accessible.StatusBar : Accessible.StaticText
                Accessible.name: bar.state.messageText || ""

                Text {
                    id: messageIcon
                    text: bar.state.messageGlyph || ""
                    color: PanelLook.toneColor(bar.state.messageTone || 0, bar.dark)
                    font.pixelSize: bar.state.messageSlot === "full" ? 17 : 16
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "dockMessageText"
                    width: parent.width - messageIcon.width - parent.spacing
                    text: bar.state.messageText || ""
                    color: PanelLook.toneColor(bar.state.messageTone || 0, bar.dark)
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    anchors.verticalCenter: parent.verticalCenter
                }
                ToolTipArea {
                    width: parent.width
                    height: 24
                    text: bar.state.messageSlot === "full" ? (bar.state.messageText || "") : ""
                }
            }
        }

        // The control group: 6 between Discard and Pause/Resume, 8 between the rest.
        Row {
            objectName: "dock-controls"
            spacing: 8
            Layout.alignment: Qt.AlignVCenter

            DockIconButton {
                objectName: "dock-tips"
                iconText: DockLook.glyph("tips")
                tooltip: bar.state.tipsText || ""
                tapAction: () => RecordingTips.showRecordingTipsSheet(bar, null)
            }
            Row {
                spacing: 6
                Loader {
                    objectName: "dock-discard"
                    sourceComponent: bar.state.labelledButtons ? labelledDiscard : iconDiscard
                }
                Loader {
                    objectName: "dock-pause"
                    sourceComponent: bar.state.paused ? resumeButton : bar.state.labelledButtons ? labelledPause : iconPause
                }
            }
            PillButton {
                objectName: "dock-finish"
                implicitHeight: 36
                leftPadding: 18
                rightPadding: 18
                labelSize: 13
                focusPolicy: Qt.TabFocus
                kind: bar.state.paused ? PillStyle.Outline : PillStyle.Primary
                iconText: PanelLook.glyph("stop")
                text: L10n.text("Finish", "ပြီးပြီ", "recording dock")
                pressAction: () => bar.dockModel.pressFinish()
            }
            DockIconButton {
                objectName: "dock-toggle"
                visible: bar.state.toggleShown === true
                iconText: PanelLook.glyph(bar.dockModel && bar.dockModel.expanded ? "arrow-down" : "arrow-up")
                tooltip: bar.dockModel ? bar.dockModel.toggleText : ""
                tapAction: () => bar.dockModel.toggleDetails()
            }
        }
    }

    Component {
        id: iconDiscard
        DockIconButton {
            iconText: PanelLook.glyph("bin")
            tooltip: L10n.text("Discard recording", "မှတ်တမ်းကို ဖယ်ရှားရန်")
            tapAction: () => bar.dockModel.askDiscard()
        }
    }
    Component {
        id: labelledDiscard
        PillButton {
            implicitHeight: 36
            leftPadding: 12
            rightPadding: 12
            labelSize: 13
            focusPolicy: Qt.TabFocus
            kind: PillStyle.Text
            iconText: PanelLook.glyph("bin")
            text: L10n.text("Discard", "ဖယ်ရှားမည်", "recording dock")
            pressAction: () => bar.dockModel.askDiscard()
        }
    }
    Component {
        id: resumeButton
        PillButton {
            implicitHeight: 36
            leftPadding: 18
            rightPadding: 18
            labelSize: 13
            focusPolicy: Qt.TabFocus
            kind: PillStyle.Primary
            iconText: PanelLook.glyph("play")
            text: L10n.text("Resume", "ဆက်မှတ်မည်", "recording dock")
            pressAction: () => bar.dockModel.pressPauseResume()
        }
    }
    Component {
        id: iconPause
        DockIconButton {
            iconText: PanelLook.glyph("pause")
            tooltip: L10n.text("Pause", "ခဏရပ်မည်", "recording dock")
            tapAction: bar.state.pauseEnabled ? () => bar.dockModel.pressPauseResume() : null
        }
    }
    Component {
        id: labelledPause
        PillButton {
            implicitHeight: 36
            leftPadding: 18
            rightPadding: 18
            labelSize: 13
            focusPolicy: Qt.TabFocus
            kind: PillStyle.Secondary
            iconText: PanelLook.glyph("pause")
            text: L10n.text("Pause", "ခဏရပ်မည်", "recording dock")
            pressAction: bar.state.pauseEnabled ? () => bar.dockModel.pressPauseResume() : null
        }
    }
}
