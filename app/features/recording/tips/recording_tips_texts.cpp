/*
 * Supplies the wording, icons and colours of the recording tips sheet. Each text is written in
 * English and in Burmese side by side, and the choice between them is made on every call, so a
 * caller that asks again after a language change gets the new wording. Where a sentence names the
 * computer, the word is filled in after the language has been chosen. The verdict functions map
 * one LevelVerdict to its sentence, icon and colour, and so have to cover the same values.
 */
#include "recording_tips_texts.h"

#include "core/l10n/app_localizations.h"
#include "features/recording/live_wave/level_zone.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace corvella::recording_tips_texts {

namespace {

// Looked up for the current locale on each call, so the word matches the language of the sentence
// it goes into.
QString device()
{
    return deviceWord(l10nForCurrentLocale());
}

// The keys "icon" and "text" are what the sheet reads from each entry. The icon name is taken as
// Latin-1, while the text is already a QString and may hold any script.
QVariantMap tip(const char *icon, const QString &text)
{
    return {{QStringLiteral("icon"), QString::fromLatin1(icon)}, {QStringLiteral("text"), text}};
}

} // namespace

QString tipsTitle()
{
    return l10nText(QStringLiteral("Recording tips"), QStringLiteral("အသံသွင်းနည်း အကြံပြုချက်များ"), "recording tips");
}

QString checkTitle()
{
    return l10nText(QStringLiteral("Mic check"), QStringLiteral("မိုက်စစ်ဆေးခြင်း"));
}

QVariantList tips()
{
    // Only the first and third tips have a %1, so only they call arg; on a string without a
    // placeholder Qt would print a warning. A change to either language of those two must keep the
    // %1 in both.
    return {
        tip("ruler", l10nText(QStringLiteral("Keep the %1 within about a metre of the person speaking."),
                              QStringLiteral("%1 ကို ပြောနေသူနဲ့ တစ်မီတာလောက်အတွင်းမှာ ထားပါ။"))
                         .arg(device())),
        tip("microphone", l10nText(QStringLiteral("Point the microphone at the speaker and don't cover it."),
                                   QStringLiteral("မိုက်ကို ပြောသူဘက် လှည့်ထားပြီး မဖုံးပါနဲ့။"))),
        tip("table", l10nText(QStringLiteral("On a table, put the %1 on something soft."),
                              QStringLiteral("စားပွဲပေါ်မှာဆိုရင် %1 ကို အပျော့တစ်ခုခုပေါ် တင်ထားပါ။"))
                         .arg(device())),
        tip("users", l10nText(QStringLiteral("In a big room, put it in the middle."),
                              QStringLiteral("အခန်းကျယ်ထဲမှာဆိုရင် အလယ်မှာ ထားပါ။"))),
    };
}

// The 5 seconds are part of the wording here and in speakPrompt, in both languages, and are not
// worked out from the length of the check. If that length changes, these texts have to be edited
// with it.
QString tryCheck()
{
    return l10nText(QStringLiteral("Try a 5-second check"), QStringLiteral("၅ စက္ကန့် စမ်းစစ်ကြည့်မယ်"));
}

// Reaches the sheet as busyNote in the model's map of fixed texts.
QString finishRecordingFirst()
{
    return l10nText(QStringLiteral("Finish the recording in progress first."),
                    QStringLiteral("လက်ရှိ အသံသွင်းနေတာကို အရင် ပြီးအောင်လုပ်ပါ။"));
}

QString speakPrompt()
{
    return l10nText(QStringLiteral("Speak the way you normally would for 5 seconds."),
                    QStringLiteral("ပုံမှန်ပြောသလို ၅ စက္ကန့် ပြောကြည့်ပါ။"));
}

QString nothingSaved()
{
    return l10nText(QStringLiteral("Nothing is saved from this check."),
                    QStringLiteral("ဒီစစ်ဆေးမှုကနေ ဘာမှ မသိမ်းပါဘူး။"));
}

QString startRecording()
{
    return l10nText(QStringLiteral("Start recording"), QStringLiteral("အသံသွင်း စမယ်"), "recording tips");
}

QString tryAgain()
{
    return l10nText(QStringLiteral("Try again"), QStringLiteral("ထပ်စမ်းမယ်"), "recording tips");
}

// Labels the problem button only after a permanent denial; the other problems use tryAgain.
QString openSettings()
{
    return l10nText(QStringLiteral("Open Settings"), QStringLiteral("ဆက်တင်များ ဖွင့်မယ်"), "recording tips");
}

QString verdictText(LevelVerdict verdict)
{
    // The switch has no default, so a compiler that warns about unhandled enum values can point
    // here when a verdict is added.
    switch (verdict) {
    case LevelVerdict::tooLoud:
        return l10nText(QStringLiteral("Too loud — move the %1 back a little."),
                        QStringLiteral("အသံကျယ်လွန်းပါတယ် — %1 ကို နည်းနည်း နောက်ဆုတ်ပါ။"))
            .arg(device());
    case LevelVerdict::tooQuiet:
        return l10nText(QStringLiteral("Too quiet — move the %1 closer."),
                        QStringLiteral("အသံတိုးလွန်းပါတယ် — %1 ကို ပိုနီးအောင် ရွှေ့ပါ။"))
            .arg(device());
    case LevelVerdict::good:
        return l10nText(QStringLiteral("It sounds good here."), QStringLiteral("ဒီနေရာမှာ အသံကောင်းပါတယ်။"));
    }
    // Reached only by a value outside the enum, such as one made by a cast; the result is then an
    // empty string.
    return {};
}

// These are icon names and not shown text, so they are the same in both languages.
QString verdictIcon(LevelVerdict verdict)
{
    switch (verdict) {
    case LevelVerdict::tooLoud:
        return QStringLiteral("speaker-high");
    case LevelVerdict::tooQuiet:
        return QStringLiteral("speaker-low");
    case LevelVerdict::good:
        return QStringLiteral("check-circle");
    }
    return {};
}

// The verdict and the zone are separate enums matched by name, not by a cast, so the order of one
// can change without upsetting the other. A value outside the enum gives an invalid QColor.
QColor verdictColor(LevelVerdict verdict, bool dark)
{
    // A verdict wears the colour of the meter's zone of the same name.
    switch (verdict) {
    case LevelVerdict::tooLoud:
        return levelZoneColor(LevelZone::tooLoud, dark);
    case LevelVerdict::tooQuiet:
        return levelZoneColor(LevelZone::tooQuiet, dark);
    case LevelVerdict::good:
        return levelZoneColor(LevelZone::good, dark);
    }
    return {};
}

// The two texts go with two different buttons. A permanent denial sends the user to the device
// settings, as asking again would not help; otherwise the text asks for permission and another
// try.
QString deniedMessage(bool permanently)
{
    if (permanently) {
        return l10nText(QStringLiteral("Microphone access has been denied. Please enable it in your device settings "
                                       "to record."),
                        QStringLiteral("မိုက်သုံးခွင့်ကို ငြင်းထားပါတယ်။ အသံသွင်းဖို့ စက်ရဲ့ ဆက်တင်မှာ ဖွင့်ပေးပါ။"));
    }
    return l10nText(QStringLiteral("Corvella needs microphone access to record voice notes. Please grant permission "
                                   "and try again."),
                    QStringLiteral("အသံမှတ်စုတွေ သွင်းဖို့ Corvella က မိုက်သုံးခွင့် လိုပါတယ်။ ခွင့်ပြုပြီး "
                                   "ထပ်စမ်းကြည့်ပါ။"));
}

// Says "may be" because this is the message for every failed start except a missing microphone,
// which has its own text below.
QString failedMessage()
{
    return l10nText(QStringLiteral("The microphone may be in use by another app such as a phone call or video chat. "
                                   "Please close other apps using the microphone and try again."),
                    QStringLiteral("ဖုန်းခေါ်ဆိုမှု သို့မဟုတ် ဗီဒီယိုချက်လို အခြားအက်ပ်က မိုက်ကို သုံးနေနိုင်ပါတယ်။ "
                                   "မိုက်သုံးနေတဲ့ အက်ပ်တွေကို ပိတ်ပြီး ထပ်စမ်းကြည့်ပါ။"));
}

QString noMicrophoneMessage()
{
    return l10nText(QStringLiteral("No microphone found. Connect a microphone and try again."),
                    QStringLiteral("မိုက် မတွေ့ပါ။ မိုက်တစ်ခု ချိတ်ပြီး ထပ်စမ်းကြည့်ပါ။"));
}

// Clamps first, so 1.2 gives "100%" and -0.1 gives "0%". The result is rounded to the nearest
// whole number, with halves going up: 0.125 becomes 12.5 and then "13%", and 0.996 already reads
// "100%" shortly before the end. QString::number writes the digits 0 to 9 in either language.
QString progressValue(double fraction)
{
    const int percent = int(std::lround(std::clamp(fraction, 0.0, 1.0) * 100));
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace corvella::recording_tips_texts
