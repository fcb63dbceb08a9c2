/*
 * Turns a strip line's dot value into its colour; a value other than amber or green, grey
 * included, gets the caller's disabled colour.
 */
#include "features/dictation/qml/dictation_look.h"

#include "features/dictation/qml/dictation_status.h"

namespace corvella {

QColor DictationLook::dotColor(int dot, const QColor &disabled)
{
    switch (dot) {
    case DictationStripLine::amber:
        return amber();
    case DictationStripLine::green:
        return green();
    default:
        return disabled;
    }
}

} // namespace corvella
