#pragma once

#include "core/services/app_config.h"

#include <QString>
#include <QVariantMap>

namespace corvella {

// The app around the import: its settings, its analytics, and whether it is quitting or being suspended.
class ImportHost
{
public:
    virtual ~ImportHost() = default;

    virtual AppConfig config() const = 0;
    virtual void track(QString event, QVariantMap params) = 0;
    // Whether a running extraction was cut short by the app quitting or being suspended.
    virtual bool extractionCutShort() const = 0;
};

} // namespace corvella
