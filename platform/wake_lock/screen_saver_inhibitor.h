#pragma once

#include <QString>

namespace corvella {

// Keeps the machine from idling into sleep or the screen saver, as one switch. WakeLock counts the holders on top.
class ScreenSaverInhibitor
{
public:
    virtual ~ScreenSaverInhibitor() = default;
    virtual void inhibit(const QString &reason) = 0;
    virtual void uninhibit() = 0;
};

} // namespace corvella
