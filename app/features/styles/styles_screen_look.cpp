/*
 * Gives the screen's colours as fixed RGB values, chosen by level key or by theme. Keys are
 * matched exactly, so a stored level has to be normalised before it is looked up here.
 */
#include "features/styles/styles_screen_look.h"

namespace corvella {

QColor StylesScreenLook::levelColour(const QString &key)
{
    if (key == QLatin1String("LOW"))
        return QColor::fromRgb(0x059669);
    if (key == QLatin1String("MEDIUM"))
        return QColor::fromRgb(0xD97706);
    if (key == QLatin1String("HIGH"))
        return QColor::fromRgb(0x7C3AED);
    // An empty key ends here as well.
    return QColor::fromRgb(0x465F78);
}

QColor StylesScreenLook::accent(bool dark)
{
    return dark ? QColor::fromRgb(0x5FD4DA) : QColor::fromRgb(0x1A7278);
}

QColor StylesScreenLook::destructive(bool dark)
{
    return dark ? QColor::fromRgb(0xEF4444) : QColor::fromRgb(0xB42318);
}

QColor StylesScreenLook::onAccent(bool dark)
{
    return dark ? QColor::fromRgb(0x0A1420) : QColor::fromRgb(0xFFFFFF);
}

} // namespace corvella
