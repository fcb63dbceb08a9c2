#include "domain/chat/models/suggested_prompt.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QList<SuggestedPrompt> libraryPrompts(const AppLocalizations &l10n)
{
    return {
        {QStringLiteral("check-done"), l10n.text(QStringLiteral("What's on my plate?"), QStringLiteral("ဘာတွေ လုပ်စရာရှိလဲ?")),
         l10n.text(QStringLiteral("What outstanding action items are spread across my notes? Highlight what needs attention now."),
                   QStringLiteral("ကျွန်တော့်မှတ်စုတွေထဲမှာ မပြီးသေးတဲ့ လုပ်ဆောင်ရန်တွေ ဘာတွေရှိလဲ? အခု ဂရုစိုက်ရမယ့်အရာတွေကို ထင်ရှားအောင် ပြပေးပါ။"))},
        {QStringLiteral("history"),
         l10n.text(QStringLiteral("Recent themes"), QStringLiteral("မကြာသေးမီက အကြောင်းအရာများ"), "library prompts"),
         l10n.text(QStringLiteral("Summarize the main themes I've been thinking about in my recent notes."),
                   QStringLiteral("မကြာသေးခင်က မှတ်စုတွေထဲမှာ ကျွန်တော် စဉ်းစားနေခဲ့တဲ့ အဓိက အကြောင်းအရာတွေကို အကျဉ်းချုပ်ပေးပါ။"))},
        {QStringLiteral("hub"),
         l10n.text(QStringLiteral("Find connections"), QStringLiteral("ဆက်စပ်မှုများ ရှာပါ"), "library prompts"),
         l10n.text(QStringLiteral("Find related ideas across my notes that I could link together."),
                   QStringLiteral("မှတ်စုတွေထဲက ချိတ်ဆက်လို့ရမယ့် ဆက်စပ်အတွေးအခေါ်တွေကို ရှာပေးပါ။"))},
        {QStringLiteral("bolt"), l10n.text(QStringLiteral("Brainstorm"), QStringLiteral("အကြံဉာဏ် ထုတ်ရန်")),
         l10n.text(QStringLiteral("Brainstorm with me — based on my notes, what's worth exploring next?"),
                   QStringLiteral("ကျွန်တော်နဲ့ အကြံဉာဏ်ထုတ်ပါ — မှတ်စုတွေအရ နောက်ထပ် ဘာကို လေ့လာသင့်လဲ?"))},
        {QStringLiteral("search-off"), l10n.text(QStringLiteral("Find gaps"), QStringLiteral("ကွက်လပ်များ ရှာပါ")),
         l10n.text(QStringLiteral("Looking at my notes, what topics seem underdeveloped or worth expanding?"),
                   QStringLiteral("မှတ်စုတွေကို ကြည့်ပြီး ဘယ်အကြောင်းအရာတွေက မပြည့်စုံသေးဘဲ ချဲ့ထွင်သင့်သလဲ?"))},
        {QStringLiteral("quiz"), l10n.text(QStringLiteral("Quiz me"), QStringLiteral("ဉာဏ်စမ်းမေးပါ")),
         l10n.text(QStringLiteral("Quiz me with 5 questions based on something interesting from my notes."),
                   QStringLiteral("မှတ်စုတွေထဲက စိတ်ဝင်စားစရာ တစ်ခုခုကို အခြေခံပြီး မေးခွန်း ၅ ခု မေးပါ။"))},
        {QStringLiteral("inbox"), l10n.text(QStringLiteral("Forgotten ideas"), QStringLiteral("မေ့နေတဲ့ အတွေးများ")),
         l10n.text(QStringLiteral("Surface 3 older ideas from my notes that I might have forgotten about."),
                   QStringLiteral("မှတ်စုတွေထဲက ကျွန်တော် မေ့သွားလောက်တဲ့ အရင်က အတွေး ၃ ခုကို ပြန်ပြပေးပါ။"))},
        {QStringLiteral("rocket"), l10n.text(QStringLiteral("Suggest a project"), QStringLiteral("ပရောဂျက်တစ်ခု အကြံပြုပါ")),
         l10n.text(QStringLiteral("Based on patterns in my notes, suggest a project I could start."),
                   QStringLiteral("မှတ်စုတွေထဲက ပုံစံတွေကို အခြေခံပြီး ကျွန်တော် စတင်နိုင်မယ့် ပရောဂျက်တစ်ခုကို အကြံပြုပေးပါ။"))},
    };
}

QList<SuggestedPrompt> libraryPrompts()
{
    return libraryPrompts(l10nForCurrentLocale());
}

} // namespace corvella
