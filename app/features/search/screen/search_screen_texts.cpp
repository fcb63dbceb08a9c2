/*
 * Builds the search screen's sentences in English and Burmese, leaving l10n.text to pick the
 * language. Sentences with a variable part are joined from pieces separately for each language,
 * because the device word, number or query stands at a different place in each. The functions keep
 * no state and depend only on their arguments.
 */
#include "features/search/screen/search_screen_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

// Two choices give the text: the fallback picks the case, and the place picks between a line about
// the notes being shown and one about what was checked without success. The networkBlocked flag
// has an effect in the unreachable case alone, so a caller may pass it for any fallback.
QString fallbackText(const AppLocalizations &l10n, SearchFallback fallback, FallbackPlace place, bool networkBlocked)
{
    // Both language versions are put together before one is picked, so this single word goes into
    // both; the version in the other language is simply dropped.
    const QString device = deviceWord(l10n);
    const bool notice = place == FallbackPlace::notice;
    switch (fallback) {
    case SearchFallback::words:
        return notice ? l10n.text(QStringLiteral("Showing notes that contain your words. Search by meaning is "
                                                 "unavailable right now."),
                                  QStringLiteral("ရိုက်ထည့်ထားတဲ့ စကားလုံး ပါတဲ့ မှတ်စုတွေကို ပြထားပါတယ်။ "
                                                 "အဓိပ္ပာယ်နဲ့ ရှာဖွေမှုကို လောလောဆယ် သုံးမရသေးပါ။"))
                      : l10n.text(QStringLiteral("Only exact words were checked. Search by meaning is unavailable "
                                                 "right now — try again in a moment."),
                                  QStringLiteral("စာလုံးအတိအကျကိုပဲ စစ်ထားပါတယ်။ အဓိပ္ပာယ်နဲ့ ရှာဖွေမှုကို "
                                                 "လောလောဆယ် သုံးမရသေးပါ — ခဏနေ ထပ်ကြိုးစားကြည့်ပါ။"));
    case SearchFallback::offline:
        // The spaces around the device word belong to the English pieces. The Burmese pieces join
        // it directly, so edits must keep these edges as they are.
        return notice ? l10n.text(QStringLiteral("You're offline — showing notes on this ") + device
                                      + QStringLiteral(" that contain your words."),
                                  QStringLiteral("အင်တာနက် မရှိသေးပါ — ရိုက်ထည့်ထားတဲ့ စကားလုံး ပါတဲ့ ဒီ") + device
                                      + QStringLiteral("ထဲက မှတ်စုတွေကို ပြထားပါတယ်။"))
                      : l10n.text(QStringLiteral("Only exact words were checked on this ") + device
                                      + QStringLiteral(". Connect to the internet to search by meaning."),
                                  QStringLiteral("ဒီ") + device
                                      + QStringLiteral("ထဲက စာလုံးအတိအကျကိုပဲ စစ်ထားပါတယ်။ အဓိပ္ပာယ်နဲ့ ရှာဖို့ "
                                                       "အင်တာနက် ချိတ်ပါ။"));
    case SearchFallback::unreachable: {
        QString text = notice
            ? l10n.text(QStringLiteral("Smart search isn't reachable right now — showing notes on this ") + device
                            + QStringLiteral(" that contain your words."),
                        QStringLiteral("စမတ်ရှာဖွေမှုကို လောလောဆယ် မချိတ်ဆက်နိုင်ပါ — ရိုက်ထည့်ထားတဲ့ စကားလုံး ပါတဲ့ ဒီ")
                            + device + QStringLiteral("ထဲက မှတ်စုတွေကို ပြထားပါတယ်။"))
            : l10n.text(QStringLiteral("Only exact words were checked on this ") + device
                            + QStringLiteral(". Smart search isn't reachable right now — try again in a moment."),
                        QStringLiteral("ဒီ") + device
                            + QStringLiteral("ထဲက စာလုံးအတိအကျကိုပဲ စစ်ထားပါတယ်။ စမတ်ရှာဖွေမှုကို လောလောဆယ် "
                                             "မချိတ်ဆက်နိုင်ပါ — ခဏနေ ထပ်ကြိုးစားကြည့်ပါ။"));
        // The extra advice goes on a line of its own after either version, so an unreachable text
        // has one line, or two when the network is blocked.
        if (networkBlocked)
            text += QLatin1Char('\n')
                + l10n.text(QStringLiteral("Your internet is working, but this network is blocking Corvella's "
                                           "servers. Turning on a VPN usually fixes it — then try again."),
                            QStringLiteral("အင်တာနက်တော့ ရနေပါတယ်၊ ဒါပေမဲ့ ဒီကွန်ရက်က Corvella ဆာဗာတွေကို "
                                           "ပိတ်ထားပါတယ်။ VPN ဖွင့်ပြီး ထပ်စမ်းကြည့်ပါ။"));
        return text;
    }
    }
    // Reached only by a value outside the three cases. With no default in the switch, a compiler
    // can warn when a new fallback is added without a text.
    return {};
}

QString showingTopText(const AppLocalizations &l10n, int shown)
{
    // QString::number writes the digits 0 to 9 whatever the language, so 20 appears as "20" in the
    // Burmese sentence too. The number is not checked: 0 would read "Showing the top 0".
    const QString count = QString::number(shown);
    return l10n.text(QStringLiteral("Showing the top ") + count,
                     QStringLiteral("ထိပ်ဆုံး ") + count + QStringLiteral(" ခုကို ပြထားပါတယ်"));
}

// The query goes between the quotation marks unchanged, neither trimmed nor shortened, so a long
// one makes a long label.
QString byMeaningLabel(const AppLocalizations &l10n, const QString &query)
{
    return l10n.text(QStringLiteral("Search by meaning for “") + query + QStringLiteral("”"),
                     QStringLiteral("“") + query + QStringLiteral("” ကို အဓိပ္ပာယ်နဲ့ ရှာမယ်"));
}

// Deciding that a title is missing is left to the caller; this only supplies the words to show.
QString untitledText(const AppLocalizations &l10n)
{
    return l10n.text(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့"));
}

} // namespace corvella
