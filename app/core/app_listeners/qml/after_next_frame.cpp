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
#include <utility>

namespace corvella {
namespace {

// Work waiting for a window's frame. The flags are set where the window's signals come (the render thread,
// with the threaded render loop); everything else is touched on the application's thread only. Whichever comes
// first, a frame's swap or the end of the wait, claims the work; it runs once.
struct PendingFrameWork
{
    std::atomic<bool> synchronised{false};
    std::atomic<bool> claimed{false};
    QPointer<QObject> context;
    std::function<void()> work;
    QMetaObject::Connection syncConnection;
    QMetaObject::Connection swapConnection;
};

// On the application's thread, once the work is claimed: runs it unless its context has gone. The work is taken
// out first, so that what it holds is released here even when the last connection goes on the render thread.
void runClaimed(const std::shared_ptr<PendingFrameWork> &pending)
{
    QObject::disconnect(pending->syncConnection);
    QObject::disconnect(pending->swapConnection);
    std::function<void()> work = std::exchange(pending->work, {});
    if (pending->context)
        work();
}

} // namespace

void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> work)
{
    if (!window) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    Q_ASSERT(context->thread() == QCoreApplication::instance()->thread());
    auto pending = std::make_shared<PendingFrameWork>();
    pending->context = context;
    pending->work = std::move(work);
    // With the threaded render loop a frame may be on its way when this is called, and the render thread may
    // swap more frames (animators need no synchronisation) while the application's thread is busy: a swap
    // counts only when it follows a synchronisation that came after this call. Both signals are taken where
    // they come, and the work is posted back.
    pending->syncConnection = QObject::connect(window, &QQuickWindow::beforeSynchronizing, context,
        [pending] { pending->synchronised = true; }, Qt::DirectConnection);
    pending->swapConnection = QObject::connect(window, &QQuickWindow::frameSwapped, context, [pending] {
        if (!pending->synchronised.load() || pending->claimed.exchange(true))
            return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [pending] { runClaimed(pending); },
                                  Qt::QueuedConnection);
    }, Qt::DirectConnection);
    // A window that draws nothing (minimised or hidden from the start) must not hold the work back for good.
    QTimer::singleShot(kFrameWaitAtMost, context, [pending] {
        if (!pending->claimed.exchange(true))
            runClaimed(pending);
    });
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
        auto leftSplash = std::make_shared<QMetaObject::Connection>();
        *leftSplash = QObject::connect(router, &Router::locationChanged, context,
            [router, leftSplash, window, context, work = std::move(work)]() mutable {
                if (router->location() == kSplashLocation)
                    return;
                QObject::disconnect(*leftSplash);
                runAfterNextFrame(window, context, std::move(work));
            });
    };
    runAfterNextFrame(window, context, std::move(afterFrame));
}

} // namespace corvella
