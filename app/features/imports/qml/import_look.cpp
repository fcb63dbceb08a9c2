/*
 * Gives a lighter red on dark themes, a deeper one otherwise.
 */
#include "import_look.h"

namespace corvella {

QColor ImportLook::destructive(bool dark) { return dark ? QColor(0xF87171) : QColor(0xB42318); }

} // namespace corvella
