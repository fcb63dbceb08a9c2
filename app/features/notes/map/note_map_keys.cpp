/*
 * Turns key presses and bus commands into actions in two stages: one set of functions decides
 * without touching the map, and performMapKeyAction then carries the decision out on a
 * MapKeyTarget. The map of all notes runs through the same decisions and filters out the kinds it
 * has no use for. An action's kind and its handled flag are separate: the kind says what to do,
 * the flag whether the key stops here.
 */
#include "features/notes/map/note_map_keys.h"

#include "features/notes/map/map_key_target.h"

#include <QHash>
#include <qnamespace.h>

#include <optional>

namespace corvella {

namespace {

using Kind = NoteMapKeyAction::Kind;

constexpr double kArrowStep = 80;
constexpr double kShiftArrowStep = 320;

NoteMapKeyAction act(Kind kind)
{
    return {kind, true, {}};
}

// With a kind given, the action is to be done and the key still travels on, as when "?" closes the
// controls.
NoteMapKeyAction passOn(Kind kind = Kind::none)
{
    return {kind, false, {}};
}

// The rows with Command held match the key itself, whatever the layout.
NoteMapKeyAction commandAction(const NoteMapKeyPress &press)
{
    // Shift can turn "=" into "+", "0" into ")" and "/" into "?" in the reported key, so both
    // forms are listed. For zero the shift flag decides, not the form.
    switch (press.key) {
    case Qt::Key_F: return act(Kind::focusFind);
    case Qt::Key_Equal:
    case Qt::Key_Plus: return act(Kind::zoomIn);
    case Qt::Key_Minus: return act(Kind::zoomOut);
    case Qt::Key_0:
    case Qt::Key_ParenRight: return act(press.shift ? Kind::zoom100 : Kind::fit);
    case Qt::Key_E: return act(Kind::toggleAll);
    case Qt::Key_Slash:
    case Qt::Key_Question: return act(Kind::openControls);
    default: return passOn();
    }
}

std::optional<QPointF> arrowPan(const NoteMapKeyPress &press)
{
    // Shift makes the step four times as long. The sign is that of the content's movement: Left
    // gives +80 in x, Shift+Left +320.
    const double step = press.shift ? kShiftArrowStep : kArrowStep;
    // The arrows move the content, so Left shows what lies further left.
    switch (press.key) {
    case Qt::Key_Left: return QPointF(step, 0);
    case Qt::Key_Right: return QPointF(-step, 0);
    case Qt::Key_Up: return QPointF(0, step);
    case Qt::Key_Down: return QPointF(0, -step);
    default: return std::nullopt;
    }
}

// The rows without Command match the character the key produces, so that they follow the layout.
NoteMapKeyAction characterAction(const NoteMapKeyPress &press)
{
    const QString &c = press.text;
    if (c == QLatin1String("+") || c == QLatin1String("="))
        return act(Kind::zoomIn);
    if (c == QLatin1String("-") || c == QLatin1String("_"))
        return act(Kind::zoomOut);
    if (c == QLatin1String("0"))
        return act(Kind::fit);
    if (c == QLatin1String(")"))
        return act(Kind::zoom100);
    if (c == QLatin1String("/"))
        return act(Kind::focusFind);
    if (c == QLatin1String("?"))
        return act(Kind::openControls);
    if (c.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
        return act(Kind::toggleAll);
    if (c.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0)
        return act(Kind::toggleOverview);
    if (c == QLatin1String("2"))
        return act(Kind::allNotes);
    if (c.compare(QLatin1String("f"), Qt::CaseInsensitive) == 0)
        return act(Kind::fullScreen);
    // Without a selection "p" falls through to passOn and stays free for others.
    if (c.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0 && press.selection)
        return act(Kind::play);
    return passOn();
}

} // namespace

// The order of the checks is the rule here. Escape comes first, so it steps back even from the
// find field. The find field comes before everything else, so typing "e" or "0" there reaches the
// field instead of folding or fitting. Open controls then hold back the remaining keys, and
// Command is tested before arrows and characters, so Command with an arrow does not pan.
NoteMapKeyAction noteMapKeyAction(const NoteMapKeyPress &press)
{
    if (press.key == Qt::Key_Escape)
        return act(Kind::stepBack);
    if (press.findFocused) {
        // Only the main Enter key steps; the keypad's goes to the field.
        if (press.key == Qt::Key_Return)
            return act(press.shift ? Kind::previousHit : Kind::nextHit);
        return passOn();
    }
    if (press.controlsOpen)
        return press.text == QLatin1String("?") ? passOn(Kind::closeControls) : passOn();
    if (press.command)
        return commandAction(press);
    if (const std::optional<QPointF> pan = arrowPan(press))
        return {Kind::pan, true, *pan};
    return characterAction(press);
}

NoteMapKeyAction noteMapCommandAction(const QString &command)
{
    // Built on the first call and kept for later ones. An unknown command yields none, which also
    // leaves handled false.
    static const QHash<QString, Kind> commands{
        {QStringLiteral("map.zoomIn"), Kind::zoomIn}, {QStringLiteral("map.zoomOut"), Kind::zoomOut},
        {QStringLiteral("map.fit"), Kind::fit}, {QStringLiteral("map.actual"), Kind::zoom100},
        {QStringLiteral("map.find"), Kind::focusFind}, {QStringLiteral("map.fold"), Kind::toggleAll},
        {QStringLiteral("map.controls"), Kind::openControls},
    };
    const Kind kind = commands.value(command, Kind::none);
    return {kind, kind != Kind::none, {}};
}

void performMapKeyAction(MapKeyTarget &target, const NoteMapKeyAction &action)
{
    // The switch looks only at the kind, not at handled, so an action whose key is passed on is
    // carried out as well.
    switch (action.kind) {
    case Kind::none: break;
    case Kind::stepBack: target.stepBack(); break;
    case Kind::nextHit: target.stepHit(1); break;
    case Kind::previousHit: target.stepHit(-1); break;
    case Kind::closeControls: target.closeControls(); break;
    case Kind::focusFind: target.focusFind(); break;
    // The two factors are reciprocal, 1.25 × 0.8 = 1, so a step in and a step out cancel each
    // other.
    case Kind::zoomIn: target.zoomCentre(1.25); break;
    case Kind::zoomOut: target.zoomCentre(0.8); break;
    case Kind::zoom100: target.zoom100(); break;
    case Kind::fit: target.fit(); break;
    case Kind::toggleAll: target.toggleAll(); break;
    case Kind::openControls: target.openControls(); break;
    case Kind::pan: target.dragBy(action.pan); break;
    case Kind::toggleOverview: target.toggleOverview(); break;
    case Kind::allNotes: target.openAllNotes(); break;
    case Kind::fullScreen: target.toggleFullScreen(); break;
    case Kind::play: target.playSelected(); break;
    case Kind::openNote: target.openSelected(); break;
    }
}

NoteMapKeyAction constellationKeyAction(const NoteMapKeyPress &press)
{
    // Both Enter keys open the note, but only when nothing else has a claim to them: with the find
    // field focused, the press goes to the shared rules, where the main Enter steps through the
    // hits.
    const bool enter = press.key == Qt::Key_Return || press.key == Qt::Key_Enter;
    if (enter && press.selection && !press.command && !press.findFocused && !press.controlsOpen)
        return act(Kind::openNote);
    const NoteMapKeyAction shared = noteMapKeyAction(press);
    // The filtered kinds become unhandled rather than swallowed, so "e", "2" and "p" remain
    // available to whatever else takes keys.
    switch (shared.kind) {
    case Kind::toggleAll:
    case Kind::allNotes:
    case Kind::play: return passOn();
    default: return shared;
    }
}

NoteMapKeyAction constellationCommandAction(const QString &command)
{
    const NoteMapKeyAction shared = noteMapCommandAction(command);
    return shared.kind == Kind::toggleAll ? passOn() : shared;
}

} // namespace corvella
