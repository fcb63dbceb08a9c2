/*
 * Supplies the hit colour for light and dark, and passes it as CSS text to the markup builder, so
 * that a text's highlight always matches highlightFill.
 */
#include "features/search/screen/search_look.h"

#include "features/search/screen/search_highlight.h"

namespace corvella {

QColor SearchLook::highlightFill(bool dark)
{
    if (!dark)
        return QColor::fromRgba(0xFFD0F4F5);
    QColor teal = QColor::fromRgba(0xFF36B7B9);
    teal.setAlphaF(0.22f);
    return teal;
}

QString SearchLook::highlighted(const QString &text, const QString &query, bool dark)
{
    // Rich text takes a colour with its opacity as rgba().
    const QColor fill = highlightFill(dark);
    // Light gives "rgba(208,244,245,1.00)", dark "rgba(54,183,185,0.22)": channels as 0-255,
    // opacity as a fraction with two decimals.
    const QString css = QStringLiteral("rgba(%1,%2,%3,%4)")
                            .arg(fill.red())
                            .arg(fill.green())
                            .arg(fill.blue())
                            .arg(fill.alphaF(), 0, 'f', 2);
    return highlightMarkup(highlightRuns(text, query), css);
}

} // namespace corvella
