import QtQuick
import Corvella.L10n
import Corvella.Notifications
import Corvella.Reminders

// Shown once per user by the first-run chain: what recording reminders are, and a way straight to setting one.
NoticeSheetScaffold {
    id: sheet
    objectName: "reminderIntroSheet"

    ReminderIntroModel { id: intro }

    iconSource: Qt.resolvedUrl("icons/alarm.svg")
    title: L10n.text("Recording reminders", "အသံသွင်းဖို့ သတိပေးချက်များ")
    body: L10n.text("Pick a time and the days you want, and Corvella will nudge you to capture a quick voice note — even when the app is closed. Set as many reminders as you like.",
                    "ကြိုက်တဲ့ အချိန်နဲ့ နေ့တွေကို ရွေးထားလိုက်ပါ။ အက်ပ် ပိတ်ထားချိန်မှာတောင် အသံမှတ်စုလေး သွင်းဖို့ Corvella က သတိပေးပါမယ်။ သတိပေးချက်တွေကို ကြိုက်သလောက် ထည့်ထားနိုင်ပါတယ်။")
    note: L10n.text("You can set one anytime in More → Notifications.",
                    "\"နောက်ထပ်\" → \"အသိပေးချက်များ\" ထဲမှာ အချိန်မရွေး သတ်မှတ်နိုင်ပါတယ်။")
    primaryText: L10n.text("Set a reminder", "သတိပေးချက် သတ်မှတ်မယ်")
    secondaryText: L10n.text("Not now", "နောက်မှ")
    onPrimaryTapped: intro.setReminder()
}
