#pragma once

#include "core/errors/network_verdict.h"
#include "core/recording_strip/recording_state.h"
#include "features/shell/screen/nudge_chain.h"
#include "features/shell/screen/recorder_keys.h"
#include "features/shell/screen/shell_services.h"
#include "lifecycle/lifecycle_source.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QString>

#include <optional>

namespace corvella {

class ShellNeighbours;

// The shell around the four tabs, as its views see it: whether the recorder is expanded, the height the
// collapsed panel takes, whether something is under way, and what the shell does for its buttons, keys,
// listeners and lifecycle. The views bind to it; every decision is made here.
class ShellScreenState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(double panelHeight READ panelHeight NOTIFY panelHeightChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY windowWidthChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool recordBusy READ recordBusy NOTIFY recordBusyChanged)

public:
    // The services stay the caller's and outlive the state, or are taken away first; none reads as idle.
    explicit ShellScreenState(ShellServices *services = nullptr, QObject *parent = nullptr);
    ~ShellScreenState() override;

    // The shell's view model joins the services once the app's providers are reachable.
    void setServices(ShellServices *services);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    double panelHeight() const { return m_panelHeight; }
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    bool wide() const;
    // A recording, a transcription or an import is under way (or shows its outcome).
    bool busy() const;
    bool recordBusy() const { return m_recordBusy; }
    bool sheetOpen() const;

    // The recorder panel, once it exists; null when it goes.
    Q_INVOKABLE void setPanel(QObject *panel);
    // The collapsed panel's measured height; kept only while the recorder is collapsed.
    Q_INVOKABLE void reportPanelHeight(double height);

    // The record button, the record slot and the "record" command: the guarded start of a recording, one at a
    // time; on a narrow window the recorder expands once the recording runs.
    Q_INVOKABLE void recordTap();
    QCoro::Task<> runRecordTap();
    // The live button: expands the recorder, or asks the panel to open what it shows.
    Q_INVOKABLE void openPanel();
    // The record slot while busy: minimises an expanded recorder, otherwise opens it.
    Q_INVOKABLE void togglePanel();
    // A back navigation was refused while the recorder was expanded: the panel collapses for back, or the
    // shell collapses it.
    Q_INVOKABLE void popRefused();
    // The "back" command: collapses the expanded recorder when nothing lies above the shell, else pops.
    Q_INVOKABLE void back();
    // A key press on the shell; true when it was handled.
    bool recorderKey(RecorderKey key, bool keyDown, bool typing);
    Q_INVOKABLE bool recorderKey(int qtKey, bool typing);
    // Shows a branch; the current one goes back to its root. Another branch is logged as a screen view.
    Q_INVOKABLE void switchTab(int branch);
    // Whether an unasked prompt may open now.
    Q_INVOKABLE bool canInterrupt() const;
    // The update prompt asks before it shows an update sheet, and says when it does: nothing else is shown then.
    Q_INVOKABLE bool canShowUpdateDialog() const;
    Q_INVOKABLE void updatePromptShown();
    // The first-run prompt chain, when the services give one.
    NudgeChain *nudgeChain() const { return m_nudges; }
    // Something asked for the what's-new sheet: it shows once interrupting is allowed.
    void whatsNewRequested();

    // Listeners.
    void expandRequested();
    void startRequested();
    void importTriggerChanged(bool value);
    void drainSharedRoute();
    void profileChanged();
    // The language the user chose for the app (none: no choice); reminders follow a new language.
    void localeChanged(const std::optional<QString> &languageCode);
    void networkChanged(NetworkStatus status);
    void lifecycleChanged(AppLifecycleState state);
    // Something busy() reads changed.
    void refreshBusy();

    // The shell came up: the heartbeat, the device, push, reminders and the configuration.
    void start(NetworkStatus network, const std::optional<QString> &languageCode);
    // After the shell's first frame: recoveries, waiting imports and documents, the outbox and the prompts.
    void afterFirstFrame();

signals:
    void expandedChanged();
    void panelHeightChanged();
    void windowWidthChanged();
    void busyChanged();
    void recordBusyChanged();

private:
    // Calls a function of the panel when it has one; false when there is no panel or no such function.
    bool callPanel(const char *function, bool *answer = nullptr);
    void openImportCard();
    ShellServices &services() const;
    ShellNeighbours *neighbours() const;
    void makeNudgeChain();
    void runDetached(QCoro::Task<> task, const QString &what);

    ShellServices *m_services = nullptr;
    QPointer<QObject> m_panel;
    bool m_expanded = false;
    double m_panelHeight = 0;
    double m_windowWidth = 0;
    bool m_recordBusy = false;
    bool m_busy = false;
    NetworkStatus m_network = NetworkStatus::online;
    std::optional<QString> m_languageCode;
    AppLifecycleState m_lifecycle = AppLifecycleState::resumed;
    NudgeChain *m_nudges = nullptr;
    QTimer *m_whatsNewRetry = nullptr;
};

} // namespace corvella
