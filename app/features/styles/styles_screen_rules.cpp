/*
 * Holds the decisions of the styles screen as functions that keep no state of their own. Levels
 * are reduced to a key before they are compared, toggles and stars follow from a few flags, and a
 * refused insert is recognised from its exception.
 */
#include "features/styles/styles_screen_rules.h"

#include "backend_client/backend_errors.h"
#include "core/models/style_level.h"

namespace corvella::styles_screen {

QString normalizeLevel(const std::optional<QString> &level)
{
    switch (normalizeStyleLevel(level)) {
    case StyleLevel::low: return QStringLiteral("LOW");
    case StyleLevel::medium: return QStringLiteral("MEDIUM");
    case StyleLevel::high: return QStringLiteral("HIGH");
    case StyleLevel::none: break;
    }
    return QString();
}

QList<StyleItem> applyLevelFilterItems(const QList<StyleItem> &items, const std::optional<QString> &filter)
{
    if (!filter)
        return items;
    QList<StyleItem> kept;
    for (const StyleItem &item : items) {
        const QString level = normalizeLevel(item.level);
        // The filter is compared as it stands, so it must already be a key: "MEDIUM" finds a
        // match, "Medium" keeps nothing. The empty check stops an empty filter from matching the
        // items without a level.
        if (!level.isEmpty() && level == *filter)
            kept.append(item);
    }
    return kept;
}

QList<StyleTemplate> templatesInCategory(const QList<StyleTemplate> &templates, const std::optional<QString> &categoryId)
{
    if (!categoryId)
        return templates;
    QList<StyleTemplate> kept;
    for (const StyleTemplate &style : templates) {
        if (style.categoryId && *style.categoryId == *categoryId)
            kept.append(style);
    }
    return kept;
}

StyleToggleState toggleState(bool libraryHasValue, bool inLibrary, bool inUse)
{
    // This test comes first because inLibrary says nothing until the library has a value. inUse
    // matters only for a template that is in the library.
    if (!libraryHasValue)
        return StyleToggleState::unavailable;
    if (!inLibrary)
        return StyleToggleState::add;
    return inUse ? StyleToggleState::lockedDefault : StyleToggleState::remove;
}

QString toggleStateName(StyleToggleState state)
{
    switch (state) {
    case StyleToggleState::add: return QStringLiteral("add");
    case StyleToggleState::remove: return QStringLiteral("remove");
    case StyleToggleState::lockedDefault: return QStringLiteral("lockedDefault");
    case StyleToggleState::unavailable: return QStringLiteral("unavailable");
    }
    return QStringLiteral("unavailable");
}

bool keepsBusy(StyleToggleState before, StyleToggleState now, bool wasLoading, bool loading)
{
    // Going from add to remove ends the busy flag, and so does a library that goes from loading to
    // loaded while the state stays add.
    return before == now && !(wasLoading && !loading);
}

bool starEnabled(bool isDefault, const std::optional<QString> &savingDefaultId)
{
    return !isDefault && !savingDefaultId;
}

bool isDuplicateRow(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    try {
        // The type behind an exception_ptr only shows once it is thrown again; any other exception
        // is swallowed here and answers false.
        std::rethrow_exception(failure);
    } catch (const PostgrestError &error) {
        // PostgreSQL's code for a unique violation.
        return error.code() == QLatin1String("23505");
    } catch (...) {
    }
    return false;
}

} // namespace corvella::styles_screen
