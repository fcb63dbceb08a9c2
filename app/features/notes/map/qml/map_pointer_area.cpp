/*
 * Turns pointer events into signals: a press sets the point the next move is measured from, and a
 * wheel event becomes either a zoom about the pointer or a pan.
 */
#include "features/notes/map/qml/map_pointer_area.h"

#include "domain/note_maps/map_input.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace corvella {

MapPointerArea::MapPointerArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void MapPointerArea::mousePressEvent(QMouseEvent *event)
{
    m_last = event->position();
    emit pressed();
    event->accept();
}

void MapPointerArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF delta = event->position() - m_last;
    // Moved along with each event, so the deltas are steps that add up to the drag: x going 10,
    // 14, 20 gives 4, then 6.
    m_last = event->position();
    emit dragged(delta);
    event->accept();
}

void MapPointerArea::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->position());
    event->accept();
}

void MapPointerArea::wheelEvent(QWheelEvent *event)
{
    // Claimed here, so that nothing behind the map scrolls as well.
    event->accept();
    const WheelAction action = wheelActionOf(*event, wheelSettingNamed(m_wheel));
    if (action.kind == WheelAction::Kind::zoom)
        emit zoomRequested(event->position(), action.factor);
    else
        emit panRequested(action.delta);
}

} // namespace corvella
