import QtQuick
import Corvella.L10n
import Corvella.Notifications

// The first-run nudge while notifications are off: why they matter, and the way to turn them on.
NoticeSheetScaffold {
    id: sheet
    objectName: "pushPermissionSheet"

    PushPermissionModel { id: permission }

    iconSource: Qt.resolvedUrl("icons/bell.svg")
    title: L10n.text("Turn on notifications", "အသိပေးချက်တွေ ဖွင့်မယ်")
    body: L10n.text("Notifications are off for Corvella, so you won't be told when your transcriptions are ready, or hear about replies and other important updates. Turn them on in Settings to stay in the loop.",
                    "Corvella အတွက် အသိပေးချက်တွေ ပိတ်ထားတဲ့အတွက် စာသားပြောင်းတာ ပြီးတဲ့အခါ အသိပေးနိုင်မှာ မဟုတ်သလို မှတ်ချက်တွေနဲ့ တခြား အရေးကြီး အပ်ဒိတ်တွေလည်း သိရမှာ မဟုတ်ပါဘူး။ အမြဲ သိနေချင်ရင် ဆက်တင်မှာ ဖွင့်ပေးလိုက်ပါ။")
    primaryText: permission.turnOnLabel
    secondaryText: L10n.text("Not now", "နောက်မှ")
    onPrimaryTapped: permission.enable()
}
