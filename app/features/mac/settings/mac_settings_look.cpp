/*
 * Returns fixed, fully opaque colours to QML and takes no theme argument, so a caller cannot get a
 * different value per theme.
 */
#include "features/mac/settings/mac_settings_look.h"

namespace corvella {

MacSettingsLook::MacSettingsLook(QObject *parent)
    : QObject(parent)
{
}

QColor MacSettingsLook::recordingAccent()
{
    return QColor::fromRgb(0xFF36B7B9);
}

QColor MacSettingsLook::refusal()
{
    return QColor::fromRgb(0xFFEF4444);
}

} // namespace corvella
