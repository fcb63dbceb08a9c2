#pragma once

#include "core/models/style_item.h"

#include <QVariantMap>

namespace corvella {

// One style as the style views show it: id, name, description, the pickers' level label and colour, whether
// it is a custom style, and whether it is the marked one.
QVariantMap styleEntryMap(const StyleItem &item, bool marked);

} // namespace corvella
