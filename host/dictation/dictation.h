#pragma once

#include "audio/audio_capture.h"
#include "host/dictation/dictation_audio_queue.h"
#include "host/dictation/dictation_clash_source.h"
#include "host/dictation/dictation_clipboard.h"
#include "host/dictation/dictation_desktop.h"
#include "host/dictation/dictation_insertion.h"
#include "host/dictation/dictation_overlay_sink.h"
#include "host/dictation/dictation_phase.h"
#include "host/dictation/dictation_recorder.h"
#include "host/dictation/dictation_shortcut.h"
#include "host/dictation/dictation_shortcut_recorder.h"
#include "host/dictation/dictation_shell.h"
#include "host/dictation/text_target.h"
#include "host/shell/seams/shell_dictation.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

struct VoiceCheckOutcome;

// System-wide dictation: one controller for the life of the host. It watches the dictation key, runs every
// take through its phases (listening, writing, then the outcome shown for a while), owns the microphone and
// the audio thread it runs on, numbers every take (work begun for a take is dropped once the number moved on),
// runs the settings screen's microphone test and puts the text it gets back where the user was typing. Lives
// on the main thread.
class Dictation : public QObject, public ShellDictation
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap phase READ phaseMap NOTIFY phaseChanged)

public:
    static constexpr int kLevelTickMs = 1000 / 30;
    static constexpr qint64 kMicTestMs = 5000;
    static constexpr qint64 kTapMs = 350;
    static constexpr qint64 kDoubleTapMs = 600;
    static constexpr qint64 kShortestTakeMs = 1000;
    static constexpr qint64 kNotHeardYetMs = 1300;
    static constexpr qint64 kWarmEveryMs = 4000;
    static constexpr qint64 kSecondsLeftMs = 110000;
    static constexpr qint64 kLongestTakeMs = 120000;
    // Keysyms of the dictation keys: Right Alt, Left Alt, and the Fn key where the keyboard reports it.
    static constexpr quint32 kRightAlt = 0xffea;
    static constexpr quint32 kLeftAlt = 0xffe9;
    static constexpr quint32 kFn = 0x100811d0;
    static constexpr quint32 kEscapeKeysym = 0xff1b;

    static quint32 keysymOfKey(const QString &key);

    bool isWatching() const override;
    void startWatching() override;
    void stopWatching() override;
    void resume() override;
    // Starts watching at the user's request; where no key can be watched, says so on screen.
    void turnOn() override;
    // "dictationMode" ("type" or "copy") and "inputMonitoring" (whether the dictation key can be watched).
    QVariantMap settingAnswers() const override;
    void received(const std::optional<QString> &text, std::optional<qint64> take) override;
    void failed(const std::optional<QString> &reason, std::optional<qint64> take) override;
    void setOutputTag(const std::optional<QString> &tag) override
    {
        if (tag == m_outputTag)
            return;
        m_outputTag = tag;
        Q_EMIT outputTagChanged();
    }

    // A message with its icon shown for the given time.
    void flash(const QString &message, const QString &icon, int milliseconds);
    void showOverlay();
    // Hides the overlay after the delay, when nothing shows it again first.
    void hide(int afterMs);
    // Where the overlay shows; not owned, and kept by the caller for the controller's life.
    void setOverlay(DictationOverlaySink *overlay) { m_overlay = overlay ? overlay : &m_noOverlay; }
    // Where key clashes are known; not owned, likewise.
    void setClashSource(DictationClashSource *clashes)
    {
        m_clashes = clashes ? clashes : &m_noClashes;
        m_shortcutRecorder.setClashSource(*m_clashes);
    }

    // Whether takes go by the shortcut and their text is copied, not pasted.
    bool copies() const { return m_desktop.shortcutMode; }
    DictationShortcut shortcut() const;
    bool shortcutTaken() const { return m_shortcutTaken; }
    // The next combination pressed in this program becomes the shortcut: its stored form and name, an
    // "error" ("modifier", "system", "taken"), or nothing when the recording was cancelled or replaced.
    QCoro::Task<QVariant> recordShortcut() override;
    void cancelRecording() override;
    DictationShortcutRecorder &shortcutRecorder() { return m_shortcutRecorder; }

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
    // The Copy buttons of the overlay: the last text on the clipboard again, and "Copied" at the caret for a
    // moment. Nothing without a last text.
    void copyLastText();
    // The card's Open Settings: the desktop's accessibility settings, and the card goes at once.
    void openAccessibilitySettings();
    void openInputMonitoring();

    const DictationPhase &phase() const { return m_phase; }
    // The phase for views: "kind", "message", "icon", "why", "flag".
    QVariantMap phaseMap() const;
    // The caret the overlay is placed against, in the screen's coordinates.
    std::optional<QRect> anchor() const { return m_anchor; }
    double level() const { return m_level; }
    std::optional<QString> listeningHint() const { return m_listeningHint; }
    std::optional<QString> outputTag() const { return m_outputTag; }
    bool sessionHandsFree() const { return m_sessionHandsFree; }
    std::optional<QString> lastText() const { return m_lastText; }
    // How long the take has listened, and how long it has been written down; none outside those times.
    std::optional<qint64> listenedMs() const { return m_listeningSinceMs ? std::optional(sinceMs(m_listeningSinceMs)) : std::nullopt; }
    std::optional<qint64> writingMs() const { return m_writingSinceMs ? std::optional(sinceMs(m_writingSinceMs)) : std::nullopt; }
    qint64 take() const { return m_take; }
    bool micTestRunning() const { return m_micTestTimer != nullptr; }
    // Moves the take counter on, so that whatever an earlier take (or test) still has running is dropped.
    qint64 advanceTake() { return ++m_take; }

Q_SIGNALS:
    void phaseChanged();
    void levelChanged();
    void outputTagChanged();

private:
    void micTestTick(qint64 take);
    void setPhase(DictationPhase phase);
    bool registerShortcut();
    void updateEscape();
    void hotKeyPressed(int id);
    void onDictationKey(bool down);
    void onEscape();
    void onOtherKey();
    void pressed();
    void released();
    void finish();
    void cancel(bool announce);
    void startTake();
    void microphoneStarted(qint64 take, QString failure);
    void startListeningTimers();
    void stopListeningTimers();
    void levelTick();
    void checked(qint64 take, std::shared_ptr<VoiceCheckOutcome> outcome);
    void notHeard(const VoiceCheckOutcome &outcome);
    void hidden();
    QString label(const QString &key, const QString &english) const { return m_shell.text(key, english); }
    qint64 sinceMs(const std::optional<qint64> &start) const { return start ? m_clockMs() - *start : 0; }
    bool handsFreeNow() const { return m_shell.handsFree() || m_sessionHandsFree; }

    DictationShell &m_shell;
    DictationDesktop m_desktop;
    std::function<qint64()> m_clockMs;
    DictationPhase m_phase;
    qint64 m_take = 0;
    std::optional<QRect> m_anchor;
    double m_level = 0;
    std::optional<qint64> m_listeningSinceMs;
    std::optional<qint64> m_writingSinceMs;
    std::optional<qint64> m_lastTapAtMs;
    std::optional<qint64> m_lastWarmMs;
    std::optional<QString> m_listeningHint;
    std::optional<QString> m_outputTag;
    std::optional<QString> m_lastText;
    bool m_keyDown = false;
    bool m_sessionHandsFree = false;
    QTimer m_levelTimer;
    QTimer m_hideTimer;
    DictationOverlaySink m_noOverlay;
    DictationOverlaySink *m_overlay = &m_noOverlay;
    DictationClashSource m_noClashes;
    DictationClashSource *m_clashes = &m_noClashes;
    bool m_shortcutTaken = false;
    bool m_escapeUnwatchedLogged = false;
    TextTarget m_target;
    DictationClipboard m_clipboard;
    DictationInsertion m_insertion;
    DictationShortcutRecorder m_shortcutRecorder;
    // Touched only on the audio thread, apart from its locked reads.
    DictationRecorder m_microphone;
    std::unique_ptr<QTimer> m_micTestTimer;
    qint64 m_micTestStartedMs = 0;
    // Last, so that it is the first to go: its thread ends before the microphone it drives is destroyed.
    DictationAudioQueue m_audioQueue;
};

} // namespace corvella
