#pragma once

#include "features/recording/dock/dock_height_reporter.h"
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvella {

// Writes the recording dock's height into an object's `dockHeight` property (the sidebar's layout state) once
// the current frame is done, never while the scene is being laid out: the pages that read it lay themselves out
// again, which must not happen inside the layout that measured the dock. Heights published during one frame are
// written together afterwards, in order, so the last one stands.
//
// One publisher lives per target, as the target's child, so that a height published by a dock that goes away
// (0 when the window narrows) still arrives after the dock is gone.
class DockHeightPublisher : public QObject
{
    Q_OBJECT

public:
    // Runs work once the frame being prepared is on screen.
    using Schedule = std::function<void(std::function<void()> work)>;

    // Without a schedule, work waits for the next frame of the window given to publish (or a turn of the
    // event loop without one).
    explicit DockHeightPublisher(QObject *target, Schedule schedule = {}, QObject *parent = nullptr);

    // The target's publisher, made on first use.
    static DockHeightPublisher *of(QObject *target);

    void publish(double height, QQuickWindow *window = nullptr);

private:
    void scheduleAfterFrame(QQuickWindow *window);
    void flush();

    QPointer<QObject> m_target;
    Schedule m_schedule;
    QList<double> m_pending;
    bool m_scheduled = false;
};

} // namespace corvella
