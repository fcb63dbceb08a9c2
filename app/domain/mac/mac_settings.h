#pragma once

#include "domain/mac/dictation_clash.h"
#include "domain/mac/mac_host_settings.h"

#include <QList>
#include <QVariant>

#include <optional>

namespace corvella {

// One "macSettings" answer as the desktop settings panes show it: the host's own settings, which the app never
// stores. Beyond the shared reading of each key, the panes need the build kind (a host that may only copy the
// dictated text answers "copy") and the clash list parsed.
struct MacSettings
{
    MacHostSettings host;
    // True only for "copy": "type", a missing mode or anything else is a host that types into other apps.
    bool copyOnly = false;
    QList<DictationClash> clashes;

    // None for a null or non-map answer, which leaves the pane as it was.
    static std::optional<MacSettings> fromAnswer(const QVariant &answer);
};

} // namespace corvella
