import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Mac

// Walks the user through letting this app type for them, in the desktop's Accessibility settings. While it
// is open it asks the host once a second whether that is allowed now; then it says "All set" and closes
// itself. "Not now", Escape or a click outside end it the same way.
AppDialog {
    id: guide
    objectName: "macPermissionGuide"

    property string appName: "Corvella"
    readonly property bool done: check.done

    tone: DialogStyle.Teal
    iconText: done ? "\u2714" : "\u2328"
    title: done ? L10n.text("All set", "အားလုံး အဆင်သင့်ပါ")
                : L10n.text("Allow Corvella to type for you", "Corvella ကို သင့်အစား စာရိုက်ခွင့် ပေးပါ")
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    onClosed: check.stop()

    MacAccessibilityCheck {
        id: check
        onCloseRequested: guide.close()
    }

    content: Loader {
        width: parent ? parent.width : 0
        height: item ? item.implicitHeight : 0
        sourceComponent: guide.done ? doneBody : stepsBody
    }

    Component {
        id: doneBody
        Text {
            objectName: "guideDoneText"
            text: L10n.text("Hold the dictation key in any app and speak.",
                            "မည်သည့်အက်ပ်တွင်မဆို အသံဖြင့်စာရိုက်ခလုတ်ကို ဖိထားပြီး ပြောပါ။")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.colors.textSupportingStrong
            font: AppTheme.font(15)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
        }
    }

    Component {
        id: stepsBody
        Column {
            spacing: 14
            Text {
                width: parent.width
                text: L10n.text("Dictation puts your words where your cursor is. Your " + L10n.deviceWord
                                    + " asks you to allow this once, in Settings.",
                                "အသံဖြင့်စာရိုက်ခြင်းက သင့်စကားလုံးတွေကို ကာဆာရှိရာမှာ ထည့်ပေးပါတယ်။ သင့် "
                                    + L10n.deviceWord + " က ဆက်တင်ထဲမှာ တစ်ကြိမ် ခွင့်ပြုခိုင်းပါလိမ့်မယ်။")
                wrapMode: Text.Wrap
                color: AppTheme.colors.textSupportingStrong
                font: AppTheme.font(14)
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
            }
            Repeater {
                model: [
                    L10n.text("Click Open Settings below.", "အောက်က “ဆက်တင် ဖွင့်မယ်” ကို နှိပ်ပါ။"),
                    L10n.text("Turn on " + guide.appName + " in the list — if it is there twice, turn on both. Enter your "
                                  + L10n.deviceWord + " password if asked.",
                              "စာရင်းထဲက " + guide.appName + " ကို ဖွင့်ပါ — နှစ်ခါ ပါနေရင် နှစ်ခုလုံး ဖွင့်ပါ။ မေးလာရင် သင့် "
                                  + L10n.deviceWord + " စကားဝှက်ကို ထည့်ပါ။"),
                    L10n.text("Come back and hold the dictation key again.",
                              "ဒီကို ပြန်လာပြီး အသံဖြင့်စာရိုက်ခလုတ်ကို ထပ်ဖိထားပါ။")
                ]
                delegate: RowLayout {
                    required property int index
                    required property string modelData
                    width: parent ? parent.width : 0
                    spacing: 10
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        width: 22
                        height: 22
                        radius: 11
                        color: AppTheme.colors.primary
                        Text {
                            anchors.centerIn: parent
                            text: String(index + 1)
                            color: MacPermissionLook.stepNumber()
                            font: AppTheme.font(12, Font.Bold)
                        }
                    }
                    Text {
                        objectName: "guideStep" + (index + 1)
                        Layout.fillWidth: true
                        text: modelData
                        wrapMode: Text.Wrap
                        color: AppTheme.colors.textPrimary
                        font: AppTheme.font(14)
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
                    }
                }
            }
            MacSettingsPicture {
                width: parent.width
                appName: guide.appName
            }
            PillButton {
                objectName: "guideRestart"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                labelSize: 14
                kind: PillStyle.Text
                height: 36
                text: L10n.text("Already on but still showing? Restart Corvella",
                                "ဖွင့်ထားပြီးသား ဖြစ်ပေမဲ့ ဒါ ပေါ်နေသေးလား။ Corvella ကို ပြန်စပါ")
                pressAction: () => check.restartApp()
            }
        }
    }

    // Held as properties, not children, so that the frame places them and "All set" can drop them.
    property Item notNowAction: AppDialogAction {
        objectName: "guideNotNow"
        text: L10n.text("Not now", "နောက်မှ")
        onClicked: guide.close()
    }
    property Item openSettingsAction: PillButton {
        objectName: "guideOpenSettings"
        kind: PillStyle.Primary
        labelSize: 15
        implicitHeight: 48
        text: L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane")
        // The guide stays open, to notice the permission when the user comes back.
        pressAction: () => check.openSettings()
    }
    actions: guide.done ? [] : [notNowAction, openSettingsAction]
}
