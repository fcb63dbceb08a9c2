/*
 * Hands out one shared notice object, created on first use, whose show and close have empty
 * bodies.
 */
#include "domain/audio/metrics/transcription_notification.h"

namespace corvella {

TranscriptionNotification &TranscriptionNotification::instance()
{
    static TranscriptionNotification notification;
    return notification;
}

void TranscriptionNotification::show(const QString &)
{
}

void TranscriptionNotification::close()
{
}

} // namespace corvella
