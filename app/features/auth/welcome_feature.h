#pragma once

#include <QString>

#include <array>
#include <optional>

namespace corvella {

class AppLocalizations;

// The features the welcome tour presents, in the order the tour visits them and the chips show them.
enum class WelcomeFeature { voice, photo, youtube, document, map };

inline constexpr std::array<WelcomeFeature, 5> kWelcomeFeatures{WelcomeFeature::voice, WelcomeFeature::photo,
                                                                  WelcomeFeature::youtube, WelcomeFeature::document,
                                                                  WelcomeFeature::map};

// "voice", "photo", ...: the value's name, also the suffix of the chip's key.
QString welcomeFeatureName(WelcomeFeature feature);
std::optional<WelcomeFeature> welcomeFeatureFromIndex(int index);
// The next feature of the tour; after the last one the first again.
WelcomeFeature nextWelcomeFeature(WelcomeFeature feature);
// The chip's label ("Record", "Image to text", ...).
QString welcomeChipLabel(WelcomeFeature feature, const AppLocalizations &l10n);

} // namespace corvella
