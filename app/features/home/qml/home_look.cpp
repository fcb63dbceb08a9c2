/*
 * Supplies the home screen's colours, mostly by laying a theme-dependent opacity over a fixed or
 * passed-in colour. The placeholder bar is the exception and uses two opaque greys.
 */
#include "home_look.h"

namespace corvella {

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

const QColor kAccentBg(0x36B7B9);
const QColor kAmber(0xF59E0B);

} // namespace

QColor HomeLook::accentTile(bool dark) { return withAlpha(kAccentBg, dark ? 0.22 : 0.14); }
QColor HomeLook::stepCircle(const QColor &primary, bool dark) { return withAlpha(primary, dark ? 0.15 : 0.10); }
QColor HomeLook::placeholderBar(bool dark) { return dark ? QColor(0x33414E) : QColor(0xE2E8EE); }
QColor HomeLook::noticeFill(bool dark) { return withAlpha(kAmber, dark ? 0.16 : 0.10); }
QColor HomeLook::noticeBorder(bool dark) { return withAlpha(kAmber, dark ? 0.45 : 0.35); }
QColor HomeLook::notice() { return kAmber; }
// Scales the divider's own opacity instead of replacing it: a divider at 0.8 gives a border at
// 0.4.
QColor HomeLook::cardBorder(const QColor &divider) { return withAlpha(divider, divider.alphaF() * 0.5); }

} // namespace corvella
