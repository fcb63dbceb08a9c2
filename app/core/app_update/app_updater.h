#pragma once

#include <qcoro/qcorotask.h>

namespace corvella {

// The host program's own updater, where a build has one. This desktop build has none: it never runs, so an
// update always means opening the download page.
class AppUpdater
{
public:
    virtual ~AppUpdater() = default;
    virtual bool running() const { return false; }
    // An update is downloaded and waits to be installed.
    virtual bool ready() const { return false; }
    // Installs a waiting update or shows the host's own check; whether an updater answered.
    virtual QCoro::Task<bool> update() { co_return false; }
};

} // namespace corvella
