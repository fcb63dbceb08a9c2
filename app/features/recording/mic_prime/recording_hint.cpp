/*
 * Turns a recording hint into what the view shows: an icon name, an alert flag and a text from the
 * given catalogue. It keeps no state and returns finished strings, so the caller has to ask again
 * when the hint or the language changes.
 */
#include "recording_hint.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

std::optional<RecordingHintDescription> RecordingHintSlot::describe(RecordingHint hint, const AppLocalizations &l10n)
{
    // Fetched once for the three texts that name the device; each has a %1 in both languages, and
    // a translation without it would leave arg() nothing to replace.
    const QString device = deviceWord(l10n);
    switch (hint) {
    case RecordingHint::micStopped:
        return RecordingHintDescription{
            QStringLiteral("microphone-off"), false,
            l10n.text(QStringLiteral("Your microphone stopped — a call or another app may have taken it. Tap Finish to "
                                     "keep what was recorded."),
                      QStringLiteral("မိုက်ရပ်သွားပါပြီ — ဖုန်းခေါ်ဆိုမှု သို့မဟုတ် အခြားအက်ပ်က ယူသွားနိုင်ပါတယ်။ "
                                     "သွင်းပြီးသမျှ သိမ်းထားဖို့ ပြီးပြီ ကို နှိပ်ပါ။"))};
    case RecordingHint::silence:
        return RecordingHintDescription{QStringLiteral("volume-off"), false,
                                        l10n.text(QStringLiteral("Silence detected"), QStringLiteral("အသံမကြားရပါ"))};
    case RecordingHint::headsetMic:
        return RecordingHintDescription{
            QStringLiteral("headset-mic"), false,
            l10n.text(QStringLiteral("Recording through your headset mic — the %1's mic hears the room better"),
                      QStringLiteral("နားကြပ်မိုက်နဲ့ သွင်းနေပါတယ် — %1 ရဲ့ မိုက်က အခန်းထဲကအသံကို ပိုကြားပါတယ်"))
                .arg(device)};
    // The one hint that sets the alert flag.
    case RecordingHint::tooLoud:
        return RecordingHintDescription{
            QStringLiteral("volume-up"), true,
            l10n.text(QStringLiteral("Too loud — move the %1 a little further away"),
                      QStringLiteral("အသံကျယ်လွန်းပါတယ် — %1 ကို နည်းနည်း ဝေးဝေးရွှေ့ပါ"))
                .arg(device)};
    case RecordingHint::tooQuiet:
        return RecordingHintDescription{
            QStringLiteral("volume-down"), false,
            l10n.text(QStringLiteral("Too quiet — move the %1 closer to the speaker"),
                      QStringLiteral("အသံတိုးလွန်းပါတယ် — %1 ကို ပြောသူနားကို ပိုကပ်ပါ"))
                .arg(device)};
    // Listed by name, with no default label, so that compilers that check switches over enums can
    // warn when a new hint is not handled.
    case RecordingHint::none:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; without a
    // return here, running off the end would be undefined behaviour.
    return std::nullopt;
}

} // namespace corvella
