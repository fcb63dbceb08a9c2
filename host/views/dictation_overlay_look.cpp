/*
 * Turns the tone names from DictationOverlayContent::iconTone() into palette colours; "warning"
 * and any unknown or empty name give the warning colour.
 */
#include "host/views/dictation_overlay_look.h"

namespace corvella {

QColor DictationOverlayLook::tone(const QString &name)
{
    if (name == QLatin1String("accent"))
        return accent();
    if (name == QLatin1String("success"))
        return success();
    if (name == QLatin1String("muted"))
        return muted();
    if (name == QLatin1String("refusal"))
        return refusal();
    return warning();
}

} // namespace corvella
