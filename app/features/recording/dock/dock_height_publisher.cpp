#include "features/recording/dock/dock_height_publisher.h"

#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <memory>

namespace corvella {

namespace {

// A hidden or minimised window draws no frame; the height must arrive all the same.
constexpr std::chrono::milliseconds kFrameWaitLimit{100};

} // namespace

DockHeightPublisher::DockHeightPublisher(QObject *target, Schedule schedule, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_schedule(std::move(schedule))
{
}

DockHeightPublisher *DockHeightPublisher::of(QObject *target)
{
    if (!target)
        return nullptr;
    if (auto *existing = target->findChild<DockHeightPublisher *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new DockHeightPublisher(target, {}, target);
}

void DockHeightPublisher::publish(double height, QQuickWindow *window)
{
    m_pending << height;
    if (m_scheduled)
        return;
    m_scheduled = true;
    if (m_schedule) {
        QPointer<DockHeightPublisher> self(this);
        m_schedule([self] {
            if (self)
                self->flush();
        });
        return;
    }
    scheduleAfterFrame(window);
}

void DockHeightPublisher::scheduleAfterFrame(QQuickWindow *window)
{
    if (!window) {
        QTimer::singleShot(0, this, &DockHeightPublisher::flush);
        return;
    }
    // frameSwapped may come from the render thread; the write happens on this one, after that frame.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [this, connection] {
        QObject::disconnect(*connection);
        flush();
    }, Qt::QueuedConnection);
    window->update();
    QTimer::singleShot(kFrameWaitLimit, this, [this, connection] {
        QObject::disconnect(*connection);
        flush();
    });
}

void DockHeightPublisher::flush()
{
    if (!m_scheduled)
        return;
    m_scheduled = false;
    const QList<double> heights = std::exchange(m_pending, {});
    if (heights.isEmpty() || !m_target)
        return;
    // Writing every height in turn would lay the pages out once per height; the last one is what stands.
    m_target->setProperty("dockHeight", heights.last());
}

} // namespace corvella
