#pragma once

#include <QString>

#include <optional>

namespace corvella {

// How far a writing style rewrites. The app writes only "LOW", "MEDIUM" and "HIGH"; the catalogue may spell
// levels otherwise ("Light", "pro", "Med"), so every view that filters, labels or colours by level reads the
// normalised value.
enum class StyleLevel { none, low, medium, high };

// Upper-cased as it stands (no trimming): "LOW"/"LIGHT", "MEDIUM"/"MED", "HIGH"/"PRO"; anything else, and no
// level at all, is none.
StyleLevel normalizeStyleLevel(const std::optional<QString> &level);

// Whether a style name denotes the pass-through style "Keep Original": trimmed and lower-cased it reads
// "keep original". No name is not.
bool isKeepOriginalStyle(const std::optional<QString> &name);

// The exact name of the pass-through template in the catalogue, as the seeding looks it up.
inline constexpr auto kKeepOriginalStyleName = "Keep Original";

} // namespace corvella
