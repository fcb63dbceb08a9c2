/*
 * Picks the fully opaque background: very dark blue or white.
 */
#include "app_lock_look.h"

namespace corvella {

QColor AppLockLook::background(bool dark)
{
    return dark ? QColor::fromRgb(0x0A, 0x14, 0x20) : QColor(Qt::white);
}

} // namespace corvella
