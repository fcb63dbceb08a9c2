#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace corvella {

// The view side of the session-expired flow: whether a dialog can be shown now, and showing it.
class SessionExpiredDialogHost
{
public:
    virtual ~SessionExpiredDialogHost() = default;
    // The window's overlay is there to show a dialog on.
    virtual bool overlayAvailable() const = 0;
    // Shows the blocking dialog; true once the user pressed its button, false when it went away otherwise.
    virtual QCoro::Task<bool> presentDialog(bool hasUnsentWork) = 0;
};

// Watches sessionExpiredProvider: when the backend refuses the session for good, shows the blocking dialog
// until the user acknowledges it, then signs out (keeping unsent work for the same account), opens the
// sign-in page and lowers the flag. Watches authStateProvider: every sign-in settles work kept at the last
// sign-out. One flow at a time; everything runs on the event loop.
class SessionExpiredFlow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
public:
    using Navigate = std::function<void(const QString &location)>;

    // host must outlive the flow (it normally owns it); navigate opens a location of the app.
    SessionExpiredFlow(ProviderScope &scope, SessionExpiredDialogHost &host, Navigate navigate,
        QObject *parent = nullptr);

    bool showing() const { return m_showing; }

    // How long a dialog that went away without an answer waits before it is shown again.
    void setRetryDelay(std::chrono::milliseconds delay) { m_retryDelay = delay; }

signals:
    void showingChanged();
    // A dialog flow ended, whichever way.
    void flowEnded();
    // A kept-work settlement ended (tests wait for it).
    void settlementEnded();

private:
    void onExpiredChanged();
    QCoro::Task<> runDialogFlow();
    QCoro::Task<> runSettlement(QString userId);
    // Waits while a recording runs or is being saved; false when the flow went away meanwhile.
    QCoro::Task<bool> waitForRecording(bool &sawRecording);
    void setShowing(bool showing);
    bool sessionHeld() const;

    QPointer<ProviderScope> m_scope;
    SessionExpiredDialogHost &m_host;
    Navigate m_navigate;
    bool m_showing = false;
    std::chrono::milliseconds m_retryDelay{300};
};

} // namespace corvella
