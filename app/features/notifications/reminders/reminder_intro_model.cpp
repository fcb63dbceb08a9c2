/*
 * Records a request to compose a reminder, then opens the notification settings page. The request
 * goes first so that it is already there when that page's section calls takeComposeRequest().
 */
#include "features/notifications/reminders/reminder_intro_model.h"

#include "core/router/app_router.h"
#include "domain/reminders/reminder_compose_request.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

ReminderIntroModel::ReminderIntroModel(QObject *parent)
    : QObject(parent)
{
}

void ReminderIntroModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attach(&scope->read(reminderComposeRequestProvider), &scope->read(appRouterProvider).router());
}

void ReminderIntroModel::attach(ReminderComposeRequest *request, Router *router)
{
    m_request = request;
    m_router = router;
}

void ReminderIntroModel::setReminder()
{
    // Each target is checked on its own, so a missing one does not stop the other.
    if (m_request)
        m_request->request();
    if (m_router)
        m_router->push(QString::fromLatin1(notificationSettingsRoute));
}

} // namespace corvella
