import QtQuick
import Corvella.WindowVisibility
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.LiveWave
import Corvella.MicPrime
import Corvella.NoteAppend

// The sheet that records more speech for a note: Start Recording (after the privacy prompt), then the status,
// the time and the live waveform with Discard, Pause or Resume, and Finish. Once started it closes only through
// Finish or Discard; back and Escape do nothing.
FocusScope {
    id: sheet

    property AppendRecordingSheetState sheetState
    readonly property bool dark: AppTheme.dark
    readonly property bool started: sheetState ? sheetState.started : false
    readonly property bool stopping: sheetState ? sheetState.stopping : false
    property real pulse: 0

    implicitWidth: 420
    implicitHeight: panel.implicitHeight
    focus: true

    Keys.onEscapePressed: event => {
        event.accepted = true
        if (sheet.sheetState && sheet.sheetState.canLeave)
            sheet.sheetState.requestCancel()
    }
    Keys.onBackPressed: event => {
        event.accepted = true
        if (sheet.sheetState && sheet.sheetState.canLeave)
            sheet.sheetState.requestCancel()
    }

    Connections {
        target: sheet.sheetState
        function onCloseRequested() { ModalSheets.close(sheet, true) }
    }

    SequentialAnimation on pulse {
        running: sheet.started && !sheet.stopping && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1500; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 1500; easing.type: Easing.InOutSine }
    }

    MicPrivacyPrimeHost {
        id: prime
        context: sheet
    }
    Connections {
        target: prime.gate
        function onDecided(mayStart) { if (mayStart && sheet.sheetState) sheet.sheetState.requestStart() }
    }

    function confirmFinish() {
        ConfirmDialog.show(sheet, {
            title: L10n.text("Append to Note?", "မှတ်စုထဲ ထပ်ဖြည့်မလား။"),
            message: L10n.text("This will transcribe the recording and append it to the existing note.",
                               "အသံသွင်းချက်ကို စာသားပြောင်းပြီး ရှိပြီးသား မှတ်စုထဲ ထပ်ဖြည့်ပေးပါလိမ့်မယ်။"),
            confirmLabel: L10n.text("Append", "ထပ်ဖြည့်မယ်"),
            iconText: "+",
            iconColor: AppTheme.colors.primary,
            confirmColor: AppTheme.colors.primary
        }).then(confirmed => { if (confirmed && sheet.sheetState) sheet.sheetState.requestFinish() })
    }
    function confirmDiscard() {
        ConfirmDialog.show(sheet, {
            title: L10n.text("Discard Recording?", "အသံသွင်းချက် ဖျက်မလား။", "append recording"),
            message: L10n.text("Your current recording will be lost.", "လက်ရှိ အသံသွင်းချက် ပျောက်သွားပါလိမ့်မယ်။"),
            confirmLabel: L10n.text("Discard", "ဖျက်မယ်", "append recording"),
            iconText: "\u2715",
            iconColor: AppendSheetLook.recordingRed(),
            confirmColor: AppendSheetLook.recordingRed(),
            isDestructive: true
        }).then(confirmed => { if (confirmed && sheet.sheetState) sheet.sheetState.requestCancel() })
    }

    Rectangle {
        id: panel
        width: sheet.width
        implicitHeight: content.implicitHeight + 16 + 24 + 16
        color: AppendSheetLook.panel(sheet.dark)
        radius: 24
        // Only the top corners are round: the lower half is squared off.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        SheetGrip {
            id: grip
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
        }

        Column {
            id: content
            x: 24
            y: 16 + 8
            width: panel.width - 48
            spacing: 0
            opacity: 0
            transform: Translate { id: rise; y: 0 }
            Component.onCompleted: entrance.start()
            ParallelAnimation {
                id: entrance
                NumberAnimation { target: content; property: "opacity"; from: 0; to: 1; duration: 600; easing.type: Easing.OutCubic }
                NumberAnimation { target: rise; property: "y"; from: content.implicitHeight * 0.08; to: 0; duration: 600; easing.type: Easing.OutCubic }
            }

            // Before starting.
            Column {
                visible: !sheet.started
                width: parent.width
                spacing: 0
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72
                    height: 72
                    radius: 36
                    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
                    Text {
                        anchors.centerIn: parent
                        text: "\uD83C\uDF99"
                        font.pixelSize: 32
                        color: AppTheme.colors.primary
                    }
                }
                Item { width: 1; height: 16 }
                Text {
                    objectName: "appendTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.text("Append to Note", "မှတ်စုထဲ ထပ်ဖြည့်မယ်")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: AppTheme.titleLarge.font.family
                    font.pixelSize: AppTheme.titleLarge.font.pixelSize
                    font.bold: true
                    color: AppTheme.colors.textPrimary
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                }
                Item { width: 1; height: 6 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.text("Record additional audio to append", "ထပ်ဖြည့်ဖို့ အသံ ထပ်သွင်းပါ")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.textSecondary
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                }
                Item { width: 1; height: 24 }
                PillButton {
                    objectName: "startRecordingButton"
                    width: parent.width
                    implicitHeight: 52
                    iconText: "\u25CF"
                    text: L10n.text("Start Recording", "အသံသွင်း စတင်မယ်")
                    pressAction: () => prime.gate.request()
                }
                Item { width: 1; height: 12 }
                PillButton {
                    objectName: "cancelAppendButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    kind: PillStyle.Text
                    implicitHeight: 44
                    text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                    pressAction: () => sheet.sheetState.requestCancel()
                }
            }

            // While started.
            Column {
                visible: sheet.started
                width: parent.width
                spacing: 0
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0
                    Rectangle {
                        objectName: "statusDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: sheet.sheetState && sheet.sheetState.paused ? AppendSheetLook.pausedAmber() : AppendSheetLook.recordingRed()
                        opacity: sheet.sheetState && sheet.sheetState.paused ? (sheet.pulse > 0.5 ? 1 : 0.3) : 0.6 + 0.4 * sheet.pulse
                    }
                    Item { width: 8; height: 1 }
                    Text {
                        objectName: "statusLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: sheet.sheetState && sheet.sheetState.paused ? L10n.text("Paused", "ခဏရပ်ထားမယ်", "append recording") : L10n.text("Recording", "အသံသွင်းနေတယ်", "append recording")
                        font: AppTheme.labelLarge.font
                        color: sheet.sheetState && sheet.sheetState.paused ? AppendSheetLook.pausedAmber() : AppendSheetLook.recordingRed()
                    }
                    Item { width: 12; height: 1 }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: timeText.implicitWidth + 16
                        height: timeText.implicitHeight + 6
                        radius: height / 2
                        color: AppendSheetLook.timeChip(sheet.dark)
                        Text {
                            id: timeText
                            objectName: "elapsedLabel"
                            anchors.centerIn: parent
                            text: sheet.sheetState ? sheet.sheetState.elapsedText : ""
                            font.bold: true
                            color: AppTheme.colors.textPrimary
                        }
                    }
                }
                Item { width: 1; height: 14 }
                LiveWaveform {
                    width: parent.width
                    height: 50
                    level: sheet.sheetState ? sheet.sheetState.level : 0
                    active: sheet.started && !(sheet.sheetState && sheet.sheetState.paused)
                    dimmed: sheet.sheetState ? sheet.sheetState.paused : false
                    dark: sheet.dark
                }
                Item { width: 1; height: 14 }
                Row {
                    width: parent.width
                    readonly property real gap: (width - discard.width - middle.width - finish.width) / 4
                    spacing: gap
                    leftPadding: gap
                    AppendAction {
                        id: discard
                        objectName: "discardAction"
                        anchors.verticalCenter: parent.verticalCenter
                        color: AppendSheetLook.recordingRed()
                        iconText: "\uD83D\uDDD1"
                        label: L10n.text("Discard", "ဖျက်မယ်", "append recording")
                        tapAction: sheet.stopping ? null : () => sheet.confirmDiscard()
                    }
                    AppendAction {
                        id: middle
                        objectName: "pauseAction"
                        anchors.verticalCenter: parent.verticalCenter
                        color: AppTheme.colors.primary
                        iconText: sheet.sheetState && sheet.sheetState.paused ? "\u25B6" : "\u275A\u275A"
                        label: sheet.sheetState && sheet.sheetState.paused ? L10n.text("Resume", "ဆက်သွင်းမယ်", "append recording") : L10n.text("Pause", "ခဏရပ်မယ်", "append recording")
                        tapAction: sheet.stopping ? null : () => sheet.sheetState.requestPauseOrResume()
                    }
                    AppendAction {
                        id: finish
                        objectName: "finishAction"
                        anchors.verticalCenter: parent.verticalCenter
                        large: true
                        color: AppendSheetLook.recordingRed()
                        iconText: sheet.stopping ? "\u231B" : "\u25A0"
                        label: sheet.stopping ? L10n.text("Saving...", "သိမ်းနေပါတယ်...", "append recording") : L10n.text("Finish", "အပြီးသတ်မယ်", "append recording")
                        tapAction: sheet.stopping ? null : () => sheet.confirmFinish()
                    }
                }
            }
        }
    }
}
