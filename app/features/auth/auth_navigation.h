#pragma once

#include "providers/provider_scope.h"

#include <QString>
#include <QVariant>

namespace corvella {

// Where the sign-in screens go next. The app's router by default; tests record the moves instead.
class AuthNavigation
{
public:
    virtual ~AuthNavigation();
    // Opens a screen on top ("/auth/otp" over the login screen).
    virtual void push(const QString &location, const QVariant &extra = {}) = 0;
    // Replaces the whole stack ("/" after a sign-in).
    virtual void go(const QString &location) = 0;
    virtual void pop() = 0;
};

extern const Provider<AuthNavigation> authNavigationProvider;

} // namespace corvella
