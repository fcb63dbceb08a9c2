#pragma once

#include "core/network/triage_timer.h"
#include "core/providers/scope_attached_object.h"
#include "google_sign_in/google_sign_in.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace corvella {

class AccountLinkAuth;

// The sheet in which a guest turns the guest account into a permanent one in place, by linking a Google
// identity or an e-mail address confirmed with a mailed code. The user id, the session and the notes stay.
class LinkAccountSheetModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString emailInput READ emailInput WRITE setEmailInput NOTIFY emailInputChanged)
    // The form's validator text, shown from the first submit on.
    Q_PROPERTY(QString emailValidation READ emailValidation NOTIFY emailInputChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(int resendSeconds READ resendSeconds NOTIFY resendSecondsChanged)
    Q_PROPERTY(bool canResend READ canResend NOTIFY resendSecondsChanged)
    Q_PROPERTY(QString resendText READ resendText NOTIFY textsChanged)
    Q_PROPERTY(QString sentToText READ sentToText NOTIFY textsChanged)

public:
    enum Step { Choice, Form, Otp, Done };
    Q_ENUM(Step)

    struct Deps
    {
        std::function<AccountLinkAuth &()> auth;
        std::function<GoogleSignIn &()> google;
        bool googleAvailable = false;
        // The countdown's one-second ticks (a fake clock in tests).
        std::function<std::unique_ptr<TriageTimer>()> timers;
    };

    explicit LinkAccountSheetModel(QObject *parent = nullptr);
    ~LinkAccountSheetModel() override;

    // Gives the sheet its services; a sheet made from QML takes them from its provider scope.
    void attach(Deps deps);

    Step step() const { return m_step; }
    int stepIndex() const { return m_step; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString emailInput() const { return m_emailInput; }
    void setEmailInput(const QString &text);
    QString emailValidation() const;
    QString email() const { return m_email; }
    QString code() const { return m_code; }
    // Keeps digits only, at most six; a change clears a shown error, and the sixth digit starts verification.
    void setCode(const QString &text);
    int resendSeconds() const { return m_resendSeconds; }
    bool canResend() const { return m_resendSeconds == 0; }
    QString resendText() const;
    QString sentToText() const;
    bool countdownRunning() const { return m_countdownRunning; }

    Q_INVOKABLE void linkWithGoogle();
    Q_INVOKABLE void showEmailForm();
    Q_INVOKABLE void backToChoice();
    Q_INVOKABLE void linkEmail();
    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();
    // "Continue" on the last step.
    Q_INVOKABLE void finish();
    // The sheet went away (any step): the countdown stops and whatever a running call would show is dropped.
    Q_INVOKABLE void dismiss();

signals:
    void stepChanged();
    void busyChanged();
    void errorChanged();
    void emailInputChanged();
    void emailChanged();
    void codeChanged();
    void resendSecondsChanged();
    void textsChanged();
    // A short message for the snack bar; failure picks its look.
    void notice(const QString &text, bool failure);
    // The sheet should close.
    void closeRequested();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<void> runLinkGoogle();
    QCoro::Task<void> runLinkEmail(QString address);
    QCoro::Task<void> runVerify(QString code);
    QCoro::Task<void> runResend(QString address);
    void startCountdown();
    void tick();
    void stopCountdown();
    void setStep(Step step);
    void setBusy(bool busy);
    void setError(const QString &text);
    void setResendSeconds(int seconds);

    std::unique_ptr<Deps> m_deps;
    std::unique_ptr<TriageTimer> m_timer;
    Step m_step = Choice;
    bool m_busy = false;
    QString m_error;
    QString m_emailInput;
    bool m_submitted = false;
    QString m_email;
    QString m_code;
    int m_resendSeconds = 0;
    bool m_countdownRunning = false;
    bool m_closed = false;
};

// The error text of a failed Google link: the identity already belonging to someone else, another refusal of
// the auth service, or any other failure.
QString googleLinkFailureText(const std::exception_ptr &error);

} // namespace corvella
