#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

// Gives a new account its first writing styles during the profile's first-run setup. This one seeds nothing;
// the style library puts its own in place.
class ProfileStyleSeeder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Seeds the default styles and, when it seeded any, writes `default_style_id` on the user's row. Throws
    // when that fails; the setup logs it and goes on.
    virtual QCoro::Task<> seedDefaults();
};

extern const Provider<ProfileStyleSeeder> profileStyleSeederProvider;

} // namespace corvella
