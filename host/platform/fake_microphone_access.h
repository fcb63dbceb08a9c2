#pragma once

#include "host/platform/microphone_access.h"

namespace corvella {

// Access as a test sets it; counts the requests.
class FakeMicrophoneAccess final : public MicrophoneAccess
{
public:
    QString answer = QStringLiteral("undetermined");
    bool grants = false;
    int requests = 0;

    QString state() const override { return answer; }
    QCoro::Task<bool> request() override
    {
        ++requests;
        co_return grants;
    }
};

} // namespace corvella
