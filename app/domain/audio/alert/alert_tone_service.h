#pragma once

#include "audio/audio_player.h"
#include "providers/provider.h"

#include <QObject>

#include <memory>

namespace corvella {

// Sounds a short double beep without blocking the caller. It never fails: a missing sound device or a
// player error is swallowed, because the beep is only a courtesy to a speaker who forgot the recorder.
class AlertToneService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AlertToneService() override;

    virtual void play() = 0;
};

extern const Provider<AlertToneService> alertToneServiceProvider;

} // namespace corvella
