/*
 * Gives QML the row-count rules of extraction_layout and derives a section's fill and outline from
 * one base colour, keeping no state between calls.
 */
#include "features/notes/extraction/qml/extraction_look.h"

#include "features/notes/extraction/extraction_layout.h"

namespace corvella {

namespace {

QColor withAlpha(QColor color, double alpha)
{
    // Replaces the alpha instead of scaling it: a base at 0.5 becomes 0.11, not 0.055.
    color.setAlphaF(alpha);
    return color;
}

} // namespace

int ExtractionLook::shownRowCount(int rows, bool expanded, bool forced) const
{
    return extraction_layout::shownRowCount(rows, expanded, forced);
}

bool ExtractionLook::showsShowAll(int rows, bool expanded, bool forced) const
{
    return extraction_layout::showsShowAll(rows, expanded, forced);
}

QColor ExtractionLook::sectionTint(const QColor &base, bool dark) const
{
    return withAlpha(base, dark ? 0.11 : 0.10);
}

QColor ExtractionLook::sectionLine(const QColor &base, bool dark) const
{
    return withAlpha(base, dark ? 0.22 : 0.16);
}

QColor ExtractionLook::actionItemsColor()
{
    return QColor::fromRgba(extraction_layout::spec(extractionSections::actionItems).base);
}

} // namespace corvella
