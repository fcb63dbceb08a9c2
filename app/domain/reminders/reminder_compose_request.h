#pragma once

#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

// A wish to add a reminder, left by the reminders introduction for the reminders section it opens: the next
// section that is built takes it and opens its time picker, once.
class ReminderComposeRequest : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool pending() const { return m_pending; }
    void request();
    // True once per request: the wish is cleared as it is taken.
    bool take();

private:
    bool m_pending = false;
};

extern const Provider<ReminderComposeRequest> reminderComposeRequestProvider;

} // namespace corvella
