import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Settings

// "Preferences": the styles, vocabulary and notification pages, the three choices that apply at once, and the
// recording tips.
MoreSection {
    id: section

    required property var listState
    required property var host
    readonly property string selected: listState.selectedRow

    caption: L10n.text("Preferences", "စိတ်ကြိုက် ဆက်တင်များ")

    MoreRow {
        objectName: "rowStyles"
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/magic-wand.svg")
        title: L10n.text("My Styles", "ကိုယ်ပိုင် Style များ", "settings list")
        subtitle: L10n.text("Manage your note styles", "မှတ်စု Style တွေကို စီမံမယ်")
        selected: section.selected === "styles"
        tapAction: () => section.host.openPage("/styles")
    }
    MoreDivider {}
    MoreRow {
        objectName: "rowVocabulary"
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/book.svg")
        title: L10n.text("Vocabulary", "ဝေါဟာရ")
        subtitle: L10n.text("Names and terms Corvella should get right.", "Corvella မှန်အောင် ရေးရမယ့် နာမည်တွေနဲ့ အခေါ်အဝေါ်တွေ။", "settings list")
        selected: section.selected === "vocabulary"
        tapAction: () => section.host.openPage("/vocabulary")
    }
    MoreDivider {}
    MoreRow {
        objectName: "rowNotifications"
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/bell.svg")
        title: L10n.text("Notifications", "အသိပေးချက်များ")
        subtitle: L10n.text("Push, email and recording reminders", "Push၊ အီးမေးလ်နဲ့ အသံသွင်းဖို့ သတိပေးချက်များ")
        selected: section.selected === "notifications"
        tapAction: () => section.host.openPage("/settings/notifications")
    }
    MoreDivider {}
    MoreChoiceRow {
        objectName: "choiceTheme"
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/half-brightness.svg")
        title: L10n.text("Appearance", "အသွင်အပြင်")
        segments: [
            { value: "light", label: L10n.text("Light", "အလင်း", "settings list"), icon: Qt.resolvedUrl("icons/sun.svg") },
            { value: "system", label: L10n.text("System", "စက်အတိုင်း"), icon: Qt.resolvedUrl("icons/half-brightness.svg") },
            { value: "dark", label: L10n.text("Dark", "အမှောင်"), icon: Qt.resolvedUrl("icons/moon.svg") }
        ]
        selectedValue: section.listState.themeMode
        changeAction: (value) => section.listState.chooseTheme(value)
    }
    MoreDivider {}
    MoreChoiceRow {
        objectName: "choiceTextScale"
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/text.svg")
        title: L10n.text("Font Size", "စာလုံးအရွယ်အစား")
        segments: {
            const labels = section.listState.textScaleLabels
            const values = ["small", "medium", "large", "xl", "xxl"]
            return values.map((value, index) => ({ value: value, label: labels[index] }))
        }
        selectedValue: section.listState.textScale
        changeAction: (value) => section.listState.chooseTextScale(value)
    }
    MoreDivider {}
    MoreChoiceRow {
        objectName: "choiceLanguage"
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/globe.svg")
        title: L10n.text("App Language", "အက်ပ် ဘာသာစကား", "settings list")
        segments: [ { value: "en", label: "English" }, { value: "my", label: "မြန်မာ" } ]
        selectedValue: section.listState.languageCode
        changeAction: (value) => section.listState.chooseLanguage(value)
    }
    MoreDivider {}
    MoreRow {
        objectName: "rowRecordingTips"
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/light-bulb.svg")
        title: L10n.text("Recording tips", "အသံသွင်း အကြံပြုချက်များ", "settings list")
        subtitle: L10n.text("How to get a clear recording", "ကြည်လင်တဲ့ အသံသွင်းနည်း")
        tapAction: () => section.listState.showRecordingTips(section.host)
    }
}
