#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>

namespace corvella {

class RewardsNotifier;

// The cash-out form: the labels that follow what is typed, and one request at a time. The form makes no checks
// of its own; the backend decides. An outcome that comes after the form went is not announced.
class CashoutFormState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit CashoutFormState(QObject *parent = nullptr);

    // The record the request goes through; the app's own unless a test gives it first.
    void setSource(RewardsNotifier *rewards);
    void classBegin() override {}
    void componentComplete() override;

    bool busy() const { return m_busy; }

    // "Request {amount}" for the typed amount.
    Q_INVOKABLE QString requestLabel(const QString &amountText) const;
    // "The name must match the {method} account."
    Q_INVOKABLE QString methodHint(const QString &methodId) const;
    // Files the request; `done` follows unless the form went first.
    Q_INVOKABLE void submit(const QString &accountName, const QString &accountNumber, const QString &amountText,
                            const QString &methodId);
    // The outcome's bar over the page: 5 seconds for a request on its way, 7 for a refusal.
    Q_INVOKABLE void announce(QQuickItem *context, const QString &message, bool ok) const;

signals:
    void busyChanged();
    void done(const QString &message, bool ok);

private:
    void setBusy(bool busy);

    QPointer<RewardsNotifier> m_rewards;
    bool m_busy = false;
};

} // namespace corvella
