/*
 * Feeds the language dialog and chip from two sources: the locale notifier's chosen language and
 * the language the views show. A change in either raises the one `changed` signal, which every
 * property shares. Until a scope is attached there is no notifier, so the view language stands in
 * and choosing sets nothing.
 */
#include "features/onboarding/app_language_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/onboarding/language_welcome.h"
#include "features/onboarding/onboarding_options.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

AppLanguageModel::AppLanguageModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &AppLanguageModel::changed);
}

void AppLanguageModel::attachTo(ProviderScope &scope)
{
    m_locale = &scope.read(appLocaleProvider);
    connect(m_locale, &AppLocaleNotifier::stateChanged, this, &AppLanguageModel::changed);
    // Bindings may have been read while m_locale was still null, so they are told to read again.
    emit changed();
}

QString AppLanguageModel::currentCode() const
{
    const std::optional<QString> chosen = m_locale ? m_locale->state() : std::nullopt;
    return chosen ? resolveSupported(chosen) : viewLanguageCode();
}

QString AppLanguageModel::currentName() const
{
    return appLanguageNativeName(currentCode());
}

QVariantList AppLanguageModel::languages() const
{
    const QString current = currentCode();
    QVariantList list;
    for (const AppLanguageOption &language : appLanguageOptions()) {
        // englishName is blanked when it would only repeat the first name: "English" gets an empty
        // one, "မြန်မာ" keeps "Myanmar".
        list.append(QVariantMap{
            {QStringLiteral("code"), language.code},
            {QStringLiteral("nativeName"), language.nativeName},
            {QStringLiteral("englishName"), language.englishName == language.nativeName ? QString() : language.englishName},
            {QStringLiteral("current"), language.code == current},
        });
    }
    return list;
}

QString AppLanguageModel::title()
{
    return l10nText(QStringLiteral("Choose your language"), QStringLiteral("ဘာသာစကား ရွေးပါ"));
}

QString AppLanguageModel::message()
{
    return l10nText(QStringLiteral("Pick the one that reads best — you can change it anytime."),
                    QStringLiteral("ဖတ်ရအဆင်ပြေဆုံးကို ရွေးပါ — နောက်မှ အချိန်မရွေး ပြောင်းနိုင်ပါတယ်။"));
}

QString AppLanguageModel::continueLabel() const
{
    return languageWelcomeContinueLabel(currentCode());
}

QString AppLanguageModel::chipLabel()
{
    return l10nText(QStringLiteral("App Language"), QStringLiteral("အက်ပ်ဘာသာစကား"), "onboarding");
}

QString AppLanguageModel::chipAccessibleName() const
{
    return chipLabel() + QStringLiteral(": ") + currentName();
}

QString AppLanguageModel::choose(const QString &code)
{
    if (m_locale)
        m_locale->choose(code);
    // Named from the requested code, not from the notifier's state, so the answer is the same
    // without a notifier. A code outside the list answers "English".
    return appLanguageNativeName(code);
}

} // namespace corvella
