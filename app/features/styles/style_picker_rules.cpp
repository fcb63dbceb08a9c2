/*
 * Works out the picker's two lists as pure functions without any shared state. librarySection()
 * runs first, since the id set it gathers is what catalogueSection() uses to leave out templates
 * the user already has.
 */
#include "features/styles/style_picker_rules.h"

#include "features/styles/style_look.h"

#include <algorithm>

namespace corvella::style_picker {

LibrarySection librarySection(QList<StyleItem> library, const QString &levelFilter)
{
    LibrarySection section;
    // Sorts the function's own copy; styles with equal sort orders keep the order they came in.
    std::stable_sort(library.begin(), library.end(),
                     [](const StyleItem &a, const StyleItem &b) { return a.sortOrder < b.sortOrder; });
    for (const StyleItem &item : std::as_const(library)) {
        // Gathered before the filter, so a style hidden by its level still counts as in the
        // library and does not turn up in the catalogue.
        section.libraryIds.insert(item.id);
        if (levelFilter.isEmpty() || StyleLook::pickerLevel(item.level) == levelFilter)
            section.rows.append(item);
    }
    if (library.isEmpty())
        section.kind = LibrarySection::Kind::emptyLibrary;
    else
        section.kind = section.rows.isEmpty() ? LibrarySection::Kind::noneAtLevel : LibrarySection::Kind::rows;
    return section;
}

CatalogueSection catalogueSection(const QList<StyleTemplate> &templates, const QSet<QString> &libraryIds,
                                  const QString &categoryFilter)
{
    CatalogueSection section;
    QList<StyleTemplate> missing;
    for (const StyleTemplate &style : templates) {
        if (!libraryIds.contains(style.id))
            missing.append(style);
    }
    // An empty catalogue counts as well: with no templates nothing is missing, and the flag is
    // true.
    section.allInLibrary = missing.isEmpty();
    for (const StyleTemplate &style : std::as_const(missing)) {
        if (categoryFilter.isEmpty() || style.categoryId == categoryFilter)
            section.rows.append(style);
    }
    return section;
}

QString toggledLevel(const QString &current, const QString &tapped)
{
    // With "LOW" set, tapping "LOW" gives an empty filter and tapping "HIGH" gives "HIGH".
    return current == tapped ? QString() : tapped;
}

} // namespace corvella::style_picker
