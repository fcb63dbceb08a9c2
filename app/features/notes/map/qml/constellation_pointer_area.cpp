/*
 * Finds the card under the pointer by asking the screen state, and splits mouse input in two: a
 * press that lands on a card is handled here up to its release, and other presses go to
 * MapPointerArea. mousePressEvent makes that choice once, in m_onCard, and the move and release
 * handlers follow it without looking again, so the base class sees whole gestures. Hover runs
 * beside this through m_pointer, which stays current even during a hold so that setHeld can look
 * the card up afterwards.
 */
#include "features/notes/map/qml/constellation_pointer_area.h"

#include "features/notes/map/qml/note_constellation_screen_state.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include <cmath>
#include <utility>

namespace corvella {

ConstellationPointerArea::ConstellationPointerArea(QQuickItem *parent)
    : MapPointerArea(parent)
{
    setAcceptHoverEvents(true);
}

void ConstellationPointerArea::setScreenState(NoteConstellationScreenState *state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit screenStateChanged();
}

void ConstellationPointerArea::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    emit heldChanged();
    // A card hovered when the hold began keeps its hover only if it is still under the resting pointer; a card
    // that the move brought under it takes the hover, as the pointer would have found it.
    if (!m_held)
        hoverAt(m_pointer);
}

QString ConstellationPointerArea::cardAt(QPointF point) const
{
    return m_state ? m_state->cardAt(point) : QString();
}

void ConstellationPointerArea::hoverAt(std::optional<QPointF> point)
{
    const QString card = point ? cardAt(*point) : QString();
    if (card.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    // Compared first, so that moves within one card do not set the same hover again.
    if (m_state && m_state->hovered() != card)
        m_state->setHovered(card);
}

void ConstellationPointerArea::hoverEnterEvent(QHoverEvent *event)
{
    hoverMoveEvent(event);
}

void ConstellationPointerArea::hoverMoveEvent(QHoverEvent *event)
{
    m_pointer = event->position();
    // Held, the world does not move under the pointer, and what moves the pointer itself ends the hold first.
    if (!m_held)
        hoverAt(m_pointer);
    event->ignore();
}

void ConstellationPointerArea::hoverLeaveEvent(QHoverEvent *event)
{
    m_pointer.reset();
    if (!m_held)
        hoverAt(std::nullopt);
    event->ignore();
}

void ConstellationPointerArea::mousePressEvent(QMouseEvent *event)
{
    // Without a state this is empty, and the press goes to the base class.
    m_tapCard = cardAt(event->position());
    m_onCard = !m_tapCard.isEmpty();
    if (!m_onCard) {
        MapPointerArea::mousePressEvent(event);
        return;
    }
    m_pressAt = event->position();
    m_pressMs = event->timestamp();
    event->accept();
}

void ConstellationPointerArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_onCard) {
        MapPointerArea::mouseMoveEvent(event);
        return;
    }
    const QPointF travel = event->position() - m_pressAt;
    const int most = QGuiApplication::styleHints()->startDragDistance();
    // Each axis is measured alone: with a distance of 10, a travel of (8, 8) can still tap and
    // (11, 0) cannot. Coming back does not restore the tap, and m_onCard stays set, so the rest of
    // the drag is still kept from the base class.
    if (std::abs(travel.x()) > most || std::abs(travel.y()) > most)
        m_tapCard.clear();
    event->accept();
}

void ConstellationPointerArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_onCard) {
        MapPointerArea::mouseReleaseEvent(event);
        return;
    }
    // The press is forgotten before tapNote runs, so whatever the tap sets off finds no press in
    // progress.
    m_onCard = false;
    event->accept();
    const bool quick = event->timestamp() - m_pressMs < quint64(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    const QString card = std::exchange(m_tapCard, QString());
    if (quick && !card.isEmpty() && cardAt(event->position()) == card && m_state)
        m_state->tapNote(card);
}

void ConstellationPointerArea::mouseUngrabEvent()
{
    // The grab was lost and no release can be counted on, so the press must not turn into a tap
    // later.
    m_onCard = false;
    m_tapCard.clear();
    MapPointerArea::mouseUngrabEvent();
}

} // namespace corvella
