#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace corvella {

// Initialises the local-notification service once and routes every tap on a local notification.
class LocalNotificationTaps : public QObject
{
    Q_OBJECT
public:
    using Registration = std::function<QCoro::Task<>()>;
    // Takes a payload of a tapped notification that is not the recording-call notice.
    using PayloadHandler = std::function<void(const QString &payload)>;
    // Takes "resume", "finish" or "open" from the recording-call notice.
    using CallNotificationHandler = std::function<void(const QString &word)>;

    static inline const QString kCallPayload = QStringLiteral("recording_call");
    static inline const QString kResumeAction = QStringLiteral("rec_call_resume");
    static inline const QString kFinishAction = QStringLiteral("rec_call_finish");

    explicit LocalNotificationTaps(Registration registration, QObject *parent = nullptr);

    // Runs the registration once: callers while it runs share it and its failure; a failure is forgotten, so
    // that the next call tries again.
    QCoro::Task<> ensureRegistered();

    // Hands a non-empty payload to the payload handler; without one it is dropped.
    void dispatch(const QString &payload);
    // The tap callback: the tapped notification's payload, and the id of the button used (empty for a tap on
    // the notification itself).
    void tapped(const QString &payload, const QString &actionId);

    void setPayloadHandler(PayloadHandler handler) { m_payloadHandler = std::move(handler); }
    // The recording panel registers one while it is shown, and none when it goes.
    void setCallNotificationHandler(CallNotificationHandler handler) { m_callHandler = std::move(handler); }

signals:
    void registrationSettled();

private:
    struct Round
    {
        bool finished = false;
        std::exception_ptr error;
    };

    Registration m_registration;
    std::shared_ptr<Round> m_round;
    bool m_registered = false;
    PayloadHandler m_payloadHandler;
    CallNotificationHandler m_callHandler;
};

} // namespace corvella
