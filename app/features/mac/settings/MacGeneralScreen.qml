import QtQuick
import Corvella.L10n
import Corvella.MacSettings

// The General pane at "/settings/mac-general": opening at login, starting in the menu bar, and what closing
// the window does. Until the host's first answer the switches are off and disabled and the choices ignored.
MacSettingsPane {
    id: screen
    objectName: "MacGeneralScreen"

    readonly property alias model: general
    readonly property bool loaded: general.loaded

    title: L10n.text("General", "အထွေထွေ")
    backAction: () => general.back()

    MacGeneralScreenModel { id: general }

    MacSettingsCard {
        width: parent.width
        MacSettingsSwitch {
            objectName: "openAtLoginSwitch"
            title: L10n.text("Open at login", "ဝင်ရောက်ချိန်တွင် ဖွင့်ရန်", "host labels")
            subtitle: L10n.text("Corvella waits in the menu bar, ready when a meeting starts.",
                                "Corvella သည် menu bar တွင် စောင့်နေပြီး အစည်းအဝေး စသည့်အခါ အသင့်ဖြစ်နေပါမည်။")
            value: general.openAtLogin
            toggleAction: screen.loaded ? (on => general.setOpenAtLogin(on)) : null
        }
        MacSettingsSwitch {
            objectName: "startHiddenSwitch"
            title: L10n.text("Start in the menu bar", "menu bar တွင် စတင်ရန်")
            subtitle: L10n.text("Open without the window. Click the menu bar icon to show it.",
                                "window မပါဘဲ ဖွင့်ပါမည်။ ပြရန် menu bar ရှိ icon ကို နှိပ်ပါ။")
            value: general.startHidden
            toggleAction: screen.loaded ? (on => general.setStartHidden(on)) : null
        }
    }

    MacSettingsSection { title: L10n.text("When you close the window", "window ကို ပိတ်သည့်အခါ") }
    MacSettingsCard {
        objectName: "closingCard"
        width: parent.width
        MacSettingsRadioRow {
            objectName: "keepRunningChoice"
            title: L10n.text("Keep running in the menu bar", "menu bar တွင် ဆက်ဖွင့်ထားရန်")
            subtitle: L10n.text("Ready when a meeting starts. Quit from the menu bar or with Ctrl+Q.",
                                "အစည်းအဝေး စသည့်အခါ အသင့်ဖြစ်နေပါမည်။ menu bar မှ သို့မဟုတ် Ctrl+Q ဖြင့် ထွက်ပါ။")
            checked: !general.closeQuits
            chooseAction: screen.loaded ? (() => general.chooseCloseQuits(false)) : null
        }
        MacSettingsRadioRow {
            objectName: "quitChoice"
            title: L10n.text("Quit Corvella", "Corvella မှထွက်ရန်", "host labels")
            checked: general.closeQuits
            chooseAction: screen.loaded ? (() => general.chooseCloseQuits(true)) : null
        }
    }
}
