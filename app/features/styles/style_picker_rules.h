#pragma once

#include "core/models/style_item.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvella::style_picker {

// The library part of the style picker: its rows by sort order (custom styles and templates mixed), kept to
// one level when a filter is set ("LOW", "MED" or "HIGH"); the ids of the whole library, which the catalogue
// leaves out.
struct LibrarySection
{
    enum class Kind { emptyLibrary, rows, noneAtLevel };
    Kind kind = Kind::emptyLibrary;
    QList<StyleItem> rows;
    QSet<QString> libraryIds;
};
LibrarySection librarySection(QList<StyleItem> library, const QString &levelFilter);

// The catalogue part: the templates not in the library (in catalogue order), kept to one category when a
// filter is set. allInLibrary: nothing is left before the category filter, which is all that shows then.
struct CatalogueSection
{
    bool allInLibrary = false;
    QList<StyleTemplate> rows;
};
CatalogueSection catalogueSection(const QList<StyleTemplate> &templates, const QSet<QString> &libraryIds,
                                  const QString &categoryFilter);

// A tap on a level chip: that level, or no filter when it was the level set.
QString toggledLevel(const QString &current, const QString &tapped);

} // namespace corvella::style_picker
