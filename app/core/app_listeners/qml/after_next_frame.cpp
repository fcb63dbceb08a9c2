#include "after_next_frame.h"

#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "providers/provider_scope.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace corvella {

void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> work)
{
    if (!window) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    QObject::connect(window, &QQuickWindow::frameSwapped, context, std::move(work),
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void runAfterSplashFrame(QQuickWindow *window, ProviderScope *scope, QObject *context, std::function<void()> work)
{
    // The router is looked at once the root view is out: it exists by then, and a scope that never made one
    // (a view rendered alone) is not made to.
    auto afterFrame = [window = QPointer<QQuickWindow>(window), scope = QPointer<ProviderScope>(scope), context,
                       work = std::move(work)]() mutable {
        Router *router = scope && scope->exists(appRouterProvider) ? &scope->read(appRouterProvider).router()
                                                                    : nullptr;
        if (!router || router->location() != kSplashLocation) {
            work();
            return;
        }
        auto left = std::make_shared<QMetaObject::Connection>();
        *left = QObject::connect(router, &Router::locationChanged, context,
            [router, left, window, context, work = std::move(work)]() mutable {
                if (router->location() == kSplashLocation)
                    return;
                QObject::disconnect(*left);
                runAfterNextFrame(window, context, std::move(work));
            });
    };
    runAfterNextFrame(window, context, std::move(afterFrame));
}

} // namespace corvella
