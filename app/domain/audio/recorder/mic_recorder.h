#pragma once

#include "domain/audio/recorder/recorder_config.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

namespace corvella {

// The platform recorder behind AudioService: records the default input into one file per start.
class MicRecorder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~MicRecorder() override = default;

    // Whether the app may record the microphone; with prompt, the system may ask the user first.
    virtual QCoro::Task<bool> hasPermission(bool prompt) = 0;
    // Starts writing a take to path. Throws when the input or the encoder cannot start.
    virtual void start(const RecorderConfig &config, const QString &path) = 0;
    // Ends the take; stopped() follows once the file is complete, possibly much later, or never when the
    // encoder hangs (the caller gives up and releases the recorder). The input may stay open for a start that
    // follows at once (a chunk cut); release() closes it.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // The peak level in dBFS of the audio since the last call; the silence floor when none arrived.
    virtual double takeLevelDbfs() = 0;
    // The bytes of audio the encoder has taken in since the running part started; they stop growing when the
    // input or the encoder stalls. This, not the file's length, tells a stall: an encoder's muxer may hold the
    // file at its header for many seconds while audio flows into it.
    virtual qint64 audioBytesTaken() const = 0;
    // Drops whatever still runs and closes the input, at once, without waiting; no stopped() follows.
    virtual void release() = 0;

Q_SIGNALS:
    // The take's file is complete; path is empty when nothing was written.
    void stopped(const QString &path);
};

} // namespace corvella
