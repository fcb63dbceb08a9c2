#pragma once

namespace corvella {

// Starts this program again beside the running one (which then quits).
class AppRestarter
{
public:
    virtual ~AppRestarter() = default;
    // Whether the new start began.
    virtual bool restart() = 0;
};

} // namespace corvella
