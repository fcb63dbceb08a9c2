#pragma once

#include "core/errors/network_verdict.h"
#include "core/network/triage_timer.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace corvella {

// What the feedback sheet sends through and waits on.
class FeedbackServices
{
public:
    virtual ~FeedbackServices() = default;
    virtual NetworkStatus networkStatus() const = 0;
    // Completes once the row is stored; throws otherwise (also while signed out).
    virtual QCoro::Task<> submit(QString message, int rating) = 0;
    virtual void track(const QString &event, const QVariantMap &properties) = 0;
    virtual std::unique_ptr<TriageTimer> timer() = 0;
};

// The feedback sheet: a mood from 1 to 5 and an optional message, sent as one row. Refuses while offline,
// gives the backend 15 seconds, thanks the user and asks to close two seconds later. The mood and the message
// stay after a failure, so that the user can send again.
class FeedbackSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int rating READ rating NOTIFY formChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY formChanged)
    Q_PROPERTY(bool sent READ sent NOTIFY formChanged)
    Q_PROPERTY(QString error READ error NOTIFY formChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY formChanged)

public:
    static constexpr std::chrono::milliseconds kSendLimit{15000};
    static constexpr std::chrono::milliseconds kCloseDelay{2000};

    explicit FeedbackSheetState(QObject *parent = nullptr);
    ~FeedbackSheetState() override;

    void setServices(std::shared_ptr<FeedbackServices> services);
    void classBegin() override {}
    void componentComplete() override;

    // 0 while no mood is chosen.
    int rating() const { return m_rating; }
    bool sending() const { return m_sending; }
    bool sent() const { return m_sent; }
    QString error() const { return m_error; }
    bool canSend() const { return m_rating > 0 && !m_sending && !m_sent; }

    Q_INVOKABLE void choose(int rating);
    Q_INVOKABLE void send(const QString &message);
    // The sheet closed by other means: nothing shows any more, the close after the thanks included.
    Q_INVOKABLE void dismissed();

signals:
    void formChanged();
    void closeRequested();

private:
    friend QCoro::Task<> runFeedbackSend(QPointer<FeedbackSheetState> sheet, QString message, int rating);
    void finish(bool ok, bool timedOut);

    std::shared_ptr<FeedbackServices> m_services;
    std::unique_ptr<TriageTimer> m_limit;
    std::unique_ptr<TriageTimer> m_close;
    int m_rating = 0;
    bool m_sending = false;
    bool m_sent = false;
    bool m_shown = true;
    QString m_error;
    quint64 m_attempt = 0;
};

// The app's services of the feedback sheet over its provider scope.
std::shared_ptr<FeedbackServices> appFeedbackServices(QObject *inScope);

} // namespace corvella
