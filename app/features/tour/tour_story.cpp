/*
 * Turns a story into its analytics name and its localized texts, and turns loose input (an index,
 * a stored number, the place a link came from) into values the tour can use. Both index paths
 * clamp to the same range, 0 to kTourStoryCount - 1, so whatever comes in ends on a declared
 * story. The functions keep no state and can be called in any order.
 */
#include "features/tour/tour_story.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>

namespace corvella {

// The names are spelled out instead of taken from the enumerators, so renaming an enumerator
// leaves the recorded names as they are. Only a value outside the enumeration reaches the empty
// string at the end.
QString tourStoryName(TourStory story)
{
    switch (story) {
    case TourStory::record: return QStringLiteral("record");
    case TourStory::add: return QStringLiteral("add");
    case TourStory::ask: return QStringLiteral("ask");
    case TourStory::translate: return QStringLiteral("translate");
    case TourStory::map: return QStringLiteral("map");
    }
    return {};
}

TourStory tourStoryAt(int index)
{
    // Index 7 gives map and -1 gives record. The cast relies on the enumerators counting up from 0
    // without gaps, and on kTourStoryCount being kept equal to their number by hand.
    return TourStory(std::clamp(index, 0, kTourStoryCount - 1));
}

TourStoryTexts tourStoryTexts(const AppLocalizations &l10n, TourStory story)
{
    // Each return fills TourStoryTexts by position: chip label, title, text, action label, icon.
    // All five are QStrings, so two swapped entries would still compile and simply show in the
    // wrong place.
    switch (story) {
    case TourStory::record:
        return {l10n.text(QStringLiteral("Record"), QStringLiteral("အသံဖမ်း"), "tour"),
                l10n.text(QStringLiteral("Just talk."), QStringLiteral("ပြောရုံပါပဲ။")),
                l10n.text(QStringLiteral("Tap the mic and speak. Corvella writes the note for you."),
                          QStringLiteral("မိုက်ကို နှိပ်ပြီး ပြောပါ။ Corvella က မှတ်စုကို ရေးပေးပါတယ်။")),
                l10n.text(QStringLiteral("Start recording"), QStringLiteral("အသံဖမ်းမယ်"), "tour"),
                QStringLiteral("mic")};
    case TourStory::add:
        return {l10n.text(QStringLiteral("Add"), QStringLiteral("ထည့်"), "tour"),
                l10n.text(QStringLiteral("Bring anything in"), QStringLiteral("ဘာမဆို ယူလာပါ")),
                l10n.text(QStringLiteral("From Quick Actions on Home: a voice file, a YouTube link or a document "
                                         "becomes one note."),
                          QStringLiteral("ပင်မစာမျက်နှာရဲ့ အမြန်လုပ်ဆောင်ချက်တွေကနေ အသံဖိုင်၊ YouTube လင့်ခ် "
                                         "ဒါမှမဟုတ် စာရွက်စာတမ်းတစ်ခုက မှတ်စုတစ်ခု ဖြစ်လာပါတယ်။")),
                l10n.text(QStringLiteral("Add a file or link"), QStringLiteral("ဖိုင် ဒါမှမဟုတ် လင့်ခ် ထည့်မယ်")),
                QStringLiteral("add")};
    case TourStory::ask:
        // The chip label skips l10n and reads the same in either language, matching the Burmese
        // sentence below, which also keeps "Ask AI".
        return {QStringLiteral("Ask AI"),
                l10n.text(QStringLiteral("Ask your notes anything"), QStringLiteral("မှတ်စုတွေကို ဘာမဆို မေးပါ")),
                l10n.text(QStringLiteral("Ask AI looks across all your notes, so you never scroll to find it."),
                          QStringLiteral("Ask AI က မှတ်စုအားလုံးကို ကြည့်ပေးလို့ ရှာဖို့ လှိမ့်ကြည့်စရာ မလိုတော့ပါ။")),
                l10n.text(QStringLiteral("Ask your notes"), QStringLiteral("မှတ်စုတွေကို မေးမယ်")),
                QStringLiteral("auto-awesome")};
    case TourStory::translate:
        return {l10n.text(QStringLiteral("Translate"), QStringLiteral("ဘာသာပြန်"), "tour"),
                l10n.text(QStringLiteral("Talk to anyone"), QStringLiteral("ဘယ်သူနဲ့မဆို စကားပြောပါ")),
                l10n.text(QStringLiteral("Hold, speak, hear it in their language"),
                          QStringLiteral("ဖိထားပြီး ပြောပါ၊ သူတို့ဘာသာစကားနဲ့ ပြန်ကြားရပါမယ်")),
                l10n.text(QStringLiteral("Open Translate"), QStringLiteral("ဘာသာပြန်ကို ဖွင့်မယ်")),
                QStringLiteral("translate")};
    case TourStory::map:
        return {l10n.text(QStringLiteral("Mind map"), QStringLiteral("အတွေးမြေပုံ"), "tour"),
                l10n.text(QStringLiteral("See a note as a map"), QStringLiteral("မှတ်စုကို မြေပုံအဖြစ် ကြည့်ပါ")),
                l10n.text(QStringLiteral("Open a note's Summary and tap Map."),
                          QStringLiteral("မှတ်စုရဲ့ အနှစ်ချုပ်ကို ဖွင့်ပြီး မြေပုံကို နှိပ်ပါ။")),
                l10n.text(QStringLiteral("Open a map"), QStringLiteral("မြေပုံ ဖွင့်မယ်")),
                QStringLiteral("account-tree")};
    }
    return {};
}

int tourStoryFromStored(std::optional<qint64> stored)
{
    if (!stored)
        return 0;
    // Clamped while still 64 bits wide and narrowed afterwards: a stored 4294967296 becomes 4,
    // whereas narrowing first would wrap it to 0.
    return int(std::clamp<qint64>(*stored, 0, kTourStoryCount - 1));
}

QString tourEntryPoint(const QString &from)
{
    // The match is exact and case-sensitive, so "Home" or an empty string is recorded as "more".
    return from == QLatin1String("home") ? QStringLiteral("home") : QStringLiteral("more");
}

} // namespace corvella
