#pragma once

#include "core/models/style_item.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace corvella::styles_screen {

// The level mark of a stored level: "Low", "Medium" or "High" for the three, the stored text unchanged for
// any other, and nothing without a level.
struct LevelMark
{
    QString label;
    // "LOW", "MEDIUM", "HIGH", or "" for a level outside the table (its own grey).
    QString key;
};
std::optional<LevelMark> levelMark(const std::optional<QString> &level);

// One style card: id, name, description, custom, isDefault, hasLevel, levelLabel, levelKey.
QVariantMap styleCardMap(const StyleItem &item, bool isDefault);

// Filter chips: {key, label, selected}; an empty key is "All".
QVariantList levelChips(const std::optional<QString> &filter);

} // namespace corvella::styles_screen
