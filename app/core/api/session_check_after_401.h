#pragma once

#include "core/auth/session_recovery.h"

#include "backend_client/backend_client.h"

#include <QPointer>

#include <QCoroTask>

namespace corvella {

// Starts or joins the one session refresh after a 401, shared by every caller and every ApiClient of the
// process that uses this auth client.
QCoro::Task<SessionCheck> confirmSessionAfter401(QPointer<AuthClient> auth);

} // namespace corvella
