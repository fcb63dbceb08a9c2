import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Todos

// The to-do settings: due reminders and adding note action items, kept in the profile, and fixing the note
// when a to-do is edited, kept on this computer. Each switch saves when flipped and says how that went.
Flickable {
    id: sheet
    objectName: "todoSettingsSheet"
    readonly property alias sheetState: sheetState

    implicitHeight: Math.min(content.implicitHeight, (Window.height > 0 ? Window.height : 800) * 0.85)
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    TodoSettingsSheetState { id: sheetState }

    component StatusLine: Row {
        id: line
        property string status: "idle"
        spacing: 6
        visible: status === "saved" || status === "failed"
        Accessible.role: Accessible.StaticText
        Accessible.name: label.text
        Text {
            text: line.status === "saved" ? "✓" : "!"
            font: AppTheme.labelMedium.font
            color: line.status === "saved" ? AppTheme.colors.success : AppTheme.colors.errorText
        }
        Text {
            id: label
            objectName: "statusText"
            width: Math.max(0, sheet.width - 120)
            wrapMode: Text.Wrap
            text: line.status === "saved" ? L10n.text("Saved", "သိမ်းပြီးပါပြီ")
                                           : L10n.text("Couldn't save. Check your connection and try again.",
                                                       "သိမ်းလို့ မရပါ။ အင်တာနက်ကို စစ်ပြီး ထပ်ကြိုးစားကြည့်ပါ။", "to-do settings")
            font: AppTheme.bodySmall.font
            color: line.status === "saved" ? AppTheme.colors.success : AppTheme.colors.errorText
        }
    }

    component SettingRow: RowLayout {
        id: row
        property string key
        property string title
        property string description
        property bool checked
        property string status: "idle"
        property Component extra: null
        signal flipped(bool on)
        width: sheet.width - 40
        x: 20
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
                font: AppTheme.titleSmall.font
                color: AppTheme.colors.textPrimary
                lineHeight: L10n.lineHeight(LineSpacing.ResultTitle, text)
            }
            Text {
                Layout.fillWidth: true
                text: row.description
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
            Loader { Layout.fillWidth: true; sourceComponent: row.extra; visible: row.extra !== null }
            StatusLine { status: row.status }
        }
        Switch {
            objectName: "switch_" + row.key
            Layout.alignment: Qt.AlignTop
            checked: row.checked
            enabled: row.status !== "saving"
            Accessible.name: row.title
            onToggled: row.flipped(checked)
        }
    }

    Column {
        id: content
        width: sheet.width
        topPadding: 12
        bottomPadding: 24
        spacing: 18

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
        }
        Text {
            x: 20
            width: sheet.width - 40
            text: L10n.text("To-do settings", "ဆောင်ရွက်ရန် ဆက်တင်များ")
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
        }
        SettingRow {
            key: "reminders"
            title: L10n.text("Remind me when due", "ရက်ရောက်ရင် သတိပေးပါ")
            description: L10n.text("A notification when a to-do comes due — timed to-dos at their time, date-only ones in the morning.",
                                   "ဆောင်ရွက်ရန် ရက်ရောက်တဲ့အခါ အသိပေးချက် ပို့ပါမယ် — အချိန်သတ်မှတ်ထားရင် အဲဒီအချိန်မှာ၊ ရက်သာဆိုရင် မနက်ပိုင်းမှာ။")
            checked: sheetState.reminders
            status: sheetState.remindersStatus
            extra: sheetState.notificationsOff ? notificationsOffLine : null
            onFlipped: on => sheetState.setReminders(on)
        }
        SettingRow {
            key: "autoAdd"
            title: L10n.text("Auto-add from notes", "မှတ်စုတွေကနေ အလိုအလျောက် ထည့်မယ်")
            description: L10n.text("Every note's action items are added to your To-do list automatically.",
                                   "မှတ်စုတိုင်းရဲ့ လုပ်ရမယ့်အရာတွေကို ဆောင်ရွက်ရန်စာရင်းထဲ အလိုအလျောက် ထည့်ပေးပါမယ်။")
            checked: sheetState.autoAdd
            status: sheetState.autoAddStatus
            onFlipped: on => sheetState.setAutoAdd(on)
        }
        SettingRow {
            key: "writeBack"
            visible: sheetState.writeBackKnown
            title: L10n.text("Fix the note when I edit a to-do", "ဆောင်ရွက်ရန်ကို ပြင်ရင် မှတ်စုကိုပါ ပြင်မယ်")
            description: L10n.text("For to-dos that came from a note. When off, you're asked each time.",
                                   "မှတ်စုကနေ လာတဲ့ ဆောင်ရွက်ရန်တွေအတွက်ပါ။ ပိတ်ထားရင် အကြိမ်တိုင်း မေးပါမယ်။")
            checked: sheetState.writeBack
            status: sheetState.writeBackStatus
            onFlipped: on => sheetState.setWriteBack(on)
        }
    }

    Component {
        id: notificationsOffLine
        Column {
            spacing: 2
            Text {
                width: sheet.width - 120
                wrapMode: Text.Wrap
                text: L10n.text("Notifications are off for Corvella on this ", "ဒီ ") + L10n.deviceWord
                      + L10n.text(".", " ပေါ်မှာ Corvella အတွက် အသိပေးချက်တွေ ပိတ်ထားပါတယ်။", "to-do settings, notifications off")
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.warning
            }
            Button {
                objectName: "turnOnNotifications"
                flat: true
                text: L10n.text("Turn on notifications", "အသိပေးချက်တွေ ဖွင့်မယ်")
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: AppTheme.labelLarge.font.pixelSize
                font.capitalization: Font.MixedCase
                palette.buttonText: AppTheme.components.textButtonForeground
                onClicked: sheetState.turnOnNotifications()
            }
        }
    }
}
