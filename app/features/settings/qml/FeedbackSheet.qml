import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Settings

// "Send Feedback": a mood from five and an optional message, stored as one row; thanks, then closes.
Item {
    id: sheet

    readonly property alias formState: formState
    readonly property var moods: [
        { value: 1, emoji: "😞", label: L10n.text("Terrible", "သိပ်ညံ့တယ်") },
        { value: 2, emoji: "😕", label: L10n.text("Bad", "မကောင်းဘူး") },
        { value: 3, emoji: "😐", label: L10n.text("Okay", "အဆင်ပြေတယ်") },
        { value: 4, emoji: "😊", label: L10n.text("Good", "ကောင်းတယ်", "feedback sheet") },
        { value: 5, emoji: "🤩", label: L10n.text("Amazing", "အရမ်းကောင်းတယ်") }
    ]

    objectName: "FeedbackSheet"
    implicitWidth: 480
    implicitHeight: column.implicitHeight

    function close() {
        formState.dismissed()
        ModalSheets.close(sheet, null)
    }

    FeedbackSheetState {
        id: formState
        onCloseRequested: sheet.close()
    }
    Component.onDestruction: formState.dismissed()

    Column {
        id: column
        width: parent.width
        bottomPadding: 20
        spacing: 14

        SheetTop {
            width: parent.width
            title: L10n.text("Send Feedback", "အကြံပြုချက် ပို့မယ်")
            onCloseTapped: sheet.close()
        }

        Column {
            objectName: "feedbackThanks"
            visible: formState.sent
            width: parent.width
            spacing: 10
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "🎉"
                font.pixelSize: 48
            }
            Text {
                width: parent.width - 40
                x: 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.text("Thanks for your feedback!", "အကြံပြုပေးတဲ့အတွက် ကျေးဇူးအများကြီးတင်ပါတယ်။")
                font: AppTheme.titleMedium.font
                color: AppTheme.colors.textPrimary
            }
        }

        Column {
            objectName: "feedbackForm"
            visible: !formState.sent
            x: 20
            width: parent.width - 40
            spacing: 14

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: L10n.text("How's your experience?", "အသုံးပြုရတာ ဘယ်လိုနေလဲ")
                font: AppTheme.bodyLarge.font
                color: AppTheme.colors.textPrimary
            }
            Row {
                id: moodRow
                width: parent.width
                spacing: 6
                Repeater {
                    model: sheet.moods
                    FeedbackMoodTile {
                        width: (moodRow.width - 4 * moodRow.spacing) / 5
                        emoji: modelData.emoji
                        label: modelData.label
                        chosen: formState.rating === modelData.value
                        objectName: "mood" + modelData.value
                        tapAction: () => formState.choose(modelData.value)
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: Math.max(64, message.implicitHeight + 4)
                radius: 12
                color: AppTheme.components.fieldFill
                border.width: 1
                border.color: message.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
                TextArea {
                    id: message
                    objectName: "feedbackMessage"
                    anchors.fill: parent
                    wrapMode: TextEdit.Wrap
                    placeholderText: L10n.text("Tell us more (optional)...", "ပိုမိုပြောပြပေးပါ (မဖြည့်လည်း ရပါတယ်)...")
                    placeholderTextColor: AppTheme.components.fieldHint
                    color: AppTheme.colors.textPrimary
                    font: AppTheme.bodyMedium.font
                    background: null
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 10
                    // Up to three lines; longer messages scroll inside the field's lines.
                    height: Math.min(implicitHeight, 3 * font.pixelSize * 1.6 + topPadding + bottomPadding)
                }
            }
            Row {
                objectName: "feedbackError"
                visible: formState.error !== ""
                width: parent.width
                spacing: 8
                TintedIcon {
                    width: 18
                    height: 18
                    source: Qt.resolvedUrl("icons/error-outline.svg")
                    color: AppTheme.colors.errorText
                }
                Text {
                    width: parent.width - 26
                    text: formState.error
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.errorText
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            PillButton {
                objectName: "feedbackSend"
                width: parent.width
                enabled: formState.canSend
                text: formState.sending ? L10n.text("Sending...", "ပို့နေပါတယ်...") : L10n.text("Send Feedback", "အကြံပြုချက် ပို့မယ်")
                busy: formState.sending
                iconSource: Qt.resolvedUrl("icons/send.svg")
                height: 50
                tintIcon: true
                pressAction: () => formState.send(message.text)
            }
        }
    }
}
