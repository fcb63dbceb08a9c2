/*
 * Builds the maps and labels that the style cards and the level filter show. Stored levels go
 * through normalizeLevel first, so cards and chips share the same three keys and the same
 * localised labels.
 */
#include "features/styles/styles_screen_cards.h"

#include "core/l10n/app_localizations.h"
#include "features/styles/styles_screen_rules.h"

namespace corvella::styles_screen {

namespace {

// Expects one of the three keys: whatever is neither "LOW" nor "MEDIUM" is labelled High, so
// levelMark sorts out unknown levels before it calls this.
QString levelLabel(const QString &key)
{
    if (key == QLatin1String("LOW"))
        return l10nText("Low", "နည်း", "style level");
    if (key == QLatin1String("MEDIUM"))
        return l10nText("Medium", "အလယ်အလတ်");
    return l10nText("High", "မြင့်", "style level");
}

} // namespace

std::optional<LevelMark> levelMark(const std::optional<QString> &level)
{
    if (!level)
        return std::nullopt;
    const QString key = normalizeLevel(level);
    if (key.isEmpty())
        return LevelMark{*level, QString()};
    return LevelMark{levelLabel(key), key};
}

QVariantMap styleCardMap(const StyleItem &item, bool isDefault)
{
    const std::optional<LevelMark> mark = levelMark(item.level);
    // A style without a level and one with an unknown level both have an empty levelKey; hasLevel
    // tells them apart.
    return QVariantMap{{"id", item.id},
                       {"name", item.name},
                       {"description", item.description},
                       {"custom", item.isCustom()},
                       {"isDefault", isDefault},
                       {"hasLevel", mark.has_value()},
                       {"levelLabel", mark ? mark->label : QString()},
                       {"levelKey", mark ? mark->key : QString()}};
}

QVariantList levelChips(const std::optional<QString> &filter)
{
    QVariantList chips;
    // Only an absent filter selects "All". A filter that holds an empty string selects no chip.
    chips.append(QVariantMap{{"key", QString()}, {"label", l10nText("All", "အားလုံး")}, {"selected", !filter}});
    for (const QString &key : {QStringLiteral("LOW"), QStringLiteral("MEDIUM"), QStringLiteral("HIGH")})
        chips.append(QVariantMap{{"key", key}, {"label", levelLabel(key)}, {"selected", filter == key}});
    return chips;
}

} // namespace corvella::styles_screen
