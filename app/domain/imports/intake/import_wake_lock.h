#pragma once

namespace corvella {

// Keeps the computer awake while the import works.
class ImportWakeLock
{
public:
    virtual ~ImportWakeLock() = default;

    // Takes or lets go of the wake lock; may throw.
    virtual void set(bool on) = 0;
};

} // namespace corvella
