import QtQuick
import Corvella.L10n
import Corvella.Notifications

// Opened by the transcription hint: a long transcription may take minutes, and a notification says when the
// note is ready.
NoticeSheetScaffold {
    id: sheet
    objectName: "transcriptionNotifySheet"

    PushPermissionModel { id: permission }

    iconSource: Qt.resolvedUrl("icons/bell.svg")
    title: L10n.text("We'll ping you when it's ready", "ပြီးတာနဲ့ အသိပေးပါမယ်")
    body: L10n.text("Transcribing a long recording or an imported file can take a few minutes. Turn on notifications and you can close Corvella — we'll send you a notification the moment your note is ready to read.",
                    "ကြာမြင့်တဲ့ အသံသွင်းချက် ဒါမှမဟုတ် ထည့်သွင်းထားတဲ့ ဖိုင်ကို စာသားပြောင်းရာမှာ မိနစ်အနည်းငယ် ကြာနိုင်ပါတယ်။ အသိပေးချက်တွေ ဖွင့်ထားရင် Corvella ကို ပိတ်ထားလို့ ရပါတယ် — မှတ်စု ဖတ်လို့ရတာနဲ့ ချက်ချင်း အသိပေးပါမယ်။")
    primaryText: permission.hintSheetLabel
    secondaryText: permission.enabled ? "" : L10n.text("Maybe later", "နောက်မှပဲ")
    onPrimaryTapped: permission.enableUnlessOn()
}
