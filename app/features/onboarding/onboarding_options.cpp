/*
 * Holds the fixed lists behind the survey and the language picker, with the lookups over them. The
 * lists are built anew on each call, so the labels that go through l10nText are picked at that
 * moment while the ids stay the same in both languages. Lookups never fail: labels fall back to
 * the "other" entry and language names to "English".
 */
#include "features/onboarding/onboarding_options.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

// The ids are the stored values that useCaseLabel and useCaseWantsTabletopMode match against, so
// renaming one makes saved answers read as "Something else". The "other" entry has to stay, as it
// supplies that fallback label.
QList<OnboardingOption> useCaseOptions()
{
    return {
        {QStringLiteral("meetings"), QStringLiteral("users"), l10nText(QStringLiteral("Meetings"), QStringLiteral("အစည်းအဝေးများ"))},
        {QStringLiteral("work"), QStringLiteral("folder-briefcase"),
         l10nText(QStringLiteral("Work documents"), QStringLiteral("အလုပ်စာရွက်စာတမ်းများ"))},
        {QStringLiteral("lectures"), QStringLiteral("graduation-cap"),
         l10nText(QStringLiteral("Lectures / study"), QStringLiteral("စာသင်ခန်း / လေ့လာမှု"))},
        {QStringLiteral("personal"), QStringLiteral("note-pencil"),
         l10nText(QStringLiteral("Personal / journal"), QStringLiteral("ကိုယ်ပိုင် / နေ့စဉ်မှတ်တမ်း"))},
        {QStringLiteral("sermons"), QStringLiteral("book-open"),
         l10nText(QStringLiteral("Sermons / Dhamma"), QStringLiteral("တရားဒေသနာ / ဓမ္မ"))},
        {QStringLiteral("health"), QStringLiteral("heart"), l10nText(QStringLiteral("Health"), QStringLiteral("ကျန်းမာရေး"))},
        {QStringLiteral("content"), QStringLiteral("microphone"),
         l10nText(QStringLiteral("Content / interviews"), QStringLiteral("ကွန်တင့် / အင်တာဗျူး"))},
        {QStringLiteral("other"), QStringLiteral("more"), l10nText(QStringLiteral("Something else"), QStringLiteral("အခြားတစ်ခုခု"))},
    };
}

// This list needs its own "other" entry for acquisitionSourceLabel. "dont_remember" is a separate
// answer and never serves as the fallback.
QList<OnboardingOption> acquisitionSourceOptions()
{
    // Brand names read the same in both languages.
    return {
        {QStringLiteral("facebook"), QStringLiteral("users"), QStringLiteral("Facebook")},
        {QStringLiteral("tiktok"), QStringLiteral("sound-wave"), QStringLiteral("TikTok")},
        {QStringLiteral("youtube"), QStringLiteral("youtube-logo"), QStringLiteral("YouTube")},
        {QStringLiteral("instagram"), QStringLiteral("camera"), QStringLiteral("Instagram")},
        {QStringLiteral("ai_assistant"), QStringLiteral("sparkle"),
         l10nText(QStringLiteral("ChatGPT / AI assistant"), QStringLiteral("ChatGPT / AI လက်ထောက်"))},
        {QStringLiteral("google"), QStringLiteral("search"), QStringLiteral("Google Search")},
        {QStringLiteral("friend"), QStringLiteral("people"),
         l10nText(QStringLiteral("Friend / colleague"), QStringLiteral("သူငယ်ချင်း / လုပ်ဖော်ကိုင်ဖက်"))},
        {QStringLiteral("viber_telegram"), QStringLiteral("chats-circle"),
         l10nText(QStringLiteral("Viber / Telegram group"), QStringLiteral("Viber / Telegram အဖွဲ့"))},
        {QStringLiteral("event"), QStringLiteral("calendar-event"),
         l10nText(QStringLiteral("Event or training"), QStringLiteral("ပွဲ သို့မဟုတ် သင်တန်း"))},
        {QStringLiteral("partner"), QStringLiteral("handshake"),
         l10nText(QStringLiteral("A partner or seller"), QStringLiteral("ပါတနာ သို့မဟုတ် အရောင်းကိုယ်စားလှယ်"))},
        {QStringLiteral("other"), QStringLiteral("more"), l10nText(QStringLiteral("Other"), QStringLiteral("အခြား"))},
        {QStringLiteral("dont_remember"), QStringLiteral("question"),
         l10nText(QStringLiteral("Don't remember"), QStringLiteral("မမှတ်မိပါ"))},
    };
}

namespace {

// One pass does both jobs: an exact id match returns at once, and the fallback's label is
// remembered on the way, wherever it stands in the list. For the id "podcast" among the use cases
// nothing matches, so the label seen at "other" is returned. If fallbackId is not in the list
// either, the result is an empty string.
QString labelOf(const QList<OnboardingOption> &options, const QString &id, const QString &fallbackId)
{
    QString fallback;
    for (const OnboardingOption &option : options) {
        if (option.id == id)
            return option.label;
        if (option.id == fallbackId)
            fallback = option.label;
    }
    return fallback;
}

} // namespace

QString useCaseLabel(const QString &id)
{
    return labelOf(useCaseOptions(), id, QStringLiteral("other"));
}

QString acquisitionSourceLabel(const QString &id)
{
    return labelOf(acquisitionSourceOptions(), id, QStringLiteral("other"));
}

// The match is exact and case-sensitive: "lectures" gives true, "Lectures" and unknown ids give
// false. A new use case counts as false until it is added here.
bool useCaseWantsTabletopMode(const QString &id)
{
    return id == QLatin1String("meetings") || id == QLatin1String("lectures") || id == QLatin1String("sermons");
}

// These names skip l10nText on purpose of the result: each language is listed under the same names
// whichever one is on.
QList<AppLanguageOption> appLanguageOptions()
{
    return {
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("English")},
        {QStringLiteral("my"), QStringLiteral("မြန်မာ"), QStringLiteral("Myanmar")},
    };
}

// Only a bare code matches: "my" gives "မြန်မာ", while "my_MM" or an empty code gives "English".
QString appLanguageNativeName(const QString &code)
{
    for (const AppLanguageOption &language : appLanguageOptions()) {
        if (language.code == code)
            return language.nativeName;
    }
    return QStringLiteral("English");
}

} // namespace corvella
