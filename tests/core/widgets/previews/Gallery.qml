import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Every small control with sample values, for the screen renderer. Flows into columns on wide windows.
Rectangle {
    id: gallery
    width: 420
    height: 900
    color: AppTheme.colors.surface

    readonly property real columnWidth: Math.min(400, width - 32)
    // "controls" or "popups" shows one column alone, for narrow windows.
    property string part: "all"

    Flow {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        flow: Flow.TopToBottom

        Column {
            visible: gallery.part !== "popups"
            width: gallery.columnWidth
            spacing: 12

            Flow {
                width: parent.width
                spacing: 8
                PillButton { text: L10n.text("Save", "သိမ်းမယ်"); pressAction: () => {} }
                PillButton { text: L10n.text("Later", "နောက်မှ"); kind: PillStyle.Secondary; pressAction: () => {} }
                PillButton { text: L10n.text("Edit", "ပြင်မယ်"); kind: PillStyle.Outline; pressAction: () => {} }
                PillButton { text: L10n.text("Skip", "ကျော်မယ်"); kind: PillStyle.Text; pressAction: () => {} }
                PillButton { text: L10n.text("Delete", "ဖျက်မယ်"); kind: PillStyle.Danger; pressAction: () => {} }
                PillButton { text: L10n.text("Disabled", "ပိတ်ထား"); height: 48 }
                PillButton { text: L10n.text("Working", "လုပ်နေတယ်"); busy: true; pressAction: () => {} }
                PillButton { text: L10n.text("Outline off", "ပိတ်ထား"); kind: PillStyle.Outline }
            }
            Row {
                spacing: 12
                AppBarIcon { tooltip: "Menu"; iconText: "\u2630"; tapAction: () => {} }
                OfflineAppBarIcon { status: "offline"; bannerCollapsed: true; anchors.verticalCenter: parent.verticalCenter }
                OfflineAppBarIcon { status: "blocked"; bannerCollapsed: true; anchors.verticalCenter: parent.verticalCenter }
                AppAvatar { diameter: 40; name: "Mya" }
                AppAvatar { diameter: 40; name: "   " }
                AppAvatar { diameter: 56; name: "မြ" }
                PillTapTarget {
                    tapAction: () => {}
                    accessibleLabel: "Tag"
                    Rectangle { implicitWidth: 60; implicitHeight: 22; radius: 11; color: "#1A7278" }
                }
            }
            SegmentedToggle {
                width: parent.width
                selectedIndex: 1
                options: [{ label: L10n.text("Day", "နေ့") }, { label: L10n.text("Week", "အပတ်") },
                          { label: L10n.text("Month", "လ") }]
            }
            SettingsSegmentedControl {
                width: parent.width
                selectedValue: "dark"
                segments: [{ value: "system", label: L10n.text("System", "စနစ်") },
                           { value: "light", label: L10n.text("Light", "အလင်း") },
                           { value: "dark", label: L10n.text("Dark", "အမှောင်") }]
            }
            ProgressRail {
                width: parent.width
                steps: [L10n.text("Upload", "တင်မယ်"), L10n.text("Transcribe", "စာသားပြောင်း"),
                        L10n.text("Summary", "အနှစ်ချုပ်")]
                currentIndex: 1
                fraction: 0.4
                reducedMotion: true
                status: L10n.text("Transcribing your recording…", "အသံဖိုင်ကို စာသားပြောင်းနေပါတယ်…")
                trailing: "40%"
            }
            AppStatusView {
                width: parent.width
                height: 300
                offline: true
                featureName: "Chat"
            }
        }

        Column {
            visible: gallery.part !== "controls"
            width: gallery.columnWidth
            spacing: 12

            Row {
                spacing: 12
                IconDisc { iconText: "✓"; tone: DialogStyle.Teal }
                IconDisc { iconText: "!"; tone: DialogStyle.Red }
                IconDisc { iconText: "!"; tone: DialogStyle.Amber }
                IconDisc { iconText: "+"; diameter: 44; iconSize: 21 }
            }
            Rectangle {
                width: parent.width
                height: header.implicitHeight + 32
                radius: 24
                color: PopupLook.cardColor(AppTheme.dark)
                PopupMessageHeader {
                    id: header
                    x: 16
                    y: 16
                    width: parent.width - 32
                    iconText: "?"
                    tone: DialogStyle.Red
                    title: L10n.text("Delete this note?", "ဒီမှတ်စုကို ဖျက်မလား")
                    message: L10n.text("This can't be undone.", "ပြန်ယူလို့ မရပါ။")
                }
            }
            PopupTheme {
                width: parent.width
                Row {
                    spacing: 8
                    PopupButton { text: L10n.text("Filled", "ဖြည့်"); buttonType: PopupLook.Filled }
                    PopupButton { text: L10n.text("Outlined", "ဘောင်"); buttonType: PopupLook.Outlined }
                    PopupButton { text: L10n.text("Text", "စာ"); buttonType: PopupLook.TextButton }
                    PopupButton { text: L10n.text("Off", "ပိတ်"); enabled: false }
                }
            }
            AppDialogAction { text: L10n.text("Keep", "ထားမယ်") }
            Rectangle {
                width: parent.width
                height: 38
                radius: 12
                color: AppTheme.components.fieldFill
                ChromelessTextField {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    hintText: L10n.text("Search languages...", "ဘာသာစကား ရှာပါ...")
                }
            }
            SheetInsetFrame {
                width: parent.width
                height: implicitHeight
                InsetSheet {
                    width: parent.width
                    height: implicitHeight
                    InsetSheetTitle {
                        title: L10n.text("Move note", "မှတ်စု ရွှေ့မယ်")
                        message: L10n.text("Choose where it goes", "ဘယ်ကို ရွှေ့မလဲ ရွေးပါ")
                    }
                    Item { width: 1; height: 12 }
                    InsetSheetRow {
                        iconText: "+"
                        title: L10n.text("New folder", "ဖိုင်တွဲအသစ်")
                        subtitle: L10n.text("Create one and move there", "အသစ်လုပ်ပြီး ရွှေ့မယ်")
                        tapAction: () => {}
                    }
                    InsetSheetRow {
                        iconText: "▤"
                        title: L10n.text("Work", "အလုပ်")
                        subtitle: L10n.text("12 notes", "မှတ်စု ၁၂ ခု")
                        tapAction: () => {}
                    }
                }
            }
        }
    }
}
