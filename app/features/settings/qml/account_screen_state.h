#pragma once

#include "features/settings/qml/sign_out_flow.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

namespace corvella {

class CurrentUserNotifier;
class ProfileNotifier;

// The account page: the header card's lines from the profile and the signed-in user, and the sign-out with its
// dialogs. The page draws each dialog that question() asks for and answers it with answer().
class AccountScreenState : public QObject, public QQmlParserStatus, public SignOutQuestions
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loaded READ loaded NOTIFY headerChanged)
    Q_PROPERTY(QString firstLine READ firstLine NOTIFY headerChanged)
    Q_PROPERTY(QString emailLine READ emailLine NOTIFY headerChanged)
    Q_PROPERTY(QString joinedLine READ joinedLine NOTIFY headerChanged)
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY headerChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY headerChanged)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)

public:
    explicit AccountScreenState(QObject *parent = nullptr);
    ~AccountScreenState() override;

    // Tests and galleries: the page over these instead of the app's.
    void attach(ProfileNotifier *profiles, CurrentUserNotifier *user, std::shared_ptr<SignOutChecks> checks);
    void classBegin() override {}
    void componentComplete() override;

    bool loaded() const;
    QString firstLine() const;
    QString emailLine() const;
    QString joinedLine() const;
    QString avatarName() const;
    QString avatarUrl() const;
    bool signingOut() const { return m_flow && m_flow->signingOut(); }
    bool asking() const { return m_asking; }

    // The sign-out row: runs the flow unless one runs.
    Q_INVOKABLE void signOut();
    // The open dialog's answer: true for its confirm button.
    Q_INVOKABLE void answer(bool confirmed);

    QCoro::Task<bool> ask(SignOutQuestion question, int count) override;
    SignOutFlow *flow() const { return m_flow.get(); }

signals:
    void headerChanged();
    void signingOutChanged();
    void askingChanged();
    // kind: "confirm", "recordings" or "notes"; cancelLabel empty for the dialog's own.
    void question(const QString &kind, const QString &title, const QString &message, const QString &confirmLabel,
                  const QString &cancelLabel);
    void answered(bool confirmed);
    void failed(const QString &message);

private:
    QPointer<ProfileNotifier> m_profiles;
    QPointer<CurrentUserNotifier> m_user;
    std::unique_ptr<SignOutFlow> m_flow;
    bool m_running = false;
    bool m_asking = false;
    bool m_answerPending = false;
};

} // namespace corvella
