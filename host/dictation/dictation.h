#pragma once

#include "audio/audio_capture.h"
#include "host/dictation/dictation_audio_queue.h"
#include "host/dictation/dictation_clipboard.h"
#include "host/dictation/dictation_desktop.h"
#include "host/dictation/dictation_insertion.h"
#include "host/dictation/dictation_phase.h"
#include "host/dictation/dictation_recorder.h"
#include "host/dictation/text_target.h"
#include "host/shell/seams/shell_dictation.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class DictationShell;

// System-wide dictation: one controller for the life of the host. It owns the microphone and the audio thread
// it runs on, numbers every take (work begun for a take is dropped once the number moved on), runs the
// settings screen's microphone test and puts the text it gets back where the user was typing. Lives on the
// main thread.
class Dictation : public QObject, public ShellDictation
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap phase READ phaseMap NOTIFY phaseChanged)

public:
    static constexpr int kLevelTickMs = 1000 / 30;
    static constexpr qint64 kMicTestMs = 5000;

    // The factory makes the microphone at each start, on the audio thread; the clock counts milliseconds.
    Dictation(DictationShell &shell, DictationDesktop desktop, AudioCaptureFactory makeMicrophone,
              std::function<qint64()> clockMs, QObject *parent = nullptr);
    ~Dictation() override;

    void startMicTest() override;
    void stopMicTest() override;

    // Types the text into the focused text box of the application in front; where that cannot work the text
    // is left on the clipboard and the copy card says why.
    void paste(const QString &text);
    // Puts the text on the clipboard for the user's own paste.
    void copy(const QString &text);
    void showCopyCard(const QString &text, const QString &why, bool settings);
    void inserted();
    // The card's Open Settings: the desktop's accessibility settings, and the card goes at once.
    void openAccessibilitySettings();
    void openInputMonitoring();

    const DictationPhase &phase() const { return m_phase; }
    // The phase for views: "kind", "message", "icon", "why", "flag".
    QVariantMap phaseMap() const;
    // The caret the overlay is placed against, in the screen's coordinates.
    std::optional<QRect> anchor() const { return m_anchor; }
    qint64 take() const { return m_take; }
    bool micTestRunning() const { return m_micTestTimer != nullptr; }
    // Moves the take counter on, so that whatever an earlier take (or test) still has running is dropped.
    qint64 advanceTake() { return ++m_take; }

Q_SIGNALS:
    void phaseChanged();

private:
    void micTestTick(qint64 take);
    void setPhase(DictationPhase phase);

    DictationShell &m_shell;
    DictationDesktop m_desktop;
    std::function<qint64()> m_clockMs;
    DictationPhase m_phase;
    qint64 m_take = 0;
    std::optional<QRect> m_anchor;
    TextTarget m_target;
    DictationClipboard m_clipboard;
    DictationInsertion m_insertion;
    // Touched only on the audio thread, apart from its locked reads.
    DictationRecorder m_microphone;
    std::unique_ptr<QTimer> m_micTestTimer;
    qint64 m_micTestStartedMs = 0;
    // Last, so that it is the first to go: its thread ends before the microphone it drives is destroyed.
    DictationAudioQueue m_audioQueue;
};

} // namespace corvella
