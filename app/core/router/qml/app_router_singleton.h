#pragma once

#include "core/router/app_router.h"
#include "router/navigator_key.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The router's types as QML sees them through AppRouter.
struct RouterForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::Router)
    QML_ANONYMOUS
};
struct NavigatorModelForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::NavigatorModel)
    QML_ANONYMOUS
};
struct NavigatorKeyForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::NavigatorKey)
    QML_ANONYMOUS
};

// The app's router for views: `AppRouter.router.push("/search")`, `AppRouter.rootNavigatorKey`.
class AppRouterSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
    Q_PROPERTY(corvella::Router *router READ router CONSTANT)
    Q_PROPERTY(corvella::NavigatorKey *rootNavigatorKey READ rootNavigatorKey CONSTANT)
    // The sidebar's component, for the shell.
    Q_PROPERTY(QString sideNavComponent READ sideNavComponent CONSTANT)

public:
    explicit AppRouterSingleton(AppRouter *appRouter, QObject *parent = nullptr);
    static AppRouterSingleton *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Router *router() const;
    NavigatorKey *rootNavigatorKey() const;
    QString sideNavComponent() const;

private:
    QPointer<AppRouter> m_appRouter;
};

} // namespace corvella
