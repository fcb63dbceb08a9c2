#pragma once

#include <QPointF>

namespace corvella {

// What a map screen does for the actions of its keys and of the map commands (NoteMapKeyAction). What only
// one of the maps has (folding, the map of all notes, playing, opening a note) does nothing on the other.
class MapKeyTarget
{
public:
    virtual ~MapKeyTarget() = default;

    virtual void stepBack() = 0;
    virtual void stepHit(int step) = 0;
    virtual void openControls() = 0;
    virtual void closeControls() = 0;
    virtual void focusFind() = 0;
    virtual void zoomCentre(double factor) = 0;
    virtual void zoom100() = 0;
    virtual void fit() = 0;
    virtual void dragBy(QPointF delta) = 0;
    virtual void toggleOverview() = 0;
    virtual void toggleFullScreen() = 0;
    virtual void toggleAll() {}
    virtual void openAllNotes() {}
    virtual void playSelected() {}
    virtual void openSelected() {}
};

} // namespace corvella
