#pragma once

#include "core/app_listeners/upload_services.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace corvella {

// What the pieces of the one audio import (its run, the job it follows, the estimate) share with the import
// that owns them: its state, the wake lock, the analytics and the clock.
class AudioImportContext
{
public:
    virtual ~AudioImportContext() = default;

    virtual const AudioImportState &current() const = 0;
    virtual void change(const AudioImportChange &change) = 0;
    virtual void replace(AudioImportState state) = 0;
    // Takes or lets go of the wake lock; a failure is logged, never thrown.
    virtual void setWakelock(bool on) = 0;
    virtual void track(const QString &event, QVariantMap params) = 0;
    virtual QDateTime now() const = 0;
    // Removes the audio taken out of a video once its note exists.
    virtual void deleteExtractedAudio() = 0;
};

} // namespace corvella
