#pragma once

#include "host/dictation/voice_check.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvella {

// A finished take after the check: the verdict and, for speech, the clip encoded for the app.
struct VoiceCheckOutcome
{
    VoiceCheck::Result result;
    std::optional<QByteArray> audio;
    QString mime;
    qint64 recordedSamples = 0;
};

} // namespace corvella
