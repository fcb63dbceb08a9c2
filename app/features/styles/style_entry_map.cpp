/*
 * Flattens a style into a map of plain values read by key; the level label is worked out first
 * because the colour is looked up from that label, not from the raw level.
 */
#include "features/styles/style_entry_map.h"

#include "features/styles/style_look.h"

namespace corvella {

QVariantMap styleEntryMap(const StyleItem &item, bool marked)
{
    const QString level = StyleLook::pickerLevel(item.level);
    return QVariantMap{{"id", item.id},
                       {"name", item.name},
                       {"description", item.description},
                       {"level", level},
                       {"levelColor", StyleLook::pickerLevelColor(level)},
                       {"custom", item.isCustom()},
                       {"marked", marked}};
}

} // namespace corvella
