import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.LiveWave
import Corvella.MicPrime
import Corvella.RecordingTips

// Advice on placing the computer for a recording, and a five-second microphone check with its verdict.
// "Start recording" closes the sheet, then runs onStartRecording, or asks the app to start a recording.
InsetSheet {
    id: root

    // The opener's own start action; null asks the app's recorder to start.
    property var onStartRecording: null
    readonly property alias model: tipsModel
    readonly property bool dark: AppTheme.dark

    RecordingTipsModel {
        id: tipsModel
        primeGate: primeHost.gate
        hasStartAction: typeof root.onStartRecording === "function"
        onCloseRequested: ModalSheets.close(root, null)
        onStartActionRequested: root.onStartRecording()
    }
    MicPrivacyPrimeHost {
        id: primeHost
        context: root
        width: 0
        height: 0
    }

    InsetSheetTitle {
        objectName: "tipsTitle"
        title: tipsModel.title
    }
    Item { width: 1; height: 16 }

    // Tips
    Column {
        id: tipsStage
        objectName: "tipsStage"
        width: parent.width
        spacing: 14
        visible: tipsModel.stage === RecordingTipsModel.Tips

        Repeater {
            model: tipsModel.tips
            Row {
                required property var modelData
                width: tipsStage.width
                spacing: 14
                IconDisc {
                    diameter: 36
                    tone: DialogStyle.Teal
                    anchors.verticalCenter: parent.verticalCenter
                    RecordingGlyph {
                        anchors.centerIn: parent
                        size: 18
                        name: modelData.icon
                        color: parent.colors.icon
                    }
                }
                TipsBody {
                    width: parent.width - 50
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.text
                }
            }
        }
        Item { width: 1; height: 4 }
        PillButton {
            objectName: "tryCheckButton"
            width: parent.width
            kind: PillStyle.Primary
            text: tipsModel.texts.tryCheck
            busy: tipsModel.checkStarting
            pressAction: tipsModel.canCheck ? () => tipsModel.startCheck() : null
        }
        TipsBody {
            objectName: "busyNote"
            visible: !tipsModel.canCheck
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.colors.textSupporting
            font.pixelSize: 13
            text: tipsModel.texts.busyNote
        }
    }

    // Checking and result
    Column {
        objectName: "checkStage"
        width: parent.width
        spacing: 14
        visible: tipsModel.stage === RecordingTipsModel.Checking || tipsModel.stage === RecordingTipsModel.Result
        readonly property bool checking: tipsModel.stage === RecordingTipsModel.Checking

        TipsBody {
            visible: parent.checking
            text: tipsModel.texts.speakPrompt
        }
        RecordingLevelMeter {
            objectName: "levelMeter"
            width: parent.width
            level: tipsModel.lastLevel
            position: tipsModel.position
            showMarker: true
            paused: !parent.checking
            controller: tipsModel.wave
            waveHeight: 88
        }
        Rectangle {
            id: progressTrack
            objectName: "checkProgress"
            visible: parent.checking
            width: parent.width
            height: 4
            radius: 2
            clip: true
            color: AppTheme.components.progressTrack
            Accessible.role: Accessible.ProgressBar
            Accessible.name: tipsModel.texts.checkLabel
            Accessible.description: tipsModel.progressValue
            readonly property string valueText: tipsModel.progressValue
            readonly property bool indeterminate: tipsModel.reducedMotion

            Rectangle {
                height: parent.height
                radius: 2
                color: AppTheme.components.progressActive
                // Under reduced motion the bar stands still as a marker of work going on; its spoken value
                // still counts.
                width: progressTrack.indeterminate ? parent.width * 0.3 : parent.width * tipsModel.progress
                x: progressTrack.indeterminate ? parent.width * 0.35 : 0
            }
        }
        TipsBody {
            visible: parent.checking
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.colors.textSupporting
            font.pixelSize: 13
            text: tipsModel.texts.nothingSaved
        }
        MicCheckVerdictBanner {
            objectName: "mic-check-verdict"
            visible: !parent.checking
            width: parent.width
            text: tipsModel.verdictText
            icon: tipsModel.verdictIcon
            tint: tipsModel.verdictColor(tipsModel.verdict, root.dark)
        }
        PillButton {
            objectName: "startRecordingButton"
            visible: !parent.checking
            width: parent.width
            kind: PillStyle.Primary
            text: tipsModel.texts.startRecording
            pressAction: () => tipsModel.startRecording()
        }
        PillButton {
            objectName: "tryAgainButton"
            visible: !parent.checking
            width: parent.width
            kind: PillStyle.Secondary
            text: tipsModel.texts.tryAgain
            busy: tipsModel.checkStarting
            pressAction: tipsModel.canCheck ? () => tipsModel.startCheck() : null
        }
    }

    // Denied and failed
    Column {
        objectName: "problemStage"
        width: parent.width
        spacing: 16
        visible: tipsModel.stage === RecordingTipsModel.Denied || tipsModel.stage === RecordingTipsModel.Failed

        Row {
            width: parent.width
            spacing: 14
            IconDisc {
                diameter: 44
                tone: DialogStyle.Amber
                anchors.verticalCenter: parent.verticalCenter
                RecordingGlyph {
                    anchors.centerIn: parent
                    size: 22
                    name: "microphone-slash"
                    color: parent.colors.icon
                }
            }
            TipsBody {
                objectName: "problemMessage"
                width: parent.width - 58
                anchors.verticalCenter: parent.verticalCenter
                text: tipsModel.problemMessage
            }
        }
        PillButton {
            objectName: "problemButton"
            width: parent.width
            kind: PillStyle.Primary
            text: tipsModel.problemButton
            busy: tipsModel.checkStarting
            pressAction: () => tipsModel.problemAction()
        }
    }
}
