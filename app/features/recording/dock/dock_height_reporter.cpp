/*
 * Sends the item's height, on a new target, a height change or entry into a window, to the
 * publisher that belongs to the target. m_lastHeight remembers what was sent: report() skips an
 * equal height, and forget() sends its 0 only if a height went out before.
 */
#include "features/recording/dock/dock_height_reporter.h"

#include "features/recording/dock/dock_height_publisher.h"
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <memory>

namespace corvella {

DockHeightReporter::DockHeightReporter(QQuickItem *parent)
    : QQuickItem(parent)
{
}

DockHeightReporter::~DockHeightReporter()
{
    forget();
}

void DockHeightReporter::setTarget(QObject *target)
{
    if (m_target == target)
        return;
    // Runs while m_target is still the old one, which so gets its 0; clearing m_lastHeight also
    // lets report() send an unchanged height to the new target.
    forget();
    m_target = target;
    emit targetChanged();
    report();
}

void DockHeightReporter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        report();
}

void DockHeightReporter::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    if (value.window)
        report();
    else
        forget();
}

void DockHeightReporter::report()
{
    if (!m_target || !window() || m_lastHeight == height())
        return;
    m_lastHeight = height();
    DockHeightPublisher::of(m_target)->publish(height(), window());
}

void DockHeightReporter::forget()
{
    if (!m_lastHeight)
        return;
    m_lastHeight.reset();
    if (m_target)
        DockHeightPublisher::of(m_target)->publish(0, nullptr);
}

} // namespace corvella
