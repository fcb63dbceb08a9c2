#include "after_next_frame.h"

#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <memory>

namespace corvella {

void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> work)
{
    if (!window) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    // With the threaded render loop a frame may be on its way when this is called, and the render thread may
    // swap more frames (animators need no synchronisation) while the application's thread is busy: a swap
    // counts only when it follows a synchronisation that came after this call. Both signals then come on the
    // render thread and are taken there, where nothing but this state is touched; the work is posted back to
    // the application's thread, where the context lives and is checked.
    struct Pending
    {
        std::atomic<bool> synchronised{false};
        std::atomic<bool> posted{false};
        QPointer<QObject> context;
        std::function<void()> work;
        QMetaObject::Connection synchronising;
        QMetaObject::Connection swapped;
    };
    Q_ASSERT(context->thread() == QCoreApplication::instance()->thread());
    auto pending = std::make_shared<Pending>();
    pending->context = context;
    pending->work = std::move(work);
    pending->synchronising = QObject::connect(window, &QQuickWindow::beforeSynchronizing, context,
        [pending] { pending->synchronised = true; }, Qt::DirectConnection);
    pending->swapped = QObject::connect(window, &QQuickWindow::frameSwapped, context, [pending] {
        if (!pending->synchronised.load() || pending->posted.exchange(true))
            return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [pending] {
            QObject::disconnect(pending->synchronising);
            QObject::disconnect(pending->swapped);
            if (pending->context)
                pending->work();
        }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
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
