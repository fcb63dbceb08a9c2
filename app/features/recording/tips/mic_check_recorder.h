#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

namespace corvella {

class AudioService;

// The microphone capture of the recording tips' check: levels in dBFS, one every 50 ms, and nothing kept.
// It also lends the microphone back to a recording: a record flow that finds it capturing awaits
// handBack, which ends the check without a verdict and returns once the capture has stopped.
class MicCheckRecorder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MicCheckRecorder() override;

    // Starts capturing. Throws MicPermissionDeniedException when the microphone is refused, and the
    // capture's own errors when it cannot start.
    QCoro::Task<void> start();
    // Stops capturing and discards what was captured; a second call waits for the first. Errors of the
    // capture reach the caller, after which it no longer counts as capturing.
    QCoro::Task<void> stop();
    // Whether a check holds the microphone (starting, capturing or stopping).
    bool capturing() const { return m_starting || m_capturing || m_stopping; }
    // Ends a running check for a recording that wants the microphone; returns once its capture has ended.
    QCoro::Task<void> handBack();

signals:
    // One level in dBFS while capturing.
    void amplitude(double dbfs);
    // The check that holds the microphone is asked to end without a verdict.
    void handBackRequested();
    void startSettled();
    void captureEnded();

protected:
    virtual QCoro::Task<void> startCapture() = 0;
    virtual QCoro::Task<void> stopCapture() = 0;
    // Levels reach listeners only while capturing.
    void publishAmplitude(double dbfs);

private:
    bool m_starting = false;
    bool m_capturing = false;
    bool m_stopping = false;
};

// The recorder the tips' check uses; tests put a file-fed one in its place.
extern const Provider<MicCheckRecorder> micCheckRecorderProvider;

} // namespace corvella
