/*
 * Counts restart requests and answers each with a preset result, without restarting anything.
 */
#pragma once

#include "host/platform/app_restarter.h"

namespace corvella {

class FakeAppRestarter final : public AppRestarter
{
public:
    bool starts = true;
    int restarts = 0;

    bool restart() override
    {
        ++restarts;
        return starts;
    }
};

} // namespace corvella
