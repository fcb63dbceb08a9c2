#pragma once

#include "core/models/style_category.h"
#include "core/models/style_template.h"
#include "domain/styles/state/loaded_style_value.h"
#include "providers/provider.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvella {

using StyleTemplatesValue = LoadedStyleValue<QList<StyleTemplate>>;
using StyleCategoriesValue = LoadedStyleValue<QList<StyleCategory>>;
using StyleUsageValue = LoadedStyleValue<QHash<QString, int>>;

// The whole catalogue by sort order, kept for the life of the app; a view's retry reloads it.
extern const Provider<StyleTemplatesValue> styleTemplatesProvider;
// The catalogue's categories by sort order.
extern const Provider<StyleCategoriesValue> styleCategoriesProvider;
// How many of the signed-in user's notes are written in each style, every note counted; empty without a
// user. It starts over for another user; pickers reload it when they open.
extern const Provider<StyleUsageValue> userStyleUsageProvider;

// The count of each id of a list of the style ids of notes.
QHash<QString, int> countStyleUsage(const QStringList &styleIds);

} // namespace corvella
