/*
 * Supplies the privacy sheet's wording in English and Burmese. Each getter asks l10nText again on
 * every call and stores nothing, so a language change needs no refresh here beyond telling the
 * bindings to read again.
 */
#include "features/recording/mic_prime/mic_privacy_prime_texts.h"

#include "coro/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "features/recording/mic_prime/mic_privacy_prime.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

MicPrivacyPrimeTexts::MicPrivacyPrimeTexts(QObject *parent)
    : QObject(parent)
{
    // Forwards one signal straight to the other; without it, QML bindings would go on showing the
    // text of the previous language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &MicPrivacyPrimeTexts::changed);
}

QString MicPrivacyPrimeTexts::title()
{
    return l10nText(QStringLiteral("Private & secure"), QStringLiteral("လုံခြုံပြီး သီးသန့်ဖြစ်ပါတယ်"));
}

QString MicPrivacyPrimeTexts::message()
{
    // Both versions make the same statements about privacy, encryption and sharing, so a change to
    // one has to be made in the other.
    return l10nText(
        QStringLiteral("Your recordings and notes stay private to your account, encrypted in transit and at rest. "
                       "We never sell or share your data — and you're always in control. We'll ask for microphone "
                       "access the first time you record."),
        QStringLiteral("သင့်အသံဖိုင်တွေနဲ့ မှတ်စုတွေဟာ သင့်အကောင့်မှာပဲ သီးသန့်ရှိပြီး ပို့နေစဉ်ရော သိမ်းထားစဉ်ပါ "
                       "စာဝှက်ထားပါတယ်။ သင့်ဒေတာကို ဘယ်တော့မှ မရောင်း၊ မမျှဝေပါဘူး — အမြဲ သင်ကပဲ ထိန်းချုပ်ပါတယ်။ "
                       "ပထမဆုံး အသံသွင်းတဲ့အခါ မိုက်သုံးခွင့် တောင်းပါမယ်။"));
}

QString MicPrivacyPrimeTexts::continueLabel()
{
    return l10nText(QStringLiteral("Continue"), QStringLiteral("ဆက်လုပ်မယ်"), "microphone prompt");
}

} // namespace corvella
