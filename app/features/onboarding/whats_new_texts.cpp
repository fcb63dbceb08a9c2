#include "features/onboarding/whats_new_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"

namespace corvella {

WhatsNewTexts::WhatsNewTexts(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &WhatsNewTexts::changed);
}

QString WhatsNewTexts::badge()
{
    return l10nText(QStringLiteral("new"), QStringLiteral("အသစ်"));
}

QString WhatsNewTexts::tryIt()
{
    return l10nText(QStringLiteral("Try it"), QStringLiteral("စမ်းကြည့်မယ်"));
}

QString WhatsNewTexts::done()
{
    return l10nText(QStringLiteral("Got it"), QStringLiteral("ရပါပြီ"));
}

} // namespace corvella
