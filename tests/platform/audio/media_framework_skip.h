#pragma once

#include "audio/media_backend_check.h"
#include "private_sound_server.h"

#include <QString>

namespace corvella {

// Why a test that plays through Qt's player cannot run here; empty when it can.
inline QString mediaFrameworkSkipReason()
{
    const QStringList missing = missingMediaElements();
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Qt's player needs GStreamer elements this machine lacks (Debian: gstreamer1.0-plugins-base, "
                          "gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio): ")
        + missing.join(QStringLiteral(", "));
}

// Starts the test's own sound server for playback; empty when both it and Qt's player can run, else why not.
inline QString startPlaybackServer(PrivateSoundServer &server)
{
    const QString noFramework = mediaFrameworkSkipReason();
    if (!noFramework.isEmpty())
        return noFramework;
    const QString problem = server.start();
    return problem.isEmpty() ? QString() : QStringLiteral("no private sound server for this test: ") + problem;
}

} // namespace corvella
