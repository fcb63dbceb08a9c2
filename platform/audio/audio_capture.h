#pragma once

#include "audio/pcm_format.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace corvella {

// A capture could not start: no input device, or the input refused to open.
class AudioCaptureError : public std::runtime_error
{
public:
    enum class Kind { NoInputDevice, CannotOpen };
    AudioCaptureError(Kind kind, const std::string &what)
        : std::runtime_error(what)
        , m_kind(kind)
    {
    }
    // Defined in one place, as AudioPlayerError's is.
    ~AudioCaptureError() override;
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Audio coming in from the default input (or a stand-in for it) as blocks of 16-bit PCM. Lives in the thread
// that made it; blocks and the end arrive as signals there.
class AudioCapture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioCapture() override = default;

    // Opens the input and starts delivering blocks. Throws AudioCaptureError.
    virtual void start() = 0;
    // Delivers nothing until resume(); the input stays open.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Closes the input; nothing is delivered afterwards. Safe to call at any time, also twice.
    virtual void stop() = 0;
    // The format of the blocks, known once started.
    virtual PcmFormat format() const = 0;

Q_SIGNALS:
    void blockCaptured(const corvella::PcmBlock &block);
    // The input ended by itself: a file at its end, a device that went away. Nothing follows.
    void ended();
    // The input broke; what went wrong, for the log. Nothing follows.
    void failed(const QString &reason);
};

// Makes the capture for one take.
using AudioCaptureFactory = std::function<std::unique_ptr<AudioCapture>()>;

} // namespace corvella
