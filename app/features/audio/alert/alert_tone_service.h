#pragma once

#include "providers/provider.h"

#include <QObject>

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

// Plays nothing; the app's player-backed service takes its place.
class SilentAlertToneService : public AlertToneService
{
    Q_OBJECT
public:
    using AlertToneService::AlertToneService;
    void play() override {}
};

extern const Provider<AlertToneService> alertToneServiceProvider;

} // namespace corvella
