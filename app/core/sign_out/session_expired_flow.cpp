#include "core/sign_out/session_expired_flow.h"

#include "core/errors/log_safe_text.h"
#include "core/session/session_providers.h"
#include "core/sign_out/kept_work.h"
#include "core/sign_out/sign_out.h"
#include "core/sign_out/sign_out_hooks.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroTimer>
#include <QTimer>

namespace corvella {

namespace {

const QString sessionExpiredFlowTag = QStringLiteral("SessionExpired");
const QString signInLocation = QStringLiteral("/auth/login");

} // namespace

SessionExpiredFlow::SessionExpiredFlow(ProviderScope &scope, SessionExpiredDialogHost &host, Navigate navigate,
    QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_host(host)
    , m_navigate(std::move(navigate))
{
    SessionExpiredNotifier &expired = scope.read(sessionExpiredProvider);
    connect(&expired, &SessionExpiredNotifier::valueChanged, this, &SessionExpiredFlow::onExpiredChanged);

    scope.read(authStateProvider).listen(this, [this](const AuthState &state) {
        if (state.event != AuthChangeEvent::signedIn || !state.session || state.session->user.id.isEmpty())
            return;
        // Started without waiting; it logs its own failures.
        runSettlement(state.session->user.id);
    });

    // A flag raised before the listener came up is acted on as well.
    if (expired.value())
        QTimer::singleShot(0, this, &SessionExpiredFlow::onExpiredChanged);
}

void SessionExpiredFlow::onExpiredChanged()
{
    if (!m_scope || !m_scope->read(sessionExpiredProvider).value() || m_showing)
        return;
    setShowing(true);
    // After the frame that is being drawn now.
    QTimer::singleShot(0, this, [this] { runDialogFlow(); });
}

void SessionExpiredFlow::setShowing(bool showing)
{
    if (showing == m_showing)
        return;
    m_showing = showing;
    emit showingChanged();
    if (!showing)
        emit flowEnded();
}

bool SessionExpiredFlow::sessionHeld() const
{
    return m_scope && m_scope->read(supabaseClientProvider).auth().currentSession().has_value();
}

QCoro::Task<> SessionExpiredFlow::runDialogFlow()
{
    QPointer<SessionExpiredFlow> self(this);
    if (!m_host.overlayAvailable()) {
        setShowing(false);
        co_return;
    }

    // A recording is never deleted under the user: like the update screen, the dialog waits until the
    // recording has ended and is stored on the device, and the recording is then kept.
    bool sawRecording = false;
    const bool stillHereBefore = co_await waitForRecording(sawRecording);
    if (!stillHereBefore || !self)
        co_return;

    std::optional<QString> userId;
    if (const std::optional<User> user = m_scope->read(supabaseClientProvider).auth().currentUser();
        user && !user->id.isEmpty())
        userId = user->id;
    // Tasks are made in their own statements: temporaries inside a co_await expression are not safe with this
    // compiler.
    QCoro::Task<UnsentWork> counting = countUnsentWork(*m_scope, userId);
    const UnsentWork work = co_await std::move(counting);
    if (!self || !m_scope)
        co_return;
    if (!m_host.overlayAvailable()) {
        setShowing(false);
        co_return;
    }

    for (;;) {
        if (!m_host.overlayAvailable()) {
            setShowing(false);
            co_return;
        }
        if (!sessionHeld()) {
            // Signed out meanwhile by another path: nothing left to do.
            m_scope->read(sessionExpiredProvider).set(false);
            setShowing(false);
            co_return;
        }
        const bool acknowledged = co_await m_host.presentDialog(work.any());
        if (!self || !m_scope)
            co_return;
        if (acknowledged)
            break;
        co_await QCoro::sleepFor(m_retryDelay);
        if (!self || !m_scope)
            co_return;
    }

    // One may have started from outside the window (menu bar, global key) while the dialog was up.
    const bool stillHereAfter = co_await waitForRecording(sawRecording);
    if (!stillHereAfter || !self)
        co_return;

    const bool keepPendingWork = (work.any() || sawRecording) && userId.has_value();
    try {
        QCoro::Task<> signOut = signOutAndClearAll(*m_scope, keepPendingWork);
        co_await std::move(signOut);
    } catch (...) {
        // The session is gone here whatever the server said; the user still needs the sign-in page.
        logLine(sessionExpiredFlowTag, QStringLiteral("sign-out failed: ") + logSafeText(currentExceptionText()));
    }
    if (!self || !m_scope)
        co_return;
    if (m_navigate)
        m_navigate(signInLocation);
    if (!self || !m_scope)
        co_return;
    m_scope->read(sessionExpiredProvider).set(false);
    setShowing(false);
}

QCoro::Task<bool> SessionExpiredFlow::waitForRecording(bool &sawRecording)
{
    QPointer<SessionExpiredFlow> self(this);
    RecordingActivity &recording = m_scope->read(recordingActivityProvider);
    if (!recording.busy())
        co_return true;
    sawRecording = true;
    logLine(sessionExpiredFlowTag, QStringLiteral("waiting for the recording to be saved before signing out"));
    co_await untilRecordingSaved(recording);
    co_return self && m_scope;
}

QCoro::Task<> SessionExpiredFlow::runSettlement(QString userId)
{
    QPointer<SessionExpiredFlow> self(this);
    if (!m_scope)
        co_return;
    QCoro::Task<KeptWorkAction> settling = settleKeptWork(*m_scope, userId, QPointer<QObject>(this));
    const KeptWorkAction action = co_await std::move(settling);
    if (action != KeptWorkAction::none)
        logLine(sessionExpiredFlowTag, action == KeptWorkAction::drain ? QStringLiteral("kept work resumed")
                                                      : QStringLiteral("kept work of another account deleted"));
    if (self)
        emit settlementEnded();
}

} // namespace corvella
