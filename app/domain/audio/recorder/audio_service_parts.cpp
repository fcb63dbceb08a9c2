/*
 * Supplies a stock configuration, a new caller-owned timer on each call, and the clock.
 */
#include "domain/audio/recorder/audio_service_parts.h"

#include <QDateTime>

namespace corvella {

AppConfig AudioServiceParts::appConfig() const
{
    return AppConfig::defaults();
}

std::unique_ptr<TriageTimer> AudioServiceParts::makeTimer()
{
    return std::make_unique<QtTriageTimer>();
}

qint64 AudioServiceParts::nowMs() const
{
    // Can repeat or step back when the system clock is adjusted.
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace corvella
