/*
 * Builds the ready-made questions about the whole library and about a selection of notes, as fresh
 * lists with no state kept between calls. Each question is written in English and Burmese side by
 * side, and the catalogue passed in, or the one of the current locale, picks the wording. Since
 * label and prompt go through the same catalogue, the chip and the question it sends are in one
 * language. The selection list has the same labels in the same order as noteChatPrompts, with
 * prompts about the selected notes.
 */
#include "domain/chat/models/suggested_prompt.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

// Words the list from the catalogue it is given and does not ask for the current locale, so a
// caller can have a language other than the one in use. The strings are chosen during the call,
// and the catalogue is not kept in the result.
QList<SuggestedPrompt> libraryPrompts(const AppLocalizations &l10n)
{
    // Each entry fills SuggestedPrompt by position: icon, label, prompt. All three are QString, so
    // a swapped pair would compile and the chip's short label would be sent as the question.
    // Numbers are part of both wordings: "Quiz me" asks for 5 questions in English and ၅ in
    // Burmese, so a new count has to be written twice.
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

// Looks up the current locale's catalogue on each call, so a list made after a language change has
// the new words.
QList<SuggestedPrompt> libraryPrompts()
{
    return libraryPrompts(l10nForCurrentLocale());
}

// Has no variant here that takes a catalogue, unlike libraryPrompts, so its language follows the
// current locale. Two icons differ from noteChatPrompts although the labels agree: "text-lines"
// for "Summarize" and "head-thinking" for "Devil's advocate".
QList<SuggestedPrompt> selectionPrompts()
{
    // Fetched once, so the eight entries are worded from the same catalogue.
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // The prompts say "the selected notes" and carry no note ids or titles; which notes are meant
    // has to reach the assistant by another way.
    return {
        {QStringLiteral("text-lines"), l10n.text(QStringLiteral("Summarize"), QStringLiteral("အနှစ်ချုပ်မယ်")),
         l10n.text(QStringLiteral("Summarize the selected notes concisely."),
                   QStringLiteral("ရွေးထားတဲ့ မှတ်စုတွေကို တိုတိုနဲ့ လိုရင်း အနှစ်ချုပ်ပေးပါ။"))},
        {QStringLiteral("checklist"), l10n.text(QStringLiteral("Action items"), QStringLiteral("လုပ်ဆောင်ရမယ့်အချက်များ")),
         l10n.text(QStringLiteral("Extract action items and next steps from the selected notes as a checklist."),
                   QStringLiteral("ရွေးထားတဲ့ မှတ်စုတွေထဲက လုပ်ဆောင်ရန်တွေနဲ့ နောက်အဆင့်တွေကို စစ်ဆေးစာရင်းအဖြစ် ထုတ်ပေးပါ။"))},
        {QStringLiteral("star-outline"), l10n.text(QStringLiteral("Key takeaways"), QStringLiteral("အဓိက သင်ခန်းစာများ")),
         l10n.text(QStringLiteral("What are the most important takeaways from the selected notes? Rank them."),
                   QStringLiteral("ရွေးထားတဲ့ မှတ်စုတွေထဲက အရေးအကြီးဆုံး အချက်တွေက ဘာတွေလဲ? အဆင့်လိုက် စီပေးပါ။"))},
        {QStringLiteral("bulleted-list"), l10n.text(QStringLiteral("Outline"), QStringLiteral("အကြမ်းဖျင်း ဖွဲ့စည်းပုံ")),
         l10n.text(QStringLiteral("Convert the selected notes into a structured outline with headers and bullet points."),
                   QStringLiteral("ရွေးထားတဲ့ မှတ်စုတွေကို ခေါင်းစဉ်တွေနဲ့ အချက်ပြစာကြောင်းတွေပါတဲ့ ဖွဲ့စည်းပုံအဖြစ် ပြောင်းပေးပါ။"))},
        {QStringLiteral("quiz"), l10n.text(QStringLiteral("Quiz me"), QStringLiteral("ဉာဏ်စမ်းမေးပါ")),
         l10n.text(QStringLiteral("Generate 5 quiz questions based on the selected notes to test my understanding."),
                   QStringLiteral("ကျွန်တော် နားလည်မှုကို စစ်ဖို့ ရွေးထားတဲ့ မှတ်စုတွေအပေါ် အခြေခံပြီး ဉာဏ်စမ်းမေးခွန်း ၅ ခု ထုတ်ပေးပါ။"))},
        {QStringLiteral("light-bulb"), l10n.text(QStringLiteral("Explain simply"), QStringLiteral("ရိုးရိုးရှင်းရှင်း ရှင်းပြပါ")),
         l10n.text(QStringLiteral("Explain the key ideas in the selected notes like I am new to the topic."),
                   QStringLiteral("ရွေးထားတဲ့ မှတ်စုတွေထဲက အဓိက အတွေးအခေါ်တွေကို ဒီအကြောင်းအရာ အသစ်ဖြစ်သူကို ပြောသလို ရှင်းပြပေးပါ။"))},
        {QStringLiteral("head-thinking"), l10n.text(QStringLiteral("Devil's advocate"), QStringLiteral("ဆန့်ကျင်ဘက်မှ စဉ်းစားပါ")),
         l10n.text(QStringLiteral("Play devil's advocate — what are the strongest counterarguments to the ideas in the selected notes?"),
                   QStringLiteral("ဆန့်ကျင်ဘက်က ရပ်ပြီး စဉ်းစားပေးပါ — ရွေးထားတဲ့ မှတ်စုတွေထဲက အတွေးအခေါ်တွေကို အပြင်းထန်ဆုံး ချေပနိုင်မယ့် အချက်တွေက ဘာတွေလဲ?"))},
        {QStringLiteral("trending-up"), l10n.text(QStringLiteral("Next steps"), QStringLiteral("နောက်အဆင့်များ")),
         l10n.text(QStringLiteral("Suggest strategic next steps and follow-up questions based on the selected notes."),
                   QStringLiteral("ရွေးထားတဲ့ မှတ်စုတွေအပေါ် အခြေခံပြီး မဟာဗျူဟာကျတဲ့ နောက်အဆင့်တွေနဲ့ ဆက်မေးသင့်တဲ့ မေးခွန်းတွေကို အကြံပြုပေးပါ။"))},
    };
}

} // namespace corvella
