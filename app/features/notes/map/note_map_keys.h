#pragma once

#include <QPointF>
#include <QString>

namespace corvella {

class MapKeyTarget;

// A key press on the mind map (presses and repeats alike) with what the screen holds at that moment.
struct NoteMapKeyPress
{
    int key = 0; // Qt::Key
    QString text; // the character the key produces in the keyboard layout
    bool command = false; // Ctrl (Command on macOS) held
    bool shift = false;
    bool findFocused = false;
    bool controlsOpen = false;
    bool selection = false;
};

// What a key does, first matching row of the map's key table.
struct NoteMapKeyAction
{
    enum class Kind {
        none, stepBack, nextHit, previousHit, closeControls, focusFind, zoomIn, zoomOut, zoom100, fit, toggleAll,
        openControls, pan, toggleOverview, allNotes, fullScreen, play, openNote
    };
    Kind kind = Kind::none;
    // False: the key goes on to whatever else takes it (the find field, the window).
    bool handled = false;
    QPointF pan;

    bool operator==(const NoteMapKeyAction &other) const = default;
};

NoteMapKeyAction noteMapKeyAction(const NoteMapKeyPress &press);

// What a command of the map command bus does on the mind map; none for a command it does not know.
NoteMapKeyAction noteMapCommandAction(const QString &command);

// Does what the action says on the map.
void performMapKeyAction(MapKeyTarget &target, const NoteMapKeyAction &action);

// The map of all notes takes the mind map's keys except those of topics, items and itself (folding, playing,
// "2"), and Enter opens the selected note.
NoteMapKeyAction constellationKeyAction(const NoteMapKeyPress &press);

// The bus commands of the map of all notes: the mind map's without folding.
NoteMapKeyAction constellationCommandAction(const QString &command);

} // namespace corvella
