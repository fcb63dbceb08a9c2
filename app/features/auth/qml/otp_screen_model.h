#pragma once

#include "core/providers/scope_attached_object.h"
#include "core/utils/external_link.h"
#include "features/auth/pending_code_store.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>

#include <memory>

namespace corvella {

class AuthNavigation;
class EmailCodeAuth;
class Preferences;

// The code screen's state: the six digits, the check, the re-send countdown and the error line.
class OtpScreenModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(bool verifying READ verifying NOTIFY verifyingChanged)
    Q_PROPERTY(bool resending READ resending NOTIFY resendingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    Q_PROPERTY(bool canVerify READ canVerify NOTIFY stateChanged)
    Q_PROPERTY(bool canResend READ canResend NOTIFY stateChanged)
    Q_PROPERTY(bool gmail READ gmail NOTIFY emailChanged)
    Q_PROPERTY(QString resendLabel READ resendLabel NOTIFY stateChanged)
    Q_PROPERTY(QString verifyLabel READ verifyLabel NOTIFY stateChanged)

public:
    struct Deps
    {
        EmailCodeAuth &auth;
        Preferences &preferences;
        AuthNavigation &navigation;
        // The wall clock; the system's when empty.
        PendingCodeStore::Now now;
        // How the Gmail inbox reaches the browser; the desktop's opener when empty.
        UrlOpener opener;
        // Tests drive the countdown with tick() instead of the 1 s timer.
        bool runTimer = true;
    };

    static inline const QString gmailInboxUrl = QStringLiteral("https://mail.google.com/mail/u/0/#inbox");

    explicit OtpScreenModel(QObject *parent = nullptr);
    ~OtpScreenModel() override;

    void attach(Deps deps);
    // Starts the countdown from now, then from the stored sent-at of a pending code for this address.
    void start();

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString code() const { return m_code; }
    bool verifying() const { return m_verifying; }
    bool resending() const { return m_resending; }
    QString error() const { return m_error; }
    int secondsLeft() const { return m_secondsLeft; }
    bool canVerify() const { return !m_verifying && m_code.size() == 6; }
    bool canResend() const { return m_secondsLeft < 1 && !m_resending; }
    bool gmail() const;
    QString resendLabel() const;
    QString verifyLabel() const;

    // The field's text: digits only, at most six. A change clears the error; the sixth digit starts the check.
    Q_INVOKABLE void setCode(const QString &text);
    // The input action and the button.
    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();
    Q_INVOKABLE void openGmail();
    // The back arrow, "Change" and the system back: forgets the pending code and returns to the login screen.
    Q_INVOKABLE void leave();
    // One step of the countdown; the timer calls it every second.
    Q_INVOKABLE void tick();

signals:
    void emailChanged();
    void codeChanged();
    void verifyingChanged();
    void resendingChanged();
    void errorChanged();
    void secondsLeftChanged();
    void stateChanged();
    // The field was emptied after a failed check and wants the keyboard focus again.
    void focusRequested();
    // A short message for a snack bar.
    void notice(const QString &text);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<void> runVerify(QString code);
    QCoro::Task<void> runResend();
    void startCountdown();
    void loadSentAt();
    void setVerifying(bool value);
    void setResending(bool value);
    void setError(const QString &text);
    void setCodeText(const QString &text);
    QDateTime now() const;
    PendingCodeStore store() const;

    std::unique_ptr<Deps> m_deps;
    QString m_email;
    QString m_code;
    bool m_verifying = false;
    bool m_resending = false;
    QString m_error;
    QDateTime m_sentAt;
    int m_secondsLeft = 60;
    QTimer m_timer;
    bool m_started = false;
};

} // namespace corvella
