import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Settings

// "Keep your recordings?", asked once: keep them forever, or choose a period in the keep-recordings sheet.
Item {
    id: body

    readonly property alias bodyState: bodyState

    objectName: "RetentionPromptBody"
    implicitWidth: 480
    implicitHeight: Math.min(column.implicitHeight, Window.window ? Window.window.height - 24 : column.implicitHeight)

    RetentionPromptBodyState {
        id: bodyState
        onCloseRequested: ModalSheets.close(body, "kept")
    }
    Component.onDestruction: bodyState.dismissed()

    Column {
        id: column
        x: 20
        width: parent.width - 40
        topPadding: 24
        bottomPadding: 20
        spacing: 14

        Rectangle {
            width: 52
            height: 52
            radius: 26
            color: AppTheme.components.settingsRowSelection
            TintedIcon {
                anchors.centerIn: parent
                width: 26
                height: 26
                source: Qt.resolvedUrl("icons/microphone.svg")
                color: AppTheme.colors.accentText
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Keep your recordings?", "အသံသွင်းချက်တွေကို သိမ်းထားမလား။")
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
            Accessible.role: Accessible.Heading
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Your recordings are kept forever unless you choose otherwise. You can change this any time in Data & Privacy.",
                            "သင့်အသံသွင်းချက်တွေကို သင်ကိုယ်တိုင် မပြောင်းမချင်း အမြဲ သိမ်းထားပါတယ်။ ဒေတာနဲ့ ကိုယ်ရေးကိုယ်တာ လုံခြုံမှု ဆက်တင်မှာ အချိန်မရွေး ပြောင်းနိုင်ပါတယ်။")
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textSecondary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(text)
        }
        Text {
            objectName: "retentionPromptError"
            visible: bodyState.failed
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Couldn't save. Check your connection and try again.", "သိမ်းလို့ မရပါ။ လိုင်းစစ်ပြီး ထပ်ကြိုးစားပါ။", "keep recordings sheet")
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.errorText
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        PillButton {
            objectName: "retentionKeepForever"
            width: parent.width
            height: 48
            busy: bodyState.saving
            text: bodyState.saving ? "" : L10n.text("Keep forever", "အမြဲ သိမ်းထားမယ်")
            Accessible.name: L10n.text("Keep forever", "အမြဲ သိမ်းထားမယ်")
            pressAction: bodyState.saving ? null : () => bodyState.keepForever()
        }
        PillButton {
            objectName: "retentionChoosePeriod"
            width: parent.width
            height: 44
            kind: PillStyle.Text
            text: L10n.text("Choose a keep period", "သိမ်းထားချိန် ရွေးမယ်")
            pressAction: bodyState.saving ? null : () => ModalSheets.close(body, "choose")
        }
    }
}
