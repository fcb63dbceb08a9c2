#pragma once

#include <QColor>

namespace corvella {

// Tinted backgrounds and foregrounds derived from a feature's own colour, for badges and chips.
class AppColors
{
public:
    // The colour at alpha 0.18 on dark, 0.10 on light.
    static QColor accentBg(const QColor &color, bool dark);
    // On dark, the colour mixed toward white by 0.42; on light, toward 0xFF13212F by 0.35.
    static QColor accentFg(const QColor &color, bool dark);
    // Linear interpolation of each channel from a to b by t.
    static QColor mix(const QColor &a, const QColor &b, double t);
    // The teal that marks a chosen note, a chosen entry and the links among notes: 0xFF1A7278 on light,
    // 0xFF5FD4DA on dark. Shared so that the note cards and the palette's chosen row keep one colour.
    static QColor teal(bool dark);
};

} // namespace corvella
