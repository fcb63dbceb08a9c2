#pragma once

#include <QString>

namespace corvella {

class Router;

// The two moves a content link makes on the app's router.
class RouteNavigation
{
public:
    virtual ~RouteNavigation();
    // Replaces the page stack with the location.
    virtual void go(const QString &location) = 0;
    // Puts the location's page on top of what is shown.
    virtual void push(const QString &location) = 0;
};

// Both moves on a router the caller keeps alive.
class RouterNavigation : public RouteNavigation
{
public:
    explicit RouterNavigation(Router &router) : m_router(router) {}
    void go(const QString &location) override;
    void push(const QString &location) override;

private:
    Router &m_router;
};

} // namespace corvella
