/*
 * Makes, keeps and removes the floating recording bar to match the shell's state, and holds the
 * global key that goes with a recording. update is the one place that decides: it releases the bar
 * when it is not wanted, makes it again when the mode has changed, and otherwise only schedules a
 * move. The key has a separate life through registerHotKey and unregisterHotKey, and its action
 * runs a turn after the press.
 */
#include "host/shell/recording_bar.h"

#include "host/platform/floating_views_engine.h"
#include "host/platform/global_hot_keys.h"
#include "host/shell/mac_shell.h"
#include "host/shell/recording_pill.h"
#include "host/shell/recording_pill_model.h"
#include "logging/log.h"

namespace corvella {

RecordingBar::RecordingBar(GlobalHotKeys &hotKeys, Preferences &preferences, MacShell &shell,
                           FloatingViewsEngine &views, PillDesktopSource desktop)
    : m_hotKeys(hotKeys)
    , m_preferences(preferences)
    , m_desktop(std::move(desktop))
    , m_shell(&shell)
    , m_views(views)
    , m_model(std::make_unique<RecordingPillModel>(shell))
{
    m_recenter.setSingleShot(true);
    m_recenter.setInterval(kRecenterMs);
    connect(&m_recenter, &QTimer::timeout, this, [this] {
        if (m_pill)
            m_pill->recenter();
    });
    connect(&m_hotKeys, &GlobalHotKeys::pressed, this, &RecordingBar::hotKeyPressed);
    // A new mode takes effect at once: the bar of the old one is made again.
    connect(&shell, &MacShell::settingsChanged, this, [this] {
        // With no bar up there is nothing to replace; the next update reads the new mode anyway.
        if (m_pill && m_shell && m_shell->pillMode() != m_pillMode)
            update();
    });
}

RecordingBar::~RecordingBar()
{
    m_hotKeys.remove(GlobalHotKeys::recordingBar);
    // The bar's view binds to the model: the bar goes first.
    m_pill.reset();
}

bool RecordingBar::suppressed(const QString &mode, bool recording, bool hidden)
{
    // Hiding counts only while recording, so a hidden bar can come back once the recording has
    // ended.
    return mode == QLatin1String("never") || (hidden && recording);
}

bool RecordingBar::wanted(const QString &mode, const QString &status, bool recording, const QString &after, bool hidden)
{
    // An idle shell still gets a bar while its after text is not empty.
    return !suppressed(mode, recording, hidden) && (status != QLatin1String("idle") || !after.isEmpty());
}

void RecordingBar::update()
{
    if (!m_shell)
        return;
    const MacShell &shell = *m_shell;
    if (!wanted(shell.pillMode(), shell.status(), shell.isRecording(), shell.after(), shell.pillHidden())) {
        release();
        return;
    }
    // The mode is passed only when the bar is shown, so a change needs a new bar.
    if (m_pill && m_pillMode != shell.pillMode())
        release();
    // Starting the running single-shot timer again restarts its wait, so several updates close
    // together lead to one move.
    if (m_pill) {
        // A state message comes every second while recording; the bar moves only when its origin changed.
        m_recenter.start();
        return;
    }
    m_pillMode = shell.pillMode();
    m_pill = std::make_unique<RecordingPill>(m_views.engine(), *m_model, m_preferences, m_desktop);
    m_pill->show(m_pillMode == QLatin1String("always"));
}

void RecordingBar::release()
{
    // Stopped first, so that no move planned for this bar is left to reach the next one.
    m_recenter.stop();
    m_pill.reset();
}

void RecordingBar::registerHotKey(std::function<void()> action)
{
    // Replaced even when the key is already held, so a press runs the latest action.
    m_hotKeyAction = std::move(action);
    if (m_hotKeys.has(GlobalHotKeys::recordingBar))
        return;
    if (m_hotKeys.add(GlobalHotKeys::recordingBar, kHotKeySym, GlobalHotKeys::controlMask | GlobalHotKeys::shiftMask))
        return;
    // Logged once for repeated attempts; unregisterHotKey clears the mark, so the next recording
    // may log it again.
    if (!m_hotKeyRefusalSaid)
        logLine(QStringLiteral("RecordingBar"),
                QStringLiteral("Ctrl+Shift+R is held by another program or this desktop gives no global keys: "
                               "the bar has no key for this recording"));
    m_hotKeyRefusalSaid = true;
}

void RecordingBar::unregisterHotKey()
{
    m_hotKeys.remove(GlobalHotKeys::recordingBar);
    m_hotKeyRefusalSaid = false;
}

void RecordingBar::hotKeyPressed(int id)
{
    // The signal carries the id of whichever key was pressed, so other keys have to be filtered
    // out.
    if (id != GlobalHotKeys::recordingBar || !m_hotKeyAction)
        return;
    // On a later turn, as the key's own event is finished first.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the key may have been given up since the press; unregisterHotKey
        // leaves the action in place, so the key's registration is what tells.
        if (m_hotKeyAction && m_hotKeys.has(GlobalHotKeys::recordingBar))
            m_hotKeyAction();
    });
}

} // namespace corvella
