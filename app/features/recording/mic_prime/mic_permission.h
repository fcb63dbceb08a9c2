#pragma once

#include "providers/provider.h"

#include <QCoroTask>

namespace corvella {

// The state of the app's permission to record the microphone.
enum class MicPermissionStatus { undetermined, granted, denied, permanentlyDenied, restricted };

// Asks the platform how the microphone permission stands.
class MicPermission
{
public:
    virtual ~MicPermission();
    // Throws when the platform cannot tell.
    virtual QCoro::Task<MicPermissionStatus> status() = 0;
};

// A permission that answers what it was given. The desktop's: Linux asks nobody before an app opens the
// microphone, so it is granted, and a missing or busy device fails when recording starts. Tests set another
// status, or make the question fail.
class FixedMicPermission : public MicPermission
{
public:
    explicit FixedMicPermission(MicPermissionStatus status = MicPermissionStatus::granted)
        : m_status(status)
    {
    }

    QCoro::Task<MicPermissionStatus> status() override;

    void setStatus(MicPermissionStatus status) { m_status = status; }
    void setFailing(bool failing) { m_failing = failing; }

private:
    MicPermissionStatus m_status;
    bool m_failing = false;
};

extern const Provider<MicPermission> micPermissionProvider;

} // namespace corvella
