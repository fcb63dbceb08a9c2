import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Vocabulary

// Under the rows: how many of the 100 places are taken, and a word on what is worth keeping.
NoticeBox {
    id: footer

    property int count: 0
    property bool dark: AppTheme.dark
    readonly property bool full: VocabularyRowRules.isFull(footer.count)

    icon: footer.full ? Qt.resolvedUrl("icons/warning.svg") : Qt.resolvedUrl("icons/info.svg")
    color: footer.full ? VocabularyLook.noticeFill(footer.dark)
                       : VocabularyLook.mutedNoteFill(AppTheme.colors.textSecondary, footer.dark)
    textColor: footer.full ? VocabularyLook.noticeText(footer.dark) : AppTheme.colors.textSecondary
    message: footer.full
        ? footer.count + L10n.text(" of ", " ထဲက ", "vocabulary count") + VocabularyRowRules.cap
          + L10n.text(" words saved — the list is full. New names won't be remembered until you remove one.",
                      " လုံး သိမ်းထားပြီးပါပြီ — စာရင်း ပြည့်နေပါပြီ။ တစ်လုံး ဖယ်ရှားမှသာ နာမည်အသစ်တွေကို မှတ်ထားပါမယ်။")
        : footer.count + L10n.text(" of ", " ထဲက ", "vocabulary count") + VocabularyRowRules.cap
          + L10n.text(" words saved. Best kept to names, places, brands and trade terms — everyday words make results worse, not better.",
                      " လုံး သိမ်းထားပါတယ်။ နာမည်၊ နေရာ၊ အမှတ်တံဆိပ်နဲ့ လုပ်ငန်းသုံး စကားလုံးတွေကိုပဲ ထားတာ အကောင်းဆုံးပါ — နေ့စဉ်သုံး စကားလုံးတွေက ရလဒ်ကို ပိုဆိုးစေပါတယ်။")
}
