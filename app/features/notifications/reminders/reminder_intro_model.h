#pragma once

#include "domain/reminders/reminder_compose_request.h"
#include "router/router.h"
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {


// The reminders introduction's "Set a reminder": leaves a compose request for the reminders section and
// opens the notification preferences page, whose section then opens its time picker.
class ReminderIntroModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    static constexpr const char *notificationSettingsRoute = "/settings/notifications";

    explicit ReminderIntroModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    // Tests: the request and the router instead of the app's.
    void attach(ReminderComposeRequest *request, Router *router);

    Q_INVOKABLE void setReminder();

private:
    QPointer<ReminderComposeRequest> m_request;
    QPointer<Router> m_router;
};

} // namespace corvella
