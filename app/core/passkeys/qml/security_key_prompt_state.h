#pragma once

#include "passkeys/security_key_prompt.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// The security key prompt as the window shows it: closed, asking for a touch (with Cancel), or asking for the
// key's PIN (with why it asks again). The authenticator drives it; the view answers through submitPin and
// cancel, and a view that closes by itself (Escape, a click beside it) counts as Cancel.
class SecurityKeyPromptState : public QObject, public SecurityKeyPrompt
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app for its security key prompt")
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString pinProblem READ pinProblem NOTIFY changed)

public:
    explicit SecurityKeyPromptState(QObject *parent = nullptr);

    QString phase() const { return m_phase; }
    QString pinProblem() const { return m_pinProblem; }

    Q_INVOKABLE void submitPin(const QString &pin);
    Q_INVOKABLE void cancel();

    QCoro::Task<std::optional<QString>> askPin(PinProblem problem) override;
    void showTouch(std::function<void()> cancelled) override;
    void close() override;

    // The line under the PIN box for a problem, in the app's language; empty for the first asking.
    static QString pinProblemText(const PinProblem &problem);

Q_SIGNALS:
    void changed();
    void pinAnswered(std::optional<QString> pin);

private:
    void setPhase(const QString &phase, const QString &pinProblem);

    QString m_phase = QStringLiteral("closed");
    QString m_pinProblem;
    std::function<void()> m_cancelTouch;
};

} // namespace corvella
