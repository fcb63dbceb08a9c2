#pragma once

#include "features/home/banners/banner_targeting.h"

#include <QFont>
#include <QList>

namespace corvella {

// One line of a card's text at this size: 1.35 times the size, more for Burmese, whose marks stack above and
// below the letters and would touch the next line.
qreal bannerLineHeight(const QString &text, qreal size);

// The height of one banner's text block laid out at textWidth: 28, the title (at most 2 lines), then when
// present 2 and the subtitle (at most 2 lines), then when present 8, the action label (1 line) and 16 for its
// pill. The sizes are the card's (16 and 13 points, bannerLineHeight) times textScale, in the family of base.
qreal bannerTextBlockHeight(const Banner &banner, qreal textWidth, const QFont &base, qreal textScale = 1.0);

// The strip's height at the available width: the larger of width / 2.8 and the tallest text block at
// width - 32; image-only banners with an image are not measured.
qreal bannerStripHeight(const QList<Banner> &banners, qreal width, const QFont &base, qreal textScale = 1.0);

} // namespace corvella
