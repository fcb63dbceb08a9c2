#pragma once

#include "wake_lock/screen_saver_inhibitor.h"

#include <QStringList>

namespace corvella {

// Records what the wake lock asked of the desktop (tests).
class FakeScreenSaverInhibitor : public ScreenSaverInhibitor
{
public:
    void inhibit(const QString &reason) override
    {
        inhibited = true;
        calls << QStringLiteral("inhibit:") + reason;
    }
    void uninhibit() override
    {
        inhibited = false;
        calls << QStringLiteral("uninhibit");
    }

    bool inhibited = false;
    QStringList calls;
};

} // namespace corvella
