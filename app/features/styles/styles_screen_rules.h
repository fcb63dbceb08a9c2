#pragma once

#include "core/models/style_item.h"
#include "core/models/style_template.h"

#include <QList>
#include <QSet>
#include <QString>

#include <exception>
#include <optional>

namespace corvella::styles_screen {

// A stored level as one of the screen's keys: "LOW", "MEDIUM", "HIGH", or "" for any other value and for
// none. Levels are upper-cased but not trimmed, so " high" is no level.
QString normalizeLevel(const std::optional<QString> &level);

// The items whose level normalises to the filter, in their order; all of them without a filter. An item
// without a level, or with one outside the three, matches no filter.
QList<StyleItem> applyLevelFilterItems(const QList<StyleItem> &items, const std::optional<QString> &filter);

// The templates of one category (a template without one never matches); all of them without a filter.
QList<StyleTemplate> templatesInCategory(const QList<StyleTemplate> &templates, const std::optional<QString> &categoryId);

// A catalogue template's toggle.
enum class StyleToggleState { add, remove, lockedDefault, unavailable };
StyleToggleState toggleState(bool libraryHasValue, bool inLibrary, bool inUse);
QString toggleStateName(StyleToggleState state);

// A toggle's busy flag once the tab shows it again with new inputs: it stays only while its state is the same
// and the library has not just finished loading.
bool keepsBusy(StyleToggleState before, StyleToggleState now, bool wasLoading, bool loading);

// A star can be pressed for a style that is not the default while no default save runs.
bool starEnabled(bool isDefault, const std::optional<QString> &savingDefaultId);

// The backend refused an insert because the row is there already.
bool isDuplicateRow(const std::exception_ptr &failure);

} // namespace corvella::styles_screen
