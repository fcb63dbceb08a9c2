#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// What analytics reads of the signed-in user's profile: the staff flag and the default output language.
// The default answers "no profile" until the profile area installs its own.
class AnalyticsProfileSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isStaff() const = 0;
    // The profile's `default_language`; none without a profile.
    virtual std::optional<QString> defaultLanguage() const = 0;

signals:
    // The profile was loaded, replaced or edited.
    void changed();
};

extern const Provider<AnalyticsProfileSource> analyticsProfileSourceProvider;

} // namespace corvella
