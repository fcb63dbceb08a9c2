/*
 * Maps each welcome feature to its name and chip label, and turns indexes and successors into
 * features through kWelcomeFeatures, the one list that fixes the order.
 */
#include "features/auth/welcome_feature.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QString welcomeFeatureName(WelcomeFeature feature)
{
    switch (feature) {
    case WelcomeFeature::voice: return QStringLiteral("voice");
    case WelcomeFeature::photo: return QStringLiteral("photo");
    case WelcomeFeature::youtube: return QStringLiteral("youtube");
    case WelcomeFeature::document: return QStringLiteral("document");
    case WelcomeFeature::map: return QStringLiteral("map");
    }
    return {};
}

std::optional<WelcomeFeature> welcomeFeatureFromIndex(int index)
{
    // Converting size() to int keeps the comparison signed, so -1 is refused here and never
    // reaches the size_t cast below.
    if (index < 0 || index >= int(kWelcomeFeatures.size()))
        return std::nullopt;
    return kWelcomeFeatures[size_t(index)];
}

WelcomeFeature nextWelcomeFeature(WelcomeFeature feature)
{
    // The enum value serves as an array index, so the enumerators and kWelcomeFeatures must stay
    // in the same order. For map, (4 + 1) % 5 gives 0, which is voice.
    const int next = (int(feature) + 1) % int(kWelcomeFeatures.size());
    return kWelcomeFeatures[size_t(next)];
}

QString welcomeChipLabel(WelcomeFeature feature, const AppLocalizations &l10n)
{
    switch (feature) {
    case WelcomeFeature::voice: return l10n.text(QStringLiteral("Record"), QStringLiteral("အသံသွင်းမယ်"), "welcome picture");
    case WelcomeFeature::photo: return l10n.text(QStringLiteral("Image to text"), QStringLiteral("ပုံမှ စာသား"));
    case WelcomeFeature::youtube: return QStringLiteral("YouTube");
    case WelcomeFeature::document: return l10n.text(QStringLiteral("Document"), QStringLiteral("စာရွက်စာတမ်း"));
    case WelcomeFeature::map: return l10n.text(QStringLiteral("Mind map"), QStringLiteral("စိတ်မြေပုံ"), "welcome picture");
    }
    return {};
}

} // namespace corvella
