/*
 * Builds the rows of the what's-new sheet from what can be tried, and converts a choice to its
 * name and back. A row's optional choice says whether it can be tried, and the name is the text
 * form of that choice. Reading a name goes through whatsNewChoiceName, so the two directions
 * cannot disagree.
 */
#include "features/onboarding/whats_new.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QString whatsNewChoiceName(WhatsNewChoice choice)
{
    // Without a default, compilers can warn when an enumerator is not handled; done leaves the
    // switch and gets its name below.
    switch (choice) {
    case WhatsNewChoice::tryMeeting:
        return QStringLiteral("tryMeeting");
    case WhatsNewChoice::tryLecture:
        return QStringLiteral("tryLecture");
    case WhatsNewChoice::tryApps:
        return QStringLiteral("tryApps");
    case WhatsNewChoice::done:
        break;
    }
    return QStringLiteral("done");
}

std::optional<WhatsNewChoice> whatsNewChoiceFromName(const QString &name)
{
    // A new enumerator must be added to this list too, or its name is not recognised. Matching is
    // exact: "tryApps" is found third, while "TryApps" gives none.
    for (WhatsNewChoice choice : {WhatsNewChoice::tryMeeting, WhatsNewChoice::tryLecture, WhatsNewChoice::tryApps, WhatsNewChoice::done}) {
        if (whatsNewChoiceName(choice) == name)
            return choice;
    }
    return std::nullopt;
}

QList<WhatsNewRow> whatsNewRows(const WhatsNewOffer &offer)
{
    // These two rows are present for every offer; a missing sample id only takes away the row's
    // choice.
    QList<WhatsNewRow> rows{
        {QStringLiteral("whats-new-meetings"), QStringLiteral("text-lines"),
         l10nText(QStringLiteral("Meetings, topic by topic"), QStringLiteral("အစည်းအဝေးများ — ခေါင်းစဉ်အလိုက်")),
         l10nText(QStringLiteral("Decisions and who does what, under each topic."),
                  QStringLiteral("ခေါင်းစဉ်တိုင်းအောက်မှာ ဆုံးဖြတ်ချက်တွေနဲ့ ဘယ်သူ ဘာလုပ်မလဲ။")),
         offer.sampleMeetingNoteId ? std::optional(WhatsNewChoice::tryMeeting) : std::nullopt},
        {QStringLiteral("whats-new-study"), QStringLiteral("cards"),
         l10nText(QStringLiteral("Flashcards and quizzes"), QStringLiteral("ဖလက်ရှ်ကတ်များနှင့် ပဟေဠိများ")),
         l10nText(QStringLiteral("Turn a lecture into cards and a quick quiz."),
                  QStringLiteral("စာသင်ခန်းတစ်ခုကို ကတ်တွေနဲ့ အမြန်ပဟေဠိအဖြစ် ပြောင်းပါ။")),
         offer.sampleLectureNoteId ? std::optional(WhatsNewChoice::tryLecture) : std::nullopt},
    };
    // Here the flag decides about the whole row, which has a choice whenever it is present.
    if (offer.connectedApps) {
        rows.append({QStringLiteral("whats-new-apps"), QStringLiteral("plug"),
                     l10nText(QStringLiteral("Use your notes in ChatGPT"), QStringLiteral("သင့်မှတ်စုတွေကို ChatGPT မှာ သုံးပါ")),
                     l10nText(QStringLiteral("Ask ChatGPT or Claude about your notes. Read-only."),
                              QStringLiteral("ChatGPT သို့မဟုတ် Claude ကို သင့်မှတ်စုတွေအကြောင်း မေးပါ။ ဖတ်ရုံသာ။")),
                     WhatsNewChoice::tryApps});
    }
    // Must follow the append, which decides the last row: without connected apps the study row
    // loses its divider, with them the apps row does. The list is never empty, so last() is valid.
    rows.last().divider = false;
    return rows;
}

} // namespace corvella
