/*
 * Supplies the localized sentences and the small calculations behind the display of a translate
 * turn. Nothing here keeps state. The timer text reuses the seconds-left rule, so both agree on
 * when the countdown shows.
 */
#include "features/translate/screen/translate_turn_texts.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace corvella {

QString translateHoldLongerText()
{
    return l10nText("Hold the button while you speak.", "စကားပြောနေစဉ် ခလုတ်ကို ဖိထားပါ။");
}

QString translateNoWordsText()
{
    return l10nText("Didn’t catch any words.", "စကားလုံး မကြားရပါ။");
}

// A code without a sentence of its own, the empty one included, gets the general failure text.
QString translateTurnErrorText(const QString &code)
{
    if (code == QLatin1String("no_speech"))
        return translateNoWordsText();
    if (code == QLatin1String("translate_off"))
        return l10nText("Translate isn’t available right now.", "ဘာသာပြန်ခြင်းကို ယခု မသုံးနိုင်ပါ။");
    if (code == QLatin1String("too_long"))
        return l10nText("That turn was too long. Try shorter turns.", "ပြောတာ ရှည်လွန်းပါတယ်။ တိုတိုပြောကြည့်ပါ။");
    return l10nText("Couldn’t translate that.", "ဘာသာပြန်လို့ မရခဲ့ပါဘူး။");
}

int translateSecondsLeft(double heldSeconds, int maxSeconds)
{
    // Whole tenths first, so 50.0 s held of 60 reads 10 and not 10.000001.
    const int left = int(std::ceil((maxSeconds * 10 - std::lround(heldSeconds * 10)) / 10.0));
    // Of 60 s, 49.9 held gives 11 and is hidden as 0, while 50.1 gives 10 and 51.0 gives 9; past
    // the limit the clamp holds it at 0.
    return left <= 10 ? std::clamp(left, 0, 10) : 0;
}

QString translateTimerText(double heldSeconds, int maxSeconds)
{
    // The tiny addition keeps a sum of tenths that lands just under a whole second from showing
    // the previous one.
    const int whole = int(std::floor(heldSeconds + 1e-6));
    QString text = QString::number(whole / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (const int left = translateSecondsLeft(heldSeconds, maxSeconds); left > 0)
        text += QStringLiteral(" · ") + QString::number(left) + l10nText(" s left", " စက္ကန့် ကျန်");
    return text;
}

double translateBarHeight(double base, double level)
{
    // With base 1 a silent level still leaves 7.9, and a full one reaches 30.
    return base * 26 * (std::clamp(level, 0.0, 1.0) * 0.85 + 0.15) + 4;
}

} // namespace corvella
