/*
 * Three fixed, opaque colours, written as alpha, red, green, blue: the leading FF is the alpha.
 */
#include "main/startup_error_look.h"

namespace corvella {

QColor StartupErrorLook::background() { return QColor::fromRgba(0xFF0F172A); }
QColor StartupErrorLook::explanation() { return QColor::fromRgba(0xFFCBD5E1); }
QColor StartupErrorLook::details() { return QColor::fromRgba(0xFFE2E8F0); }

} // namespace corvella
