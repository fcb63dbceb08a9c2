#pragma once

#include <QStringList>

namespace corvella {

// The elements of the system's media framework that Qt's player needs and that this machine lacks. Empty
// where the framework is complete or where Qt plays through the system's own player (macOS, Windows).
//
// On Linux Qt plays through GStreamer, and Qt 6.4 crashes while making a player when base elements are
// missing, so a player is only made once this answers empty. Asked once per process.
QStringList missingMediaElements();

} // namespace corvella
