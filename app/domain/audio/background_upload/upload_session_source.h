#pragma once

#include "backend_client/session.h"

#include <QCoroTask>

#include <optional>

namespace corvella {

// The signed-in session the uploads attach their token from.
class UploadSessionSource
{
public:
    virtual ~UploadSessionSource() = default;

    // The current session (user id, access token, expiry); none signed out.
    virtual std::optional<Session> currentSession() const = 0;
    // Refreshes the session; none when it gave none. Throws when the refresh failed.
    virtual QCoro::Task<std::optional<Session>> refreshSession() = 0;
};

} // namespace corvella
