/*
 * Holds a single flag that request() sets and take() returns and clears, so several requests
 * before one take count as one.
 */
#include "domain/reminders/reminder_compose_request.h"

namespace corvella {

void ReminderComposeRequest::request()
{
    m_pending = true;
}

bool ReminderComposeRequest::take()
{
    const bool was = m_pending;
    m_pending = false;
    return was;
}

const Provider<ReminderComposeRequest> reminderComposeRequestProvider{"reminderComposeRequestProvider", [](ProviderScope &) {
    return std::make_unique<ReminderComposeRequest>();
}};

} // namespace corvella
