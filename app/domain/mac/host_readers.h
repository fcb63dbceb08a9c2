#pragma once

// Readers of what the host sends or answers. The host is another program: a key may be missing or carry another
// type, and each reader then takes the value the app assumes rather than failing or guessing from a conversion
// (a string "false" is not a false, a double is not a missing number).

#include "domain/mac/mac_host_settings.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace corvella {

// A finished meeting capture as "stop" on "corvella/mac_audio" names it.
struct HostAudioStop
{
    QString path;
    int offsetMs = 0;
    bool heard = false;
};

// The capture of a "stop" answer: none without a non-empty "path" string (null, or a map without it, is "nothing
// was captured"); an "offsetMs" that is missing, not a number or below 0 counts as 0; "heard" only when true.
std::optional<HostAudioStop> hostAudioStop(const QVariant &answer);

// A "visible" report or answer: the window counts as seen unless the host says false, so that a host that
// answers oddly never stops the app's animations for good.
bool hostWindowVisible(const QVariant &value);

// A "fullScreen" report or answer: full screen only when the host says true.
bool hostFullScreen(const QVariant &value);

// The level of a "micLevel" call, 0 to 1; none when the mic test stopped (a level below 0) or the argument
// carries no number.
std::optional<double> hostMicLevel(const QVariant &argument);

// The text argument of "menu" and "openNote": empty when there is none or it is not a string, and then the call
// does nothing.
QString hostTextArgument(const QVariant &argument);

// The answers of "macSettings" and "permissions", each key defaulted on its own; none for a null or non-map
// answer, which leaves the shown values as they were.
std::optional<MacHostSettings> hostSettings(const QVariant &answer);
std::optional<MacPermissions> hostPermissions(const QVariant &answer);

} // namespace corvella
