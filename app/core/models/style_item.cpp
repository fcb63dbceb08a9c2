/*
 * Maps catalogue templates and the user's own styles to one common list entry, tagged with its
 * source.
 */
#include "core/models/style_item.h"

namespace corvella {

StyleItem StyleItem::fromTemplate(const StyleTemplate &style)
{
    return StyleItem{style.id, StyleSource::styleTemplate, style.name, style.description, style.level,
                     style.categoryId, style.sortOrder};
}

StyleItem StyleItem::fromCustom(const UserStyle &style)
{
    // The values follow the member order of StyleItem; nullopt fills the place of categoryId.
    return StyleItem{style.id, StyleSource::custom, style.name, style.description, style.level, std::nullopt,
                     style.sortOrder};
}

} // namespace corvella
