import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Vocabulary

// Shown above the add row while the list is the copy from the last load.
NoticeBox {
    property bool dark: AppTheme.dark

    icon: Qt.resolvedUrl("icons/cloud-off.svg")
    color: VocabularyLook.noticeFill(dark)
    textColor: VocabularyLook.noticeText(dark)
    message: L10n.text("You're offline — this is your list from the last time it loaded. Add, Edit and Remove come back when you reconnect.",
                       "အော့ဖ်လိုင်း ဖြစ်နေပါတယ် — ဒါက နောက်ဆုံး ဖွင့်ခဲ့တုန်းက စာရင်းပါ။ ပြန်ချိတ်ဆက်မိရင် ထည့်ခြင်း၊ ပြင်ခြင်းနဲ့ ဖယ်ရှားခြင်း ပြန်ရပါမယ်။")
}
