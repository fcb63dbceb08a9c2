/*
 * Estimates the strip's height by laying out each card's text off screen with Qt's text layout. A
 * text becomes a wrapped line count times a line height, one card's parts are summed, and the
 * strip takes the largest sum. Nothing is kept between calls, so new banners, another width, font
 * or text scale needs a new call.
 */
#include "features/home/banners/banner_strip_height.h"

#include "core/l10n/script_helpers.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace corvella {

namespace {

constexpr qreal kBannerLineHeight = 1.35;
constexpr qreal kBannerBurmeseLineHeight = 1.65;

QFont bannerFont(const QFont &base, qreal pointSize, QFont::Weight weight)
{
    QFont font(base);
    // Pixel sizes are whole and must be above zero for Qt, hence the floor of 1; 14.3 becomes 14.
    font.setPixelSize(std::max(1, qRound(pointSize)));
    font.setWeight(weight);
    return font;
}

// How many lines the text takes at the width, at most maxLines.
int bannerLineCount(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line is broken inside, so long unspaced text still wraps and is
    // counted.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines < maxLines; line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        ++lines;
    }
    layout.endLayout();
    // Empty text still takes one line, so a card without a title keeps the title's room.
    return std::max(1, lines);
}

qreal bannerTextHeight(const QString &text, qreal size, QFont::Weight weight, const QFont &base, qreal width,
                       int maxLines)
{
    const QFont font = bannerFont(base, size, weight);
    return bannerLineCount(text, font, width, maxLines) * bannerLineHeight(text, size);
}

} // namespace

qreal bannerLineHeight(const QString &text, qreal size)
{
    return size * (hasMyanmar(text) ? kBannerBurmeseLineHeight : kBannerLineHeight);
}

qreal bannerTextBlockHeight(const Banner &banner, qreal textWidth, const QFont &base, qreal textScale)
{
    // A one-line title alone at scale 1 gives 28 + 16 * 1.35 = 49.6, and a two-line one 71.2.
    qreal height = 28 + bannerTextHeight(banner.title, 16 * textScale, QFont::ExtraBold, base, textWidth, 2);
    if (banner.subtitle && !banner.subtitle->isEmpty())
        height += 2 + bannerTextHeight(*banner.subtitle, 13 * textScale, QFont::Normal, base, textWidth, 2);
    if (banner.ctaLabel && !banner.ctaLabel->isEmpty()) {
        const QFontMetricsF label(bannerFont(base, 13 * textScale, QFont::Bold));
        height += 8 + label.height() + 16;
    }
    return height;
}

qreal bannerStripHeight(const QList<Banner> &banners, qreal width, const QFont &base, qreal textScale)
{
    qreal height = width / 2.8;
    for (const Banner &banner : banners) {
        if (banner.imageOnly())
            continue;
        // At width 392 the floor is 140, and the text wraps at 360.
        height = std::max(height, bannerTextBlockHeight(banner, width - 32, base, textScale));
    }
    return height;
}

} // namespace corvella
