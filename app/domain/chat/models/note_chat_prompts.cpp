/*
 * Builds the ready-made questions about one note and picks up to three questions for a new chat.
 * noteChatPrompts words the fixed list from the catalogue, and noteQuestionPrompts puts the note's
 * own questions before that list, drops repeats and stops at three. The two are tied by position:
 * the summary has to stay at index 0, where noteQuestionPrompts looks for it.
 */
#include "domain/chat/models/note_chat_prompts.h"

#include "core/l10n/app_localizations.h"

#include <QSet>

namespace corvella {

QList<SuggestedPrompt> noteChatPrompts(const AppLocalizations &l10n)
{
    // The labels match those of selectionPrompts one for one, while the prompts speak of this
    // note; a label changed here alone leaves the two lists worded apart.
    return {
        {QStringLiteral("summarize"), l10n.text(QStringLiteral("Summarize"), QStringLiteral("အနှစ်ချုပ်မယ်")),
         l10n.text(QStringLiteral("Summarize this note concisely."),
                   QStringLiteral("ဒီမှတ်စုကို တိုတိုလိုရှင်း အနှစ်ချုပ်ပေးပါ။"))},
        {QStringLiteral("checklist"), l10n.text(QStringLiteral("Action items"), QStringLiteral("လုပ်ဆောင်ရမယ့်အချက်များ")),
         l10n.text(QStringLiteral("Extract action items and next steps from this note as a checklist."),
                   QStringLiteral("ဒီမှတ်စုထဲက လုပ်ဆောင်ရန်နဲ့ နောက်အဆင့်တွေကို စစ်ဆေးစာရင်းအဖြစ် ထုတ်ပေးပါ။"))},
        {QStringLiteral("star-outline"), l10n.text(QStringLiteral("Key takeaways"), QStringLiteral("အဓိက သင်ခန်းစာများ")),
         l10n.text(QStringLiteral("What are the most important takeaways from this note? Rank them."),
                   QStringLiteral("ဒီမှတ်စုက အရေးအကြီးဆုံး သင်ခန်းစာတွေက ဘာတွေလဲ? အဆင့်လိုက် စီပေးပါ။"))},
        {QStringLiteral("bulleted-list"), l10n.text(QStringLiteral("Outline"), QStringLiteral("အကြမ်းဖျင်း ဖွဲ့စည်းပုံ")),
         l10n.text(QStringLiteral("Convert this note into a structured outline with headers and bullet points."),
                   QStringLiteral("ဒီမှတ်စုကို ခေါင်းစဉ်တွေ၊ အချက်တွေနဲ့ စနစ်တကျ အကြမ်းဖျင်းပုံစံ ပြောင်းပေးပါ။"))},
        {QStringLiteral("quiz"), l10n.text(QStringLiteral("Quiz me"), QStringLiteral("ဉာဏ်စမ်းမေးပါ")),
         l10n.text(QStringLiteral("Generate 5 quiz questions based on this note to test my understanding."),
                   QStringLiteral("ကျွန်တော် နားလည်မလည် စစ်ဖို့ ဒီမှတ်စုကို အခြေခံပြီး ဉာဏ်စမ်းမေးခွန်း ၅ ခု ထုတ်ပေးပါ။"))},
        {QStringLiteral("light-bulb"), l10n.text(QStringLiteral("Explain simply"), QStringLiteral("ရိုးရိုးရှင်းရှင်း ရှင်းပြပါ")),
         l10n.text(QStringLiteral("Explain the key ideas in this note like I am new to the topic."),
                   QStringLiteral("ဒီအကြောင်းအရာကို အသစ်စလေ့လာသူလို ဒီမှတ်စုထဲက အဓိက အတွေးတွေကို ရှင်းပြပေးပါ။"))},
        {QStringLiteral("psychology"), l10n.text(QStringLiteral("Devil's advocate"), QStringLiteral("ဆန့်ကျင်ဘက်မှ စဉ်းစားပါ")),
         l10n.text(QStringLiteral("Play devil's advocate — what are the strongest counterarguments to the ideas in this note?"),
                   QStringLiteral("ဆန့်ကျင်ဘက်က ကြည့်ပေးပါ — ဒီမှတ်စုထဲက အတွေးတွေကို အပြင်းထန်ဆုံး ချေပနိုင်တဲ့ အချက်တွေက ဘာတွေလဲ?"))},
        {QStringLiteral("trending-up"), l10n.text(QStringLiteral("Next steps"), QStringLiteral("နောက်အဆင့်များ")),
         l10n.text(QStringLiteral("Suggest strategic next steps and follow-up questions based on this note."),
                   QStringLiteral("ဒီမှတ်စုကို အခြေခံပြီး မဟာဗျူဟာကျတဲ့ နောက်အဆင့်တွေနဲ့ ဆက်မေးသင့်တဲ့ မေးခွန်းတွေကို အကြံပြုပေးပါ။"))},
    };
}

QList<SuggestedPrompt> noteChatPrompts()
{
    return noteChatPrompts(l10nForCurrentLocale());
}

QList<SuggestedPrompt> noteQuestionPrompts(const QList<SuggestedPrompt> &own, bool hasOverview,
                                           const QList<SuggestedPrompt> &eight)
{
    // The note's own questions go first, so they fill the three places before the fixed ones: one
    // own question on a note with an overview gives that question, "Action items" and "Key
    // takeaways", if none repeats another.
    QList<SuggestedPrompt> candidates = own;
    for (qsizetype at = 0; at < eight.size(); ++at) {
        // The note already has its summary: asking for one again is no suggestion.
        if (at == 0 && hasOverview)
            continue;
        candidates.append(eight.at(at));
    }
    QList<SuggestedPrompt> chosen;
    QSet<QString> seen;
    for (const SuggestedPrompt &prompt : std::as_const(candidates)) {
        // Trimming serves the comparison alone; the chosen prompt keeps its text as given.
        const QString text = prompt.prompt.trimmed();
        if (seen.contains(text))
            continue;
        // The first of two equal texts wins, so the note's own label and icon are kept over those
        // of the fixed list.
        seen.insert(text);
        chosen.append(prompt);
        // With fewer than three distinct candidates the list comes back shorter, and empty if
        // there were none.
        if (chosen.size() == 3)
            break;
    }
    return chosen;
}

} // namespace corvella
