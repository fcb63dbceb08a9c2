#include "after_next_frame.h"

#include <QQuickWindow>
#include <QTimer>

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

} // namespace corvella
