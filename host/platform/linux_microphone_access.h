#pragma once

#include "host/platform/microphone_access.h"

namespace corvella {

// This desktop asks nobody before a program records: access is always granted.
class LinuxMicrophoneAccess final : public MicrophoneAccess
{
public:
    QString state() const override;
    QCoro::Task<bool> request() override;
};

} // namespace corvella
