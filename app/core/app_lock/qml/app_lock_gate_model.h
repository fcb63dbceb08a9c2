#pragma once

#include "core/app_lock/app_lock_controller.h"
#include "core/app_lock/passcode_prompt_model.h"
#include "core/providers/scope_attached_object.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

namespace corvella {

// The C++ side of AppLockGate: hands every lifecycle change of the app to the app lock, tells the view what to
// show, and asks for the owner's check once by itself each time the app locks. Without a provider scope (a view
// shown on its own) it shows nothing.
class AppLockGateModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool locked READ locked NOTIFY stateChanged)
    Q_PROPERTY(bool obscured READ obscured NOTIFY stateChanged)
    Q_PROPERTY(bool authenticating READ authenticating NOTIFY stateChanged)
    Q_PROPERTY(corvella::PasscodePromptModel *prompt READ prompt NOTIFY attached)
    // Set by the view: the window whose visibility is the app's lifecycle.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit AppLockGateModel(QObject *parent = nullptr);

    bool locked() const { return m_lock && m_lock->state().locked; }
    bool obscured() const { return m_lock && m_lock->state().obscured; }
    bool authenticating() const { return m_lock && m_lock->state().authenticating; }
    PasscodePromptModel *prompt() const { return m_prompt; }
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // The lock view's Unlock button; does nothing while a prompt is up.
    Q_INVOKABLE void unlock();

signals:
    void stateChanged();
    void attached();
    void windowChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void lockChanged();
    void followWindow();

    QPointer<AppLockController> m_lock;
    QPointer<PasscodePromptModel> m_prompt;
    QPointer<QQuickWindow> m_window;
    // The automatic prompt of the current lock has been asked for.
    bool m_autoPrompted = false;
};

} // namespace corvella
