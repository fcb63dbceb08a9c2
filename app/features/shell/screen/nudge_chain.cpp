/*
 * Runs the first-run prompts in a fixed order until one shows, and puts the run off while the user
 * is busy. runNudgeChain() passes the first-launch check and enters runChainSteps(), which asks
 * runStep() for each step; when interrupting is not allowed, deferLoop() waits and then starts the
 * steps again from the first. m_promptShown is the shared stop sign: once set, neither the steps
 * nor the loop go on. The object may be destroyed during any wait, so the coroutines hold a
 * QPointer to it and check that before touching members again.
 */
#include "features/shell/screen/nudge_chain.h"

#include "core/errors/error_helpers.h"
#include "keychain/keychain_store.h"
#include "logging/log.h"

#include <QCoroTimer>

namespace corvella {

namespace {

const QString kNudgeChainTag = QStringLiteral("PushNudge");
const QString kTrue = QStringLiteral("true");
constexpr NudgeStep kSteps[] = {NudgeStep::language, NudgeStep::survey,   NudgeStep::macSetup,
                                NudgeStep::retention, NudgeStep::push, NudgeStep::reminders};

// Clears a flag at every exit of a scope, also when a step throws.
class FlagGuard
{
public:
    // Expects a living owner, since the flag is set at once, and the flag must be a member of that
    // owner.
    FlagGuard(QPointer<NudgeChain> owner, bool *flag)
        : m_owner(std::move(owner))
        , m_flag(flag)
    {
        *m_flag = true;
    }
    ~FlagGuard()
    {
        // The flag lives inside the owner; once the chain is destroyed, writing to it would touch
        // freed memory.
        if (m_owner)
            *m_flag = false;
    }
    // A copy would clear the flag when it goes out of scope, while the first guard still needs it
    // set.
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    QPointer<NudgeChain> m_owner;
    bool *m_flag;
};

} // namespace

NudgeChain::NudgeChain(NudgeChainServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

// An unset check counts as "no", so a chain without one keeps deferring and shows nothing of its
// own.
bool NudgeChain::canInterrupt() const
{
    return m_services.canInterrupt && m_services.canInterrupt();
}

QCoro::Task<void> NudgeChain::sleep(int ms)
{
    if (m_services.sleep) {
        auto waiting = m_services.sleep(ms);
        co_await std::move(waiting);
        co_return;
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

QCoro::Task<void> NudgeChain::runNudgeChain()
{
    if (!m_services.keychain)
        co_return;
    QPointer<NudgeChain> self(this);
    const QString key = QString::fromLatin1(kShellFirstLaunchQuietDoneKey);
    try {
        auto reading = m_services.keychain->read(key);
        const std::optional<QString> done = co_await std::move(reading);
        if (!self)
            co_return;
        // A missing item is an empty optional and so differs from "true", as does any other stored
        // text; both are taken as the first launch.
        if (done != kTrue) {
            // The first launch on a machine asks nothing: the user has just signed in.
            auto writing = m_services.keychain->write(key, kTrue);
            // If this write throws, the handler below logs it and the run still ends quietly.
            // m_chainStarted stays false on either path, which also keeps the push nudge on resume
            // away for this run.
            co_await std::move(writing);
            co_return;
        }
    } catch (...) {
        logLine(QStringLiteral("Shell"), QStringLiteral("first-launch check failed: ") + safeErrorText(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    // Set before the profile wait, so a nudge on resume is already allowed while the profile
    // loads.
    m_chainStarted = true;
    if (m_services.steps) {
        try {
            auto waiting = m_services.steps->waitForProfile(profileWaitMs);
            co_await std::move(waiting);
        } catch (...) {
            // The steps that need the profile wait for it themselves.
        }
    }
    if (!self)
        co_return;
    auto running = runChainSteps();
    co_await std::move(running);
}

QCoro::Task<void> NudgeChain::runChainSteps()
{
    // Several callers can arrive here, the first start and the end of a deferral among them; only
    // one run goes on at a time, and none after a prompt.
    if (m_chainRunning || m_promptShown)
        co_return;
    QPointer<NudgeChain> self(this);
    FlagGuard running(self, &m_chainRunning);
    for (NudgeStep step : kSteps) {
        if (!self)
            co_return;
        // After a long wait the user is in the middle of something: only the survey is worth the interruption.
        if (m_deferredSeconds > lateLimitSeconds && step != NudgeStep::survey)
            continue;
        if (!canInterrupt()) {
            deferChain();
            co_return;
        }
        auto showing = runStep(step);
        const bool shown = co_await std::move(showing);
        if (!self)
            co_return;
        if (shown) {
            m_promptShown = true;
            co_return;
        }
        // Steps receive the same check and may have declined because the user became busy.
        // Deferring here repeats the steps from the first, so a step that declined for that reason
        // is asked again instead of being passed over.
        if (!canInterrupt()) {
            deferChain();
            co_return;
        }
    }
}

void NudgeChain::deferChain()
{
    // One loop is enough: a second would count the same waiting time twice.
    if (m_deferring || m_promptShown)
        return;
    m_deferring = true;
    // Runs on by itself; it ends with the chain.
    [[maybe_unused]] auto deferring = deferLoop();
}

QCoro::Task<void> NudgeChain::deferLoop()
{
    QPointer<NudgeChain> self(this);
    while (true) {
        auto ticking = sleep(deferTickMs);
        co_await std::move(ticking);
        if (!self)
            co_return;
        // A prompt from elsewhere, such as the update dialog or a nudge on resume, ends the
        // waiting for good.
        if (m_promptShown) {
            m_deferring = false;
            co_return;
        }
        if (canInterrupt())
            break;
        // Adds 3 seconds per busy check. After 30 of them the sum is 90, which is not yet over
        // lateLimitSeconds; the 31st makes it 93, and from then on only the survey is tried. The
        // sum is never reset, so separate busy spells add up.
        m_deferredSeconds += deferTickMs / 1000;
    }
    // Cleared before the settling wait, because deferChain() below returns at once while the flag
    // is set and no new loop would start.
    m_deferring = false;
    // A short settle, so that a prompt does not jump in the moment a sheet closes or a recording ends.
    auto settling = sleep(deferSettleMs);
    co_await std::move(settling);
    if (!self)
        co_return;
    if (!canInterrupt()) {
        deferChain();
        co_return;
    }
    auto again = runChainSteps();
    co_await std::move(again);
}

// Push and reminders are handled by the chain itself; the other four go to the services' steps.
// True means a prompt was shown, which ends the chain.
QCoro::Task<bool> NudgeChain::runStep(NudgeStep step)
{
    switch (step) {
    case NudgeStep::push: {
        auto nudging = maybeNudgePush(true);
        co_return co_await std::move(nudging);
    }
    case NudgeStep::reminders: {
        auto introducing = maybeIntroduceReminders();
        co_return co_await std::move(introducing);
    }
    case NudgeStep::language:
    case NudgeStep::survey:
    case NudgeStep::macSetup:
    case NudgeStep::retention:
        break;
    }
    if (!m_services.steps)
        co_return false;
    QPointer<NudgeChain> self(this);
    // The step may call this after the chain has been destroyed; the answer is then false.
    auto showing = m_services.steps->showStep(step, [self] { return self && self->canInterrupt(); });
    co_return co_await std::move(showing);
}

QCoro::Task<bool> NudgeChain::maybeNudgePush(bool fromChain)
{
    if (m_nudgeInFlight)
        co_return false;
    QPointer<NudgeChain> self(this);
    // The chain and a resume can both ask while the permission refresh is still waiting; the
    // second call returns false.
    FlagGuard inFlight(self, &m_nudgeInFlight);
    QPointer<FirstRunNeighbours> areas = m_services.neighbours;
    if (!areas)
        co_return false;
    try {
        auto refreshing = areas->refreshPushPermission();
        co_await std::move(refreshing);
    } catch (...) {
        logLine(kNudgeChainTag, QStringLiteral("permission refresh failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self || !areas)
        co_return false;
    // Checked after the refresh, as another prompt may have appeared in the meantime.
    if (!fromChain && (!m_chainStarted || m_promptShown))
        co_return false;
    if (areas->pushPermission() != PushPermissionStatus::disabled)
        co_return false;
    // Shared: the steps stay while the chain may be gone after a wait.
    std::shared_ptr<NudgeChainSteps> steps = m_services.steps;
    if (!steps)
        co_return false;
    auto asking = steps->shouldNudgePush();
    const bool due = co_await std::move(asking);
    if (!self || !due || !canInterrupt())
        co_return false;
    // Marked before the sheet opens, so a run that ends while the sheet is up still counts as
    // nudged.
    auto marking = steps->markPushNudged();
    co_await std::move(marking);
    if (!self || !areas)
        co_return false;
    // Set before waiting for the sheet, so that other prompts hold back while it is open.
    m_promptShown = true;
    auto showing = areas->showPushPermissionSheet();
    co_await std::move(showing);
    co_return true;
}

QCoro::Task<bool> NudgeChain::maybeIntroduceReminders()
{
    QPointer<NudgeChain> self(this);
    QPointer<FirstRunNeighbours> areas = m_services.neighbours;
    if (!areas)
        co_return false;
    auto asking = areas->reminderIntroShown();
    const bool shown = co_await std::move(asking);
    if (shown || !self || !areas)
        co_return false;
    auto counting = areas->reminderCount();
    const int reminders = co_await std::move(counting);
    if (!self || !areas)
        co_return false;
    if (reminders > 0) {
        // Someone who set reminders up knows them already.
        auto marking = areas->markReminderIntroShown();
        co_await std::move(marking);
        co_return false;
    }
    // Reminders arrive as notifications; while those are off the intro would promise what cannot come.
    if (areas->pushPermission() == PushPermissionStatus::disabled)
        co_return false;
    auto settling = sleep(reminderSettleMs);
    co_await std::move(settling);
    // Nothing has been marked yet, so giving up here keeps the intro for a later try. If the user
    // is busy, runChainSteps() sees that after this step and defers.
    if (!self || !areas || !canInterrupt())
        co_return false;
    auto marking = areas->markReminderIntroShown();
    co_await std::move(marking);
    if (!self || !areas)
        co_return false;
    m_promptShown = true;
    auto showing = areas->showReminderIntroSheet();
    co_await std::move(showing);
    co_return true;
}

// m_chainRunning is false while the chain is deferring, so an update prompt may open then;
// reporting it through updatePromptShown() stops the loop at its next tick.
bool NudgeChain::canShowUpdateDialog(bool sheetOpen) const
{
    return !m_chainRunning && !sheetOpen;
}

} // namespace corvella
