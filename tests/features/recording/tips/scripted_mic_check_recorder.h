#pragma once

#include "audio/audio_capture.h"
#include "domain/audio/recorder/recorder_errors.h"
#include "features/recording/tips/mic_check_recorder.h"

#include <QCoroTimer>
#include <QTimer>

#include <chrono>
#include <stdexcept>

namespace corvella::test {

// A check recorder that plays a list of levels (dBFS) at a fixed pace once started, and whose stop takes a
// little while, as a real capture's does. It can refuse the microphone or fail to start.
class ScriptedMicCheckRecorder : public MicCheckRecorder
{
    Q_OBJECT
public:
    enum class StartOutcome { capture, refused, busy, noDevice };

    QList<double> levels;
    std::chrono::milliseconds pace{5};
    std::chrono::milliseconds stopTakes{100};
    StartOutcome outcome = StartOutcome::capture;
    int starts = 0;
    int stops = 0;
    // True from a successful start until the capture has really ended.
    bool live = false;

protected:
    QCoro::Task<void> startCapture() override
    {
        ++starts;
        if (outcome == StartOutcome::refused)
            throw MicPermissionDeniedException(false);
        if (outcome == StartOutcome::busy)
            throw std::runtime_error("device busy");
        if (outcome == StartOutcome::noDevice)
            throw AudioCaptureError(AudioCaptureError::Kind::NoInputDevice, "no audio input device is available");
        live = true;
        m_next = 0;
        m_feed.setInterval(pace);
        connect(&m_feed, &QTimer::timeout, this, &ScriptedMicCheckRecorder::feed, Qt::UniqueConnection);
        m_feed.start();
        co_return;
    }

    QCoro::Task<void> stopCapture() override
    {
        ++stops;
        m_feed.stop();
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(stopTakes);
        co_await wait;
        live = false;
    }

private:
    void feed()
    {
        if (m_next >= levels.size()) {
            m_feed.stop();
            return;
        }
        publishAmplitude(levels.at(m_next++));
    }

    QTimer m_feed;
    qsizetype m_next = 0;
};

} // namespace corvella::test
