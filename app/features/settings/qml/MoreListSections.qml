import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Settings

// The five sections of the settings list.
Column {
    id: sections

    required property var listState
    // The list: opens pages, sheets and outside pages.
    required property var host
    readonly property string selected: listState.selectedRow

    spacing: 24

    MoreSection {
        width: parent.width
        caption: sections.listState.deviceSectionTitle
        MoreRow {
            objectName: "rowMacGeneral"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/monitor.svg")
            title: L10n.text("General", "အထွေထွေ")
            subtitle: L10n.text("Open at login, menu bar, closing the window", "ဖွင့်ချိန်၊ မီနူးဘား၊ ဝင်းဒိုးပိတ်ချိန်")
            selected: sections.selected === "macGeneral"
            tapAction: () => sections.host.openPage("/settings/mac-general")
        }
        MoreDivider {}
        MoreRow {
            objectName: "rowMacRecording"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/microphone.svg")
            title: L10n.text("Recording", "အသံသွင်းခြင်း", "settings list")
            subtitle: L10n.text("Meeting prompts, microphone and meeting audio", "အစည်းအဝေး သတိပေးချက်၊ မိုက်နဲ့ အစည်းအဝေးအသံ")
            selected: sections.selected === "macRecording"
            tapAction: () => sections.host.openPage("/settings/mac-recording")
        }
        MoreDivider { visible: sections.listState.dictationShown }
        MoreRow {
            objectName: "rowMacDictation"
            visible: sections.listState.dictationShown
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/sound-wave.svg")
            title: L10n.text("Dictation", "အသံနဲ့ စာရိုက်", "settings list")
            subtitle: L10n.text("Speak, and your words appear in any app", "ပြောလိုက်ရုံနဲ့ ဘယ် app မှာမဆို စာပေါ်လာပါမယ်")
            selected: sections.selected === "macDictation"
            tapAction: () => sections.host.openPage("/settings/mac-dictation")
        }
    }

    MoreSection {
        width: parent.width
        caption: L10n.text("Resources", "အရင်းအမြစ်များ")
        MoreRow {
            objectName: "rowTour"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/rocket.svg")
            title: L10n.text("Take the tour", "မိတ်ဆက်", "settings list")
            subtitle: L10n.text("6 things to try · 30 seconds", "စမ်းကြည့်စရာ 6 ခု · 30 စက္ကန့်")
            badge: sections.listState.tourOpened ? "" : L10n.text("New", "အသစ်")
            tapAction: () => sections.host.openTour()
        }
        MoreDivider { visible: sections.listState.learnShown }
        MoreRow {
            objectName: "rowLearn"
            visible: sections.listState.learnShown
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/graduation-cap.svg")
            title: L10n.text("Learn", "လေ့လာမယ်", "settings list")
            subtitle: L10n.text("Guides & tutorials", "လမ်းညွှန်နဲ့ သင်ခန်းစာများ")
            tapAction: () => sections.host.push("/learn")
        }
        MoreDivider { visible: sections.listState.communityShown }
        MoreRow {
            objectName: "rowCommunity"
            visible: sections.listState.communityShown
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/users.svg")
            title: L10n.text("Community", "အသိုင်းအဝိုင်း")
            subtitle: L10n.text("News, discussions & more", "သတင်းများ၊ ဆွေးနွေးမှုများနဲ့ အခြားအရာများ")
            tapAction: () => sections.host.push("/community/hub")
        }
    }

    MoreSection {
        width: parent.width
        caption: L10n.text("Plan", "အစီအစဉ်")
        MoreRow {
            objectName: "rowRewards"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/gift.svg")
            title: L10n.text("Rewards", "ဆုလာဘ်များ")
            subtitle: sections.listState.rewardsSubtitle
            selected: sections.selected === "rewards"
            tapAction: () => sections.host.openPage("/settings/rewards")
        }
    }

    MorePreferencesSection {
        width: parent.width
        listState: sections.listState
        host: sections.host
    }

    MoreSection {
        width: parent.width
        caption: L10n.text("Support", "အထောက်အပံ့")
        MoreRow {
            objectName: "rowWhatsNew"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/download.svg")
            title: L10n.text("Updates & what’s new", "အပ်ဒိတ်နဲ့ အသစ်များ")
            subtitle: sections.listState.updateSubtitle
            badge: sections.listState.updateBadge ? L10n.text("New", "အသစ်") : ""
            selected: sections.selected === "whatsNew"
            tapAction: () => sections.host.openPage("/settings/whats-new")
        }
        MoreDivider {}
        MoreRow {
            objectName: "rowFeedback"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/chat-teardrop.svg")
            title: L10n.text("Send Feedback", "အကြံပြုချက် ပို့မယ်")
            subtitle: L10n.text("Help us improve Corvella", "Corvella ကို ပိုကောင်းအောင် ကူညီပေးပါ")
            tapAction: () => sections.host.showFeedback()
        }
        MoreDivider {}
        MoreRow {
            objectName: "rowHelp"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/question.svg")
            title: L10n.text("Help", "အကူအညီ")
            subtitle: L10n.text("FAQ and support", "မေးလေ့ရှိတဲ့ မေးခွန်းများနဲ့ အကူအညီ")
            trailingIcon: Qt.resolvedUrl("icons/open-in-new.svg")
            tapAction: () => sections.host.openWeb("help")
        }
        MoreDivider {}
        MoreRow {
            objectName: "rowContact"
            width: parent.width
            iconSource: Qt.resolvedUrl("icons/headset.svg")
            title: L10n.text("Contact us", "ဆက်သွယ်မယ်")
            subtitle: L10n.text("Reach us on Telegram, Messenger, Facebook or email",
                                "Telegram၊ Messenger၊ Facebook သို့မဟုတ် အီးမေးလ်နဲ့ ဆက်သွယ်ပါ")
            tapAction: () => sections.host.showContact()
        }
    }
}
