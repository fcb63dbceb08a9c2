#pragma once

#include "core/providers/scope_attached_object.h"
#include "core/sign_out/session_expired_flow.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The C++ side of SessionExpiredListener: runs the session-expired flow over the app's provider scope and
// asks the view to show the dialog. The view answers every dialogRequested with dialogClosed. Without a
// provider scope (a view shown on its own) it does nothing.
class SessionExpiredListenerModel : public ScopeAttachedObject, public SessionExpiredDialogHost
{
    Q_OBJECT
    QML_ELEMENT
    // Set by the view: whether its window's overlay can hold a dialog now.
    Q_PROPERTY(bool overlayAvailable READ overlayAvailable WRITE setOverlayAvailable NOTIFY overlayAvailableChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)

public:
    explicit SessionExpiredListenerModel(QObject *parent = nullptr);

    bool overlayAvailable() const override { return m_overlayAvailable; }
    void setOverlayAvailable(bool available);
    bool showing() const { return m_flow && m_flow->showing(); }

    QCoro::Task<bool> presentDialog(bool hasUnsentWork) override;

    // The dialog went away; acknowledged when its button closed it.
    Q_INVOKABLE void dialogClosed(bool acknowledged);

signals:
    void overlayAvailableChanged();
    void showingChanged();
    void dialogRequested(bool hasUnsentWork);
    void dialogFinished(bool acknowledged);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    bool m_overlayAvailable = false;
    QPointer<SessionExpiredFlow> m_flow;
};

} // namespace corvella
