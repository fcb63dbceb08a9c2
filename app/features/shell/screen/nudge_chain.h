#pragma once

#include "domain/settings/first_run/first_run_neighbours.h"
#include "features/shell/screen/nudge_chain_steps.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace corvella {

class KeychainStore;

// Keychain item: "true" once the first launch on this machine has passed without prompts.
inline constexpr const char *kShellFirstLaunchQuietDoneKey = "shell_first_launch_quiet_done";

// What the chain works with. Without a keychain the chain never starts; without steps no step of another area
// shows and no push nudge is due.
struct NudgeChainServices
{
    KeychainStore *keychain = nullptr;
    std::shared_ptr<NudgeChainSteps> steps;
    // The areas that own the permission, the reminders and their sheets.
    QPointer<FirstRunNeighbours> neighbours;
    // Whether a prompt may open now: the owner's own check, which the chain also hands to each step.
    std::function<bool()> canInterrupt;
    // Waits the given time on the event loop; unset, a timer does. Tests give a clock of their own.
    std::function<QCoro::Task<void>(int ms)> sleep;
};

// The shell's first-run prompt chain: after the shell's first frame it asks the due one-time questions one at
// a time, never while the user is busy, and shows at most one prompt in a run of the shell. The very first
// launch on a machine shows nothing. While interrupting is not allowed the chain checks again every 3 seconds;
// once the user has been busy for more than 90 seconds only the survey may still come in this run.
class NudgeChain : public QObject
{
    Q_OBJECT
public:
    static constexpr int deferTickMs = 3000;
    static constexpr int deferSettleMs = 2000;
    static constexpr int profileWaitMs = 8000;
    static constexpr int lateLimitSeconds = 90;
    static constexpr int reminderSettleMs = 2000;

    explicit NudgeChain(NudgeChainServices services, QObject *parent = nullptr);

    // Once, after the shell's first frame.
    QCoro::Task<void> runNudgeChain();
    QCoro::Task<void> runChainSteps();
    void deferChain();
    QCoro::Task<bool> runStep(NudgeStep step);
    // The push nudge; on resume (fromChain false) only in a run that passed the first launch and showed nothing.
    QCoro::Task<bool> maybeNudgePush(bool fromChain = false);
    QCoro::Task<bool> maybeIntroduceReminders();

    // The update prompt asks before it shows, and tells the chain when it does.
    bool canShowUpdateDialog(bool sheetOpen) const;
    void updatePromptShown() { m_promptShown = true; }

    bool chainStarted() const { return m_chainStarted; }
    bool chainRunning() const { return m_chainRunning; }
    bool promptShown() const { return m_promptShown; }
    bool deferring() const { return m_deferring; }
    int deferredSeconds() const { return m_deferredSeconds; }
    // A prompt of the shell's own (the what's-new sheet) was shown.
    void markPromptShown() { m_promptShown = true; }

private:
    bool canInterrupt() const;
    QCoro::Task<void> sleep(int ms);
    QCoro::Task<void> deferLoop();

    NudgeChainServices m_services;
    bool m_chainStarted = false;
    bool m_chainRunning = false;
    bool m_promptShown = false;
    bool m_deferring = false;
    int m_deferredSeconds = 0;
    bool m_nudgeInFlight = false;
};

} // namespace corvella
