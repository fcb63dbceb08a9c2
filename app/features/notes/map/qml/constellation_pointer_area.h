#pragma once

#include "features/notes/map/qml/map_pointer_area.h"

#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace corvella {

class NoteConstellationScreenState;

// The pointer over the map of all notes: the drags and the wheel of the map's empty space, and the cards' own
// answers to the pointer, which it finds from the state's card boxes under the view rather than from the cards'
// items. The screen clips its world out of the pointer's reach wherever a picture stands in for it, so no card
// item sees the pointer at all: the hover, the pointing hand over a card and a tap on it are this item's.
//
// A press on a card is the card's: a drag begun there moves nothing, and a release on the same card within the
// drag distance and before a long press counts as a tap on it. A press elsewhere is the empty space's.
class ConstellationPointerArea : public MapPointerArea
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/notes/map/qml/note_constellation_screen_state.h")
    Q_PROPERTY(NoteConstellationScreenState *screenState READ screenState WRITE setScreenState NOTIFY screenStateChanged)
    // While the screen holds its world still for a move, the hover stays as it was when the move began (what is
    // under a resting pointer changes only with the view); when the hold ends it is looked up again.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)
public:
    explicit ConstellationPointerArea(QQuickItem *parent = nullptr);

    NoteConstellationScreenState *screenState() const { return m_state; }
    void setScreenState(NoteConstellationScreenState *state);
    bool held() const { return m_held; }
    void setHeld(bool held);

signals:
    void screenStateChanged();
    void heldChanged();

protected:
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    QString cardAt(QPointF point) const;
    // Hovers the card under the point, or none, with its cursor.
    void hoverAt(std::optional<QPointF> point);

    QPointer<NoteConstellationScreenState> m_state;
    bool m_held = false;
    // Where the hovering pointer is over this item; none once it has left.
    std::optional<QPointF> m_pointer;
    // The press went down on a card: the pointer is the card's until it is released.
    bool m_onCard = false;
    // The card a release would tap; emptied once the pointer travels or stays down too long for a tap.
    QString m_tapCard;
    QPointF m_pressAt;
    quint64 m_pressMs = 0;
};

} // namespace corvella
