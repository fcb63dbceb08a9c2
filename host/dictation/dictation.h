#pragma once

#include "audio/audio_capture.h"
#include "host/dictation/dictation_audio_queue.h"
#include "host/dictation/dictation_phase.h"
#include "host/dictation/dictation_recorder.h"
#include "host/shell/seams/shell_dictation.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvella {

class DictationShell;

// System-wide dictation: one controller for the life of the host. It owns the microphone and the audio thread
// it runs on, numbers every take (work begun for a take is dropped once the number moved on) and runs the
// settings screen's microphone test. Lives on the main thread.
class Dictation : public QObject, public ShellDictation
{
    Q_OBJECT

public:
    static constexpr int kLevelTickMs = 1000 / 30;
    static constexpr qint64 kMicTestMs = 5000;

    // The factory makes the microphone at each start, on the audio thread; the clock counts milliseconds.
    Dictation(DictationShell &shell, AudioCaptureFactory makeMicrophone, std::function<qint64()> clockMs,
              QObject *parent = nullptr);
    ~Dictation() override;

    void startMicTest() override;
    void stopMicTest() override;

    const DictationPhase &phase() const { return m_phase; }
    qint64 take() const { return m_take; }
    bool micTestRunning() const { return m_micTestTimer != nullptr; }
    // Moves the take counter on, so that whatever an earlier take (or test) still has running is dropped.
    qint64 advanceTake() { return ++m_take; }

private:
    void micTestTick(qint64 take);

    DictationShell &m_shell;
    std::function<qint64()> m_clockMs;
    DictationPhase m_phase;
    qint64 m_take = 0;
    // Touched only on the audio thread, apart from its locked reads.
    DictationRecorder m_microphone;
    std::unique_ptr<QTimer> m_micTestTimer;
    qint64 m_micTestStartedMs = 0;
    // Last, so that it is the first to go: its thread ends before the microphone it drives is destroyed.
    DictationAudioQueue m_audioQueue;
};

} // namespace corvella
