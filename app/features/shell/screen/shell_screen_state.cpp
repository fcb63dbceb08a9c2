/*
 * Holds the shell's state and turns taps, keys, listener calls and lifecycle changes into calls on
 * the services, the neighbouring areas and the recorder panel. Calls go through services(), which
 * falls back to idle ones, so the object also works before setServices(). The panel is a plain
 * QObject whose functions are found by name; where one is missing, the open, toggle and back paths
 * change m_expanded themselves. start() stores the network and language that later changes are
 * compared with. busy() is worked out afresh on each call, while m_busy only remembers the last
 * value so that refreshBusy() can tell when to signal.
 */
#include "features/shell/screen/shell_screen_state.h"

#include "features/shell/screen/shell_layout.h"
#include "features/shell/screen/shell_seams.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QMetaMethod>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Shell");

// A method of the object by name, without parameters; QML functions count.
QMetaMethod methodNamed(const QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    // Index 0 is the first method of the base class, so inherited methods are searched too and the
    // first match wins.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && method.parameterCount() == 0)
            return method;
    }
    // A default QMetaMethod is invalid, which callPanel() tests for.
    return {};
}

void runList(ShellServices &services, ShellList list)
{
    if (services.listInError(list))
        services.reloadList(list);
    else
        services.refreshList(list);
}

// The to-dos are refreshed the same way, through the areas not built yet.
void runTasks(ShellNeighbours &areas)
{
    if (areas.tasksInError())
        areas.reloadTasks();
    else
        areas.refreshTasks();
}

// Drops the bool so that runDetached(), which takes tasks without a result, can run it; an
// exception still passes through.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

} // namespace

ShellScreenState::ShellScreenState(ShellServices *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // The starting value is stored without a signal.
    m_busy = busy();
    makeNudgeChain();
}

ShellScreenState::~ShellScreenState() = default;

void ShellScreenState::setServices(ShellServices *services)
{
    m_services = services;
    // The chain is built from what the services give, so other services need another chain; the
    // old one is deleted along with its progress.
    makeNudgeChain();
    refreshBusy();
}

void ShellScreenState::makeNudgeChain()
{
    // Deleted before the early return, so that services without nudges do not leave the former
    // chain behind. The pointer is cleared because other methods test it for null.
    delete m_nudges;
    m_nudges = nullptr;
    std::optional<NudgeChainServices> nudges = services().nudges();
    if (!nudges)
        return;
    NudgeChainServices chain = std::move(*nudges);
    // A call made after the state is gone answers false instead of reaching into a destroyed
    // object.
    QPointer<ShellScreenState> self(this);
    chain.canInterrupt = [self] { return self && self->canInterrupt(); };
    m_nudges = new NudgeChain(std::move(chain), this);
}

// The inner lambda captures nothing: the task and the label are parameters, which live in the
// coroutine's frame, while captures would die with the temporary lambda as soon as the coroutine
// suspends.
void ShellScreenState::runDetached(QCoro::Task<> task, const QString &what)
{
    // Runs on by itself; a failure is logged.
    [](QCoro::Task<> running, QString label) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            logLine(kTag, label + QStringLiteral(" failed: ") + currentExceptionText());
        }
    }(std::move(task), what);
}

ShellServices &ShellScreenState::services() const
{
    return m_services ? *m_services : idleShellServices();
}

ShellNeighbours *ShellScreenState::neighbours() const
{
    return services().neighbours();
}

void ShellScreenState::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
}

void ShellScreenState::setWindowWidth(double width)
{
    // The comparison is relative: 600 and 600.0000000001 count as equal, while from the initial 0
    // every other width gets through. The signal below also announces wide.
    if (qFuzzyCompare(m_windowWidth, width))
        return;
    m_windowWidth = width;
    emit windowWidthChanged();
}

bool ShellScreenState::wide() const
{
    return m_windowWidth >= kShellWideMinWidth;
}

bool ShellScreenState::busy() const
{
    // Every status but idle counts, so a paused recording is busy too.
    if (services().recordingStatus() != RecordingStatus::idle)
        return true;
    if (services().transcriptionBusy())
        return true;
    const ShellNeighbours *areas = neighbours();
    return areas && areas->importBusy();
}

void ShellScreenState::refreshBusy()
{
    const bool now = busy();
    if (now == m_busy)
        return;
    m_busy = now;
    emit busyChanged();
}

bool ShellScreenState::sheetOpen() const
{
    return services().sheetCount() > 0;
}

void ShellScreenState::setPanel(QObject *panel)
{
    m_panel = panel;
}

void ShellScreenState::reportPanelHeight(double height)
{
    // While expanded the panel's height is the card's, not the space the collapsed panel takes.
    if (m_expanded || qFuzzyCompare(m_panelHeight, height))
        return;
    m_panelHeight = height;
    emit panelHeightChanged();
}

// The answer is left untouched when there is no panel or no such function, so a caller sets its
// default before the call.
bool ShellScreenState::callPanel(const char *function, bool *answer)
{
    if (!m_panel)
        return false;
    const QMetaMethod method = methodNamed(m_panel, function);
    if (!method.isValid())
        return false;
    bool ok = false;
    // The return argument has to match the method's declared type, hence the separate calls: bool
    // for typed functions, QVariant for untyped QML ones, and none for the rest, whose answer
    // reads as false.
    if (method.returnMetaType() == QMetaType::fromType<bool>()) {
        bool result = false;
        ok = method.invoke(m_panel, Qt::DirectConnection, Q_RETURN_ARG(bool, result));
        if (answer)
            *answer = result;
    } else if (method.returnMetaType() == QMetaType::fromType<QVariant>()) {
        QVariant result;
        ok = method.invoke(m_panel, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result));
        if (answer)
            *answer = result.toBool();
    } else {
        ok = method.invoke(m_panel, Qt::DirectConnection);
        if (answer)
            *answer = false;
    }
    return ok;
}

void ShellScreenState::recordTap()
{
    // Runs on; failures are logged inside.
    [[maybe_unused]] auto running = runRecordTap();
}

QCoro::Task<> ShellScreenState::runRecordTap()
{
    // The flag is set before the first suspension, so a second tap during the flow ends here.
    // m_services is tested directly because the idle fallback has no recording to start.
    if (m_recordBusy || !m_services)
        co_return;
    QPointer<ShellScreenState> self(this);
    m_recordBusy = true;
    emit recordBusyChanged();
    bool started = false;
    try {
        auto flow = m_services->startRecordingFlow();
        started = co_await std::move(flow);
    } catch (...) {
        logLine(kTag, QStringLiteral("record flow failed: ") + currentExceptionText());
    }
    // Has to follow the await before any member is touched: the state may have been destroyed
    // while the flow was suspended.
    if (!self)
        co_return;
    // Also reached after an exception, so a failed flow frees the button again; started is then
    // still false and nothing expands.
    m_recordBusy = false;
    emit recordBusyChanged();
    // Wide windows show the recording in the dock; narrow ones open the recorder over the tabs.
    if (started && !wide())
        setExpanded(true);
}

void ShellScreenState::openPanel()
{
    // A panel with this function decides for itself what to open; m_expanded is set here only when
    // the call could not be made.
    if (!callPanel("openFromLiveButton"))
        setExpanded(true);
}

void ShellScreenState::togglePanel()
{
    if (!m_expanded) {
        openPanel();
        return;
    }
    if (!callPanel("minimise"))
        setExpanded(false);
}

void ShellScreenState::popRefused()
{
    bool collapsed = false;
    // The shell leaves the collapse to the panel only when the function ran and answered true. A
    // function without a bool answer leaves collapsed false, so the shell collapses the recorder
    // itself.
    if (!callPanel("collapseForBack", &collapsed) || !collapsed)
        setExpanded(false);
}

void ShellScreenState::back()
{
    const bool shellOnTop = services().shellOnTop();
    if (shellOnTop && m_expanded) {
        // The shell's own page refuses to go while the recorder is expanded: the recorder collapses and the
        // route stays.
        popRefused();
        return;
    }
    services().maybePop();
}

bool ShellScreenState::recorderKey(RecorderKey key, bool keyDown, bool typing)
{
    const RecorderKeyContext context{
        .keyDown = keyDown,
        .expanded = m_expanded,
        .windowWidth = m_windowWidth,
        .typing = typing,
        .status = services().recordingStatus(),
    };
    switch (recorderKeyAction(key, context)) {
    case RecorderKeyAction::passOn:
        return false;
    case RecorderKeyAction::pause:
        services().pauseRecording();
        return true;
    case RecorderKeyAction::resume:
        services().resumeRecording();
        return true;
    case RecorderKeyAction::minimise:
        // The key counts as handled whatever the panel did, and unlike togglePanel() nothing here
        // changes m_expanded when the call fails.
        callPanel("minimise");
        return true;
    }
    return false;
}

bool ShellScreenState::recorderKey(int qtKey, bool typing)
{
    const RecorderKey key = qtKey == Qt::Key_Space ? RecorderKey::space
        : qtKey == Qt::Key_Escape                  ? RecorderKey::escape
                                                   : RecorderKey::other;
    // This overload is for presses only, so keyDown is fixed to true.
    return recorderKey(key, true, typing);
}

void ShellScreenState::switchTab(int branch)
{
    const int current = services().currentBranch();
    if (branch == current) {
        // The tab that shows goes back to its root; that is no new screen.
        services().go(shellBranchPath(branch));
        return;
    }
    services().logScreenView(shellBranchPath(branch));
    services().goBranch(branch);
}

bool ShellScreenState::canInterrupt() const
{
    // Not while another window has the focus: the prompt would wait unseen.
    if (m_lifecycle != AppLifecycleState::resumed)
        return false;
    // Asks busy() rather than m_busy, so the answer does not depend on refreshBusy() having run.
    if (busy() || sheetOpen() || m_expanded)
        return false;
    if (!services().shellOnTop())
        return false;
    return services().branchAtRoot();
}

bool ShellScreenState::canShowUpdateDialog() const
{
    // Without a chain there are no prompts to collide with, so the answer is yes.
    return !m_nudges || m_nudges->canShowUpdateDialog(sheetOpen());
}

void ShellScreenState::updatePromptShown()
{
    if (m_nudges)
        m_nudges->updatePromptShown();
}

void ShellScreenState::whatsNewRequested()
{
    if (!canInterrupt()) {
        // The sheet waits until the user is back on a tab with nothing over it.
        if (!m_whatsNewRetry) {
            // Made once and then reused. It repeats, calling this method again at each tick until
            // canInterrupt() allows the sheet and the timer is stopped below.
            m_whatsNewRetry = new QTimer(this);
            m_whatsNewRetry->setInterval(NudgeChain::deferTickMs);
            connect(m_whatsNewRetry, &QTimer::timeout, this, &ShellScreenState::whatsNewRequested);
        }
        // Starting a running timer only restarts its interval, so several requests share one
        // timer.
        m_whatsNewRetry->start();
        return;
    }
    if (m_whatsNewRetry)
        m_whatsNewRetry->stop();
    // The request is taken only once the sheet may open; the waiting ticks leave it with the
    // services.
    if (services().takeWhatsNewRequest())
        services().showWhatsNew();
}

void ShellScreenState::expandRequested()
{
    setExpanded(true);
}

void ShellScreenState::startRequested()
{
    // A request while something is under way is dropped, not kept for later.
    if (busy())
        return;
    recordTap();
}

void ShellScreenState::openImportCard()
{
    callPanel("enterImportMode");
}

void ShellScreenState::importTriggerChanged(bool value)
{
    if (!value)
        return;
    // A true value alone does not open the card: takeImportTrigger() has to agree, as in
    // afterFirstFrame().
    if (services().takeImportTrigger())
        openImportCard();
}

void ShellScreenState::drainSharedRoute()
{
    const std::optional<ShellSharedDocument> document = services().takeSharedDocument();
    if (!document)
        return;
    QVariantMap extra;
    // Both keys are always present; a missing path or name becomes an invalid QVariant, not a
    // missing key.
    extra.insert(QStringLiteral("path"), document->path ? QVariant(*document->path) : QVariant());
    extra.insert(QStringLiteral("name"), document->name ? QVariant(*document->name) : QVariant());
    services().push(QStringLiteral("/import/document"), QVariant(extra));
}

void ShellScreenState::profileChanged()
{
    services().drainOutbox();
}

void ShellScreenState::localeChanged(const std::optional<QString> &languageCode)
{
    // No choice and "en" are different values here, so going from none to "en" schedules the
    // reminders again although both mean English texts.
    if (languageCode == m_languageCode)
        return;
    m_languageCode = languageCode;
    // Scheduled reminders carry their texts: they are scheduled again in the new language.
    ShellNeighbours *areas = neighbours();
    // Only "my" stays as it is; no choice and any other code, "th" for example, become "en".
    const QString language = languageCode.value_or(QString()) == QLatin1String("my") ? QStringLiteral("my") : QStringLiteral("en");
    if (areas)
        areas->resyncReminders(language);
}

void ShellScreenState::networkChanged(NetworkStatus status)
{
    const NetworkStatus previous = m_network;
    m_network = status;
    ShellNeighbours *areas = neighbours();
    // This step looks only at the new status, so it runs on every blocked report while the profile
    // is not loaded.
    if (status == NetworkStatus::blocked && areas && !areas->profileLoaded()) {
        // Through the fallback route the profile may load now.
        areas->reloadProfile();
    }
    // Only a change to online goes on: blocked to online refreshes everything below, online to
    // online does nothing.
    if (previous == NetworkStatus::online || status != NetworkStatus::online)
        return;
    runList(services(), ShellList::notes);
    runList(services(), ShellList::folders);
    if (areas)
        runTasks(*areas);
    if (areas && areas->profileInError())
        areas->reloadProfile();
    services().refreshConfig();
}

void ShellScreenState::lifecycleChanged(AppLifecycleState state)
{
    const AppLifecycleState previous = m_lifecycle;
    // Stored before the switch because canInterrupt(), which the nudge chain is given, reads it
    // and has to see resumed when the push nudge starts below.
    m_lifecycle = state;
    switch (state) {
    case AppLifecycleState::resumed: {
        // m_lifecycle starts as resumed, so a first resumed report does nothing; start() makes the
        // session and device calls at launch.
        if (previous == AppLifecycleState::resumed)
            return;
        ShellNeighbours *areas = neighbours();
        if (areas)
            areas->refreshProfile();
        services().refreshConfigIfStale();
        if (areas)
            areas->pollImport();
        // Takes back what inactive or paused set.
        services().setAppInBackground(false);
        services().trackSession();
        services().pingDevice();
        if (m_nudges)
            runDetached(withoutResult(m_nudges->maybeNudgePush()), QStringLiteral("push nudge"));
        return;
    }
    case AppLifecycleState::inactive:
    case AppLifecycleState::paused:
        // Another window has the focus (a meeting app, say): the recorder stops judging silence.
        services().setAppInBackground(true);
        return;
    case AppLifecycleState::hidden:
    case AppLifecycleState::detached:
        // These two leave the background flag alone: after paused, hidden keeps it set until the
        // app is resumed.
        return;
    }
}

void ShellScreenState::start(NetworkStatus network, const std::optional<QString> &languageCode)
{
    // Stored directly, without networkChanged() or localeChanged(), so coming up does not count as
    // a change.
    m_network = network;
    m_languageCode = languageCode;
    services().trackSession();
    services().pingDevice();
    ShellNeighbours *areas = neighbours();
    if (areas) {
        areas->initPush();
        // An empty language: the reminders keep the language they were stored with.
        areas->resyncReminders(QString());
    }
    services().refreshConfigIfStale();
}

void ShellScreenState::afterFirstFrame()
{
    ShellNeighbours *areas = neighbours();
    if (areas)
        areas->attachOrphanImport();
    services().recoverOrphanChunkSession();
    // The card is opened through the panel, so setPanel() must have been called by now for it to
    // show.
    if (services().takeImportTrigger())
        openImportCard();
    drainSharedRoute();
    // Comes last, after the recoveries, the import card and the shared document, since what they
    // start can make canInterrupt() refuse a prompt.
    if (m_nudges)
        runDetached(m_nudges->runNudgeChain(), QStringLiteral("first-run prompts"));
}

} // namespace corvella
