/*
 * Builds the bilingual sample texts behind the welcome illustration and the sentence a screen
 * reader speaks for them. proofSample starts from an empty ProofSample, sets the two shared labels
 * and then fills the fields its feature uses, so unused fields stay empty. proofAccessibleLabel
 * builds the same sample again and joins parts of it into one string. Nothing is cached: the
 * language is chosen on each call, so text fetched before a language change has to be fetched
 * again.
 */
#include "features/auth/proof_samples.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

// English comes first and Burmese second. Both are UTF-16 literals, converted to QString before
// the active language's text is picked.
QString t(const AppLocalizations &l10n, const char16_t *en, const char16_t *my)
{
    return l10n.text(QString::fromUtf16(en), QString::fromUtf16(my));
}

} // namespace

ProofSample proofSample(WelcomeFeature feature, const AppLocalizations &l10n)
{
    ProofSample s;
    // Set ahead of the switch for every feature, which is why the map sample has a heardLabel but
    // no transcript.
    s.heardLabel = t(l10n, u"You said", u"သင် ပြောခဲ့တာ");
    s.wroteLabel = t(l10n, u"Corvella wrote", u"Corvella ရေးပေးတာ");
    switch (feature) {
    case WelcomeFeature::voice:
        s.transcript = t(l10n,
                         u"um so for the q3 launch we gotta finalize the budget by friday and uh sarah's handling the "
                         u"press release i think and we should probably loop in design before then…",
                         u"အင်း... Q3 ပရောဂျက်အတွက် ဘတ်ဂျက်ကို သောကြာနေ့ နောက်ဆုံးထားပြီး အတည်ပြုရမယ်။ ပြီးတော့ "
                         u"သီရိ က သတင်းထုတ်ပြန်ရေးအပိုင်းကို ကိုင်ထားတယ် ထင်တယ်။ အဲ့မတိုင်ခင် ဒီဇိုင်းအဖွဲ့ကိုလည်း "
                         u"ကြိုပြောထားမှ ရမယ်...");
        s.title = t(l10n, u"Q3 Launch Plan", u"Q3 ပရောဂျက် အစီအစဉ်");
        s.lines = {t(l10n, u"Finalize budget by Friday", u"ဘတ်ဂျက်ကို သောကြာနေ့ အပြီးသတ်ရန်"),
                   t(l10n, u"Sarah — draft press release", u"သီရိ — သတင်းထုတ်ပြန်ချက် ရေးဆွဲရန်"),
                   t(l10n, u"Loop in design team this week", u"ဒီဇိုင်းအဖွဲ့ကို ကြိုတင် အသိပေးရန်")};
        s.question = t(l10n, u"What did we decide about the Q3 budget?", u"Q3 ဘတ်ဂျက်အတွက် ဘာဆုံးဖြတ်ခဲ့ကြလဲ?");
        // The same in both languages, so it skips t(), as do the YouTube name and the PDF file
        // name below.
        s.answerLabel = QStringLiteral("Corvella AI");
        s.answer = t(l10n, u"Finalize it by Friday — and Sarah drafts the press release first.",
                     u"သောကြာနေ့ နောက်ဆုံးထားပြီး အတည်ပြုရပါမယ် — သီရိက သတင်းထုတ်ပြန်ချက်ကို အရင် ရေးဆွဲပါမယ်။");
        break;
    case WelcomeFeature::photo:
        s.inputName = t(l10n, u"Image to text", u"ပုံမှ စာသား");
        s.title = t(l10n, u"Biology — the cell", u"ဇီဝဗေဒ — ဆဲလ်");
        s.lines = {t(l10n, u"The nucleus holds the DNA", u"နျူကလိယထဲမှာ DNA ရှိတယ်"),
                   t(l10n, u"Mitochondria make the cell's energy", u"မိုက်တိုကွန်ဒရီးယားက စွမ်းအင် ထုတ်ပေးတယ်"),
                   t(l10n, u"The membrane controls what goes in and out", u"ဆဲလ်အမြှေးက ဝင်တာထွက်တာကို ထိန်းတယ်")};
        break;
    case WelcomeFeature::youtube:
        s.inputName = QStringLiteral("YouTube");
        s.inputDetail = t(l10n, u"How to start an online shop", u"အွန်လိုင်းဆိုင် ဘယ်လို စဖွင့်မလဲ");
        s.title = t(l10n, u"Online shop — 3 steps", u"အွန်လိုင်းဆိုင် — အဆင့် 3 ဆင့်");
        s.lines = {t(l10n, u"Start with one product", u"ပစ္စည်း တစ်မျိုးတည်းနဲ့ စပါ"),
                   t(l10n, u"Take clear photos in daylight", u"နေ့အလင်းမှာ ဓာတ်ပုံ ကြည်ကြည်ရိုက်ပါ"),
                   t(l10n, u"Reply to messages within an hour", u"မက်ဆေ့ချ်တွေကို တစ်နာရီအတွင်း ပြန်ပါ")};
        break;
    case WelcomeFeature::document:
        s.inputName = t(l10n, u"Document", u"စာရွက်စာတမ်း");
        s.inputDetail = QStringLiteral("shop-rental-contract.pdf");
        s.title = t(l10n, u"Rental contract — key points", u"ဆိုင်ခန်းငှားစာချုပ် — အဓိကအချက်များ");
        s.lines = {t(l10n, u"Rent: 800,000 Ks a month", u"လစဉ်ငှားခ 800,000 ကျပ်"),
                   t(l10n, u"Deposit: two months' rent", u"စပေါ်ငွေ 2 လစာ"),
                   t(l10n, u"Give 60 days' notice before leaving", u"ထွက်မယ်ဆို 60 ရက် ကြိုပြောရမယ်")};
        break;
    case WelcomeFeature::map:
        // The map sample leaves title and lines empty; its content is the centre and the branches.
        s.mapLabel = t(l10n, u"Mind map", u"စိတ်မြေပုံ");
        s.mapCentre = t(l10n, u"The cell", u"ဆဲလ်");
        s.mapBranches = {t(l10n, u"Nucleus · DNA", u"နျူကလိယ · DNA"),
                         t(l10n, u"Mitochondria · energy", u"မိုက်တိုကွန်ဒရီးယား · စွမ်းအင်"),
                         t(l10n, u"Membrane · in & out", u"ဆဲလ်အမြှေး · ဝင်ထွက်")};
        break;
    }
    return s;
}

QString proofAccessibleLabel(WelcomeFeature feature, const AppLocalizations &l10n)
{
    const ProofSample s = proofSample(feature, l10n);
    // For the document sample this gives "Corvella wrote: Rental contract — key points. Rent:
    // 800,000 Ks a month. Deposit: two months' rent. Give 60 days' notice before leaving". There
    // is no closing full stop, so a caller that appends more text adds its own.
    const QString note = s.wroteLabel + QStringLiteral(": ") + s.title + QStringLiteral(". ")
        + s.lines.join(QStringLiteral(". "));
    switch (feature) {
    case WelcomeFeature::voice:
        // A plain space joins question and answer because the question already ends with its own
        // mark.
        return s.heardLabel + QStringLiteral(": ") + s.transcript + QStringLiteral(". ") + note
            + QStringLiteral(". ") + s.question + QLatin1Char(' ') + s.answer;
    case WelcomeFeature::photo:
    case WelcomeFeature::youtube:
    case WelcomeFeature::document:
        // Reads, for example, "YouTube. Corvella wrote: Online shop — 3 steps. Start with one
        // product…"; the input's detail is not spoken.
        return s.inputName + QStringLiteral(". ") + note;
    case WelcomeFeature::map:
        // Gives "You said. Mind map: The cell". The note is left out because its title and lines
        // are empty here.
        return s.heardLabel + QStringLiteral(". ") + s.mapLabel + QStringLiteral(": ") + s.mapCentre;
    }
    // Reached only for a value outside the enumerators handled above.
    return {};
}

} // namespace corvella
