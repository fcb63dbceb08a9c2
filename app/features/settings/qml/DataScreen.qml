import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.Settings

// "/settings/data": how the user's data is held, how long recordings stay, the app lock and passkeys pages,
// the privacy pages of the web site and the account deletion.
Rectangle {
    id: root

    readonly property alias pageState: pageState
    readonly property bool wide: width >= 600

    objectName: "DataScreen"
    color: AppTheme.colors.pageBackground

    function push(location) {
        if (AppRouter.router)
            AppRouter.router.push(location)
    }
    function leave() {
        const router = AppRouter.router
        if (router && !router.pop())
            router.go("/settings/account")
    }
    function openWeb(page) {
        if (!pageState.openWebPage(page))
            AppToast.error(root, L10n.text("Couldn't open the page. Try again.", "စာမျက်နှာကို ဖွင့်လို့ မရပါ။ ထပ်ကြိုးစားပါ။"))
    }

    DataScreenState { id: pageState }
    KeepRecordingsPicker {
        id: picker
        onNotice: (text) => AppToast.success(root, text)
    }
    DeleteAccountFlow {
        id: deletion
        page: root
        onNotice: (text) => AppToast.error(root, text)
    }

    SettingsAppBar {
        id: header
        objectName: "dataAppBar"
        width: parent.width
        title: L10n.text("Data & Privacy", "ဒေတာနဲ့ ကိုယ်ရေးကိုယ်တာ လုံခြုံမှု")
        onBack: root.leave()
    }

    Flickable {
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: root.wide ? Math.min(720, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 8
            spacing: 16

            DataFactCard {
                width: parent.width
                iconSource: Qt.resolvedUrl("icons/shield.svg")
                title: L10n.text("Your data is yours", "သင့်ဒေတာက သင့်ဟာပါ")
                body: L10n.text("Your recordings and notes stay private to your account. We never sell your data.",
                                "သင့်အသံသွင်းချက်တွေနဲ့ မှတ်စုတွေက သင့်အကောင့်ထဲမှာပဲ သီးသန့်ရှိပါတယ်။ သင့်ဒေတာကို ဘယ်တော့မှ မရောင်းပါဘူး။")
            }
            SettingsCard {
                width: parent.width
                radius: 20
                DataActionRow {
                    objectName: "dataKeepRecordings"
                    width: parent.width
                    iconSource: Qt.resolvedUrl("icons/microphone.svg")
                    title: L10n.text("Keep recordings", "အသံသွင်းချက် သိမ်းထားချိန်")
                    subtitle: L10n.text("How long audio stays after it's transcribed.", "စာသားပြောင်းပြီးနောက် အသံဖိုင်ကို ဘယ်လောက်ကြာ သိမ်းထားမလဲ။")
                    value: pageState.retentionValue
                    loading: pageState.retentionLoading
                    tapAction: () => picker.show(root)
                }
                MoreDivider {}
                DataActionRow {
                    objectName: "dataAppLock"
                    width: parent.width
                    iconSource: Qt.resolvedUrl("icons/lock.svg")
                    title: L10n.text("App lock", "အက်ပ် သော့ခတ်ခြင်း")
                    subtitle: L10n.text("Ask for your fingerprint, face or %1 passcode before Corvella opens.",
                                        "Corvella ဖွင့်တိုင်း လက်ဗွေ၊ မျက်နှာ သို့မဟုတ် %1 passcode တောင်းပါမယ်။").arg(L10n.deviceWord)
                    value: pageState.appLockValue
                    tapAction: () => root.push("/settings/app-lock")
                }
                MoreDivider {}
                DataActionRow {
                    objectName: "dataPasskeys"
                    width: parent.width
                    iconSource: Qt.resolvedUrl("icons/key.svg")
                    title: L10n.text("Passkeys", "လျှို့ဝှက်ကီး (Passkey)")
                    subtitle: L10n.text("Sign in with your fingerprint, face or screen lock — in the app and on the web.",
                                        "လက်ဗွေ၊ မျက်နှာ သို့မဟုတ် ဖုန်း screen lock နဲ့ ဝင်နိုင်ပါတယ် — အက်ပ်မှာရော web မှာပါ။")
                    tapAction: () => root.push("/settings/passkeys")
                }
            }
            DataFactCard {
                width: parent.width
                iconSource: Qt.resolvedUrl("icons/globe.svg")
                title: L10n.text("Where your data lives", "သင့်ဒေတာ ဘယ်မှာ ရှိလဲ")
                body: L10n.text("Stored in Singapore, encrypted in transit and at rest. Only authorised staff can open a note, and each time is logged.",
                                "Singapore မှာ သိမ်းထားပြီး ပို့ဆောင်စဉ်ရော သိမ်းဆည်းစဉ်ပါ စာဝှက်ထားပါတယ်။ ခွင့်ပြုချက်ရထားတဲ့ ဝန်ထမ်းတွေပဲ မှတ်စုကို ဖွင့်ကြည့်နိုင်ပြီး ဖွင့်တိုင်း မှတ်တမ်းတင်ထားပါတယ်။")
            }
            DataFactCard {
                width: parent.width
                iconSource: Qt.resolvedUrl("icons/sparkle.svg")
                title: L10n.text("AI and your notes", "AI နဲ့ သင့်မှတ်စုများ")
                body: L10n.text("Our AI turns your audio into text and writes your notes. Your content is never used to train AI models.",
                                "ကျွန်ုပ်တို့ရဲ့ AI က သင့်အသံကို စာသားပြောင်းပြီး မှတ်စု ရေးပေးပါတယ်။ သင့်အကြောင်းအရာတွေကို AI မော်ဒယ် လေ့ကျင့်ဖို့ ဘယ်တော့မှ မသုံးပါဘူး။")
            }
            SettingsCard {
                width: parent.width
                radius: 20
                DataActionRow {
                    objectName: "dataPrivacyPolicy"
                    width: parent.width
                    leavesApp: true
                    iconSource: Qt.resolvedUrl("icons/shield-check.svg")
                    title: L10n.text("Privacy policy", "ကိုယ်ရေးကိုယ်တာ လုံခြုံမှုမူဝါဒ")
                    subtitle: pageState.domainLine
                    tapAction: () => root.openWeb("privacy")
                }
                MoreDivider {}
                DataActionRow {
                    objectName: "dataSecurity"
                    width: parent.width
                    leavesApp: true
                    iconSource: Qt.resolvedUrl("icons/info.svg")
                    title: L10n.text("How we protect your data", "သင့်ဒေတာကို ဘယ်လို ကာကွယ်လဲ")
                    tapAction: () => root.openWeb("security")
                }
            }
            Text {
                x: 4
                text: L10n.text("Danger zone", "အန္တရာယ်ဇုန်")
                font: AppTheme.labelLarge.font
                color: AppTheme.colors.errorText
                Accessible.role: Accessible.Heading
            }
            SettingsCard {
                width: parent.width
                radius: 20
                border.color: Qt.alpha(AppTheme.colors.errorText, 0.25)
                DataActionRow {
                    objectName: "dataDeleteAccount"
                    width: parent.width
                    iconSource: Qt.resolvedUrl("icons/delete-outline.svg")
                    iconColor: AppTheme.colors.errorText
                    titleColor: AppTheme.colors.errorText
                    title: L10n.text("Delete account", "အကောင့် ဖျက်မယ်")
                    subtitle: L10n.text("Permanently delete your account and everything in it. You get 7 days to change your mind.",
                                        "သင့်အကောင့်နဲ့ အထဲက အရာအားလုံးကို အပြီးတိုင် ဖျက်မယ်။ စိတ်ပြောင်းဖို့ 7 ရက် အချိန်ရပါတယ်။")
                    tapAction: () => deletion.start()
                }
            }
        }
    }
}
