#pragma once

#include "features/settings/qml/delete_account_services.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>

#include <memory>

namespace corvella {

// The account deletion, from the "Delete account" row to the "Deletion scheduled" screen: the start (one flow
// at a time, online only), the warning sheet's request, and the screen's sign-out. The views draw each step and
// hand the answers back.
class DeleteAccountState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString scheduledLine READ scheduledLine NOTIFY changed)
    Q_PROPERTY(QString emailLine READ emailLine NOTIFY changed)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY changed)

public:
    explicit DeleteAccountState(QObject *parent = nullptr);
    ~DeleteAccountState() override;

    void setServices(std::shared_ptr<DeleteAccountServices> services);
    void classBegin() override {}
    void componentComplete() override;

    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString scheduledLine() const;
    QString emailLine() const;
    bool signingOut() const { return m_signingOut; }

    // The row: true when the warning sheet may open (the guard is then set until sheetClosed); offline it
    // emits notice with the reason and answers false; a flow already open answers false.
    Q_INVOKABLE bool begin();
    Q_INVOKABLE void sheetClosed();
    // "Delete my account": one request at a time; replied carries the answer.
    Q_INVOKABLE void requestDeletion();
    // The sheet answered with this reply: the screen's date and e-mail line follow from it.
    Q_INVOKABLE void scheduled(const QVariant &reply);
    // "Sign Out" on the screen.
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void dismissed() { m_shown = false; }

    static bool flowOpen();

signals:
    void changed();
    void notice(const QString &text);
    void replied(const QVariant &reply);

private:
    friend QCoro::Task<> runDeletionRequest(QPointer<DeleteAccountState> state);
    friend QCoro::Task<> runDeletionSignOut(QPointer<DeleteAccountState> state);

    std::shared_ptr<DeleteAccountServices> m_services;
    bool m_busy = false;
    bool m_signingOut = false;
    bool m_shown = true;
    bool m_holdsGuard = false;
    QString m_error;
    QDateTime m_when;
    QString m_email;
    bool m_mentionEmail = false;
};

} // namespace corvella
