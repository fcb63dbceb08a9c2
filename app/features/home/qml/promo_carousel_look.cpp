/*
 * Picks an announcement card's gradient by an exact match of its variant name, with one fallback
 * pair for other names, and leaves line height to the banner strip's own measure.
 */
#include "promo_carousel_look.h"

#include "features/home/banners/banner_strip_height.h"

namespace corvella {

QColor PromoCarouselLook::gradientStart(const QString &variant)
{
    if (variant == QLatin1String("info"))
        return QColor(0x15, 0x5E, 0x75);
    if (variant == QLatin1String("success"))
        return QColor(0x04, 0x78, 0x57);
    return QColor(0x1A, 0x72, 0x78);
}

QColor PromoCarouselLook::gradientEnd(const QString &variant)
{
    // Both named variants run into the colour that starts the fallback gradient.
    if (variant == QLatin1String("info") || variant == QLatin1String("success"))
        return QColor(0x1A, 0x72, 0x78);
    return QColor(0x14, 0x59, 0x5E);
}

qreal PromoCarouselLook::lineHeight(qreal size, const QString &text)
{
    return bannerLineHeight(text, size);
}

} // namespace corvella
