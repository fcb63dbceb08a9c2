/*
 * Supplies the wording of the guest note-limit dialog, giving l10nText an English and a Burmese
 * version of each text to choose from by the app language. No text is stored: a getter builds its
 * string on each call, so the locale signal passed on by the constructor is what makes QML read
 * the properties again.
 */
#include "features/recording/guest_limit/guest_limit_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"

namespace corvella {

GuestLimitTexts::GuestLimitTexts(QObject *parent)
    : QObject(parent)
{
    // One signal is enough for all the properties, since a locale change alters them together.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &GuestLimitTexts::changed);
}

QString GuestLimitTexts::title()
{
    return l10nText(QStringLiteral("Link Your Email"), QStringLiteral("သင့်အီးမေးလ်ကို ချိတ်ဆက်ပါ"), "guest limit");
}

QString GuestLimitTexts::message(int limit)
{
    const QString n = QString::number(limit);
    // Both versions are filled in before one is chosen, so each translation has to keep its own
    // %1.
    return l10nText(QStringLiteral("You've used all %1 guest notes. Link your email to unlock unlimited free notes "
                                   "and sync across devices.")
                        .arg(n),
                    QStringLiteral("ဧည့်သည်မှတ်စု %1 ခုလုံးကို သုံးပြီးပါပြီ။ အခမဲ့မှတ်စု အကန့်အသတ်မရှိ ရယူရန်နှင့် "
                                   "စက်အားလုံးတွင် ချိန်ကိုက်ရန် သင့်အီးမေးလ်ကို ချိတ်ဆက်ပါ။")
                        .arg(n));
}

QString GuestLimitTexts::unlimitedNotes()
{
    return l10nText(QStringLiteral("Unlimited notes"), QStringLiteral("အကန့်အသတ်မရှိ မှတ်စုများ"));
}

QString GuestLimitTexts::syncDevices()
{
    return l10nText(QStringLiteral("Sync across all your devices"),
                    QStringLiteral("သင့်စက်အားလုံးတွင် ချိန်ကိုက်ပါ"));
}

QString GuestLimitTexts::secureNotes()
{
    return l10nText(QStringLiteral("Secure your notes with email"),
                    QStringLiteral("အီးမေးလ်ဖြင့် သင့်မှတ်စုများကို လုံခြုံစေပါ"));
}

QString GuestLimitTexts::linkEmail()
{
    return l10nText(QStringLiteral("Link Email"), QStringLiteral("အီးမေးလ် ချိတ်ဆက်ရန်"), "guest limit");
}

QString GuestLimitTexts::maybeLater()
{
    return l10nText(QStringLiteral("Maybe Later"), QStringLiteral("နောက်မှ"));
}

} // namespace corvella
