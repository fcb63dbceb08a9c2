import QtQuick
import Corvella.AudioTrimSheet
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NotePlayerBar

// The trim sheet's body: the lengths, the waveform with its handles, the three times, the preview and reset
// buttons, Save & close and Cancel. Everything scrolls when the window is short.
Item {
    id: body

    property string noteId: ""
    property string filePath: ""
    property real durationSeconds: 0
    property var savedStartMs: undefined
    property var savedEndMs: undefined
    property bool hasText: false
    property bool reducedMotion: false

    readonly property var sheet: trimModel.sheet
    readonly property bool busy: sheet ? sheet.saving : false

    implicitWidth: 480
    implicitHeight: content.implicitHeight
    focus: true

    function close() { ModalSheets.close(body, true) }

    function requestClose() {
        if (sheet)
            sheet.requestClose()
        else
            close()
    }

    // The host may close on its own (escape, a press outside) only while nothing would be lost.
    function hostOf(item) {
        for (let node = item; node; node = node.parent) {
            if (node.corvellaSheetHost)
                return node.corvellaSheetHost
        }
        return null
    }
    property var host: null
    Component.onCompleted: host = hostOf(body)
    onParentChanged: host = hostOf(body)
    Binding {
        target: body.host
        when: body.host !== null && body.sheet !== null
        property: "isDismissible"
        value: body.sheet ? body.sheet.closesFreely : false
    }
    Keys.onEscapePressed: event => {
        requestClose()
        event.accepted = true
    }

    AudioTrimSheetModel {
        id: trimModel
        noteId: body.noteId
        filePath: body.filePath
        durationSeconds: body.durationSeconds
        savedStartMs: body.savedStartMs
        savedEndMs: body.savedEndMs
        hasText: body.hasText
    }
    WaveformPeaksSource {
        id: peaksSource
        noteId: body.noteId
        audioPath: body.filePath
    }
    Connections {
        target: body.sheet
        function onCloseRequested() { body.close() }
        function onDiscardConfirmationRequested() {
            ConfirmDialog.show(body, {
                title: L10n.text("Discard this trim?", "ဒီဖြတ်တောက်မှုကို မသိမ်းဘဲ ထားခဲ့မလား။"),
                message: L10n.text("You moved the handles but haven't saved.",
                                   "ဖြတ်မယ့် နေရာတွေကို ရွှေ့ထားပေမယ့် မသိမ်းရသေးပါ။"),
                confirmLabel: L10n.text("Discard", "မသိမ်းတော့ဘူး", "audio tools"),
                cancelLabel: L10n.text("Keep editing", "ဆက်ပြင်မယ်"),
                iconText: "✂",
                isDestructive: true
            }).then(discard => { if (body.sheet) body.sheet.answerDiscard(discard) })
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0

            SheetGrip {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
            }
            Row {
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 16
                spacing: 10
                Text {
                    text: L10n.text("Trim recording", "အသံ ဖြတ်တောက်ခြင်း")
                    font: AppTheme.titleMedium.font
                    color: AppTheme.colors.textPrimary
                }
                Rectangle {
                    objectName: "savedEarlierBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: body.sheet !== null && body.sheet.openedWithSavedRange
                    implicitWidth: badgeText.implicitWidth + 14
                    implicitHeight: badgeText.implicitHeight + 6
                    radius: height / 2
                    color: AppTheme.components.chipBackground
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: L10n.text("Saved earlier", "အရင်က သိမ်းထားပြီး")
                        font.pixelSize: 11
                        color: trimModel.accent
                    }
                }
            }
            Text {
                objectName: "lengthsLine"
                Layout.leftMargin: 20
                Layout.topMargin: 8
                textFormat: Text.StyledText
                font.pixelSize: 15
                color: AppTheme.colors.textFaint
                text: body.sheet
                      ? "<s>" + body.sheet.formatTime(body.sheet.totalMs) + "</s>&nbsp;&nbsp;&nbsp;→&nbsp;&nbsp;&nbsp;"
                        + "<b><font color=\"" + trimModel.accent + "\">"
                        + body.sheet.formatTime(body.sheet.endMs - body.sheet.startMs) + "</font></b>"
                      : ""
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 8
                wrapMode: Text.Wrap
                text: L10n.text("Drag the handles to trim silence or unwanted parts. The original is kept safe — Reset restores it.",
                                "အသံတိတ်နေတာတွေ၊ မလိုတဲ့ အပိုင်းတွေကို ဖြတ်ဖို့ လက်ကိုင်လေးတွေကို ဆွဲပါ။ မူရင်းကို လုံခြုံစွာ သိမ်းထားပါတယ် — ပြန်စမယ်ကို နှိပ်ရင် မူလအတိုင်း ပြန်ဖြစ်သွားပါမယ်။")
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
                lineHeight: L10n.languageLineHeight(LineSpacing.Body)
            }
            Rectangle {
                objectName: "transcribedNotice"
                visible: body.sheet !== null && body.sheet.showTranscribedNotice
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 12
                implicitHeight: notice.implicitHeight + 20
                radius: 12
                color: AppTheme.components.calloutBackground
                Text {
                    id: notice
                    x: 12
                    y: 10
                    width: parent.width - 24
                    wrapMode: Text.Wrap
                    text: trimModel.transcribedNotice(L10n.languageCode)
                    font: AppTheme.bodySmall.font
                    color: AppTheme.colors.textPrimary
                    lineHeight: L10n.languageLineHeight(LineSpacing.Body)
                }
            }
            TrimmableWaveform {
                objectName: "trimWaveform"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 16
                sheet: body.sheet
                gestures: trimModel.gestures
                peaks: peaksSource.peaks
                loading: peaksSource.peaks.length === 0 && peaksSource.loading
                reducedMotion: body.reducedMotion
                enabled: body.sheet !== null && !body.busy
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 6
                Text {
                    objectName: "startTime"
                    text: body.sheet ? body.sheet.formatTime(body.sheet.startMs) : ""
                    font.pixelSize: 12
                    color: AppTheme.colors.textSecondary
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "playheadTime"
                    text: body.sheet ? body.sheet.formatTime(body.sheet.playheadMs) : ""
                    font.pixelSize: 12
                    font.bold: true
                    color: trimModel.accent
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "endTime"
                    text: body.sheet ? body.sheet.formatTime(body.sheet.endMs) : ""
                    font.pixelSize: 12
                    color: AppTheme.colors.textSecondary
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 14
                spacing: 10
                PillButton {
                    objectName: "previewButton"
                    Layout.fillWidth: true
                    implicitHeight: 44
                    kind: PillStyle.Secondary
                    iconText: body.sheet && body.sheet.playing ? "❚❚" : "▶"
                    text: body.sheet && body.sheet.playing ? L10n.text("Pause preview", "ခဏရပ်မယ်")
                                                           : L10n.text("Play preview", "အစမ်းနားထောင်မယ်")
                    pressAction: body.sheet && !body.busy ? () => body.sheet.togglePlay() : null
                }
                PillButton {
                    objectName: "resetButton"
                    implicitHeight: 44
                    kind: body.sheet && body.sheet.openedWithSavedRange ? PillStyle.Secondary : PillStyle.Text
                    text: body.sheet && body.sheet.openedWithSavedRange ? L10n.text("Restore original", "မူရင်း ပြန်ယူမယ်")
                                                                        : L10n.text("Reset", "ပြန်စမယ်")
                    pressAction: body.sheet && !body.busy ? () => body.sheet.reset() : null
                }
            }
            RowLayout {
                objectName: "saveError"
                visible: body.sheet !== null && body.sheet.saveFailed
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 12
                spacing: 6
                Text { text: "⚠"; color: AppTheme.colors.errorText; font.pixelSize: 14 }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: L10n.text("Couldn't save trim — try again.",
                                    "ဖြတ်တောက်မှုကို သိမ်းလို့ မရပါဘူး — ထပ်မံကြိုးစားကြည့်ပါ။")
                    font: AppTheme.bodySmall.font
                    color: AppTheme.colors.errorText
                }
            }
            PillButton {
                objectName: "saveButton"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 16
                kind: PillStyle.Primary
                text: L10n.text("Save & close", "သိမ်းပြီး ပိတ်မယ်")
                busy: body.busy
                pressAction: body.sheet && !body.busy && body.sheet.trimmable ? () => body.sheet.save() : null
            }
            PillButton {
                objectName: "sheetCancelButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                Layout.bottomMargin: 12
                implicitHeight: 44
                kind: PillStyle.Text
                text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                pressAction: !body.busy ? () => body.requestClose() : null
            }
        }
    }
}
