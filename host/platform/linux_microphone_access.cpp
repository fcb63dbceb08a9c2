#include "host/platform/linux_microphone_access.h"

namespace corvella {

QString LinuxMicrophoneAccess::state() const
{
    return QStringLiteral("granted");
}

QCoro::Task<bool> LinuxMicrophoneAccess::request()
{
    co_return true;
}

} // namespace corvella
