#pragma once

#include "host/shell/pill_desktop_source.h"
#include "host/shell/seams/shell_recording_bar.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace corvella {

class FloatingViewsEngine;
class GlobalHotKeys;
class MacShell;
class Preferences;
class RecordingPill;
class RecordingPillModel;

// The shell's recording bar: shown while a recording runs and while its note is being made, unless the user
// chose never to see it or hid it for this recording; and Ctrl+Shift+R, which hides and shows it while a
// recording runs.
class RecordingBar final : public QObject, public ShellRecordingBar
{
    Q_OBJECT
public:
    // After an update that finds a bar, it is hung from its anchor again this much later.
    static constexpr int kRecenterMs = 50;
    // Ctrl+Shift+R.
    static constexpr quint32 kHotKeySym = 0x72;

    // The bar of the shell whose state it shows (it is the shell's part); none is owned.
    RecordingBar(GlobalHotKeys &hotKeys, Preferences &preferences, MacShell &shell, FloatingViewsEngine &views,
                 PillDesktopSource desktop = &PillDesktop::current);
    ~RecordingBar() override;

    // The bar goes in every state with "never", and while a recording runs when the user hid it.
    static bool suppressed(const QString &mode, bool recording, bool hidden);
    // Not suppressed, and a recording runs, stops or is followed by its note.
    static bool wanted(const QString &mode, const QString &status, bool recording, const QString &after, bool hidden);

    void registerHotKey(std::function<void()> action) override;
    void unregisterHotKey() override;
    void update() override;

    // The bar now shown (tests).
    RecordingPill *pill() const { return m_pill.get(); }
    RecordingPillModel *model() const { return m_model.get(); }

private:
    void release();
    void hotKeyPressed(int id);

    GlobalHotKeys &m_hotKeys;
    Preferences &m_preferences;
    PillDesktopSource m_desktop;
    QPointer<MacShell> m_shell;
    // The host's floating views make the bar's; the bars end before the model they bind to.
    FloatingViewsEngine &m_views;
    std::unique_ptr<RecordingPillModel> m_model;
    std::unique_ptr<RecordingPill> m_pill;
    // The mode the present bar was made for: a bar of another mode is made again.
    QString m_pillMode;
    QTimer m_recenter;
    std::function<void()> m_hotKeyAction;
    // Said once per recording, not at every state message that tries again.
    bool m_hotKeyRefusalSaid = false;
};

} // namespace corvella
