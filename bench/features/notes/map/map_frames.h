#pragma once

// What the two map benchmarks share: the scripted moves of a map's view (panning, wheel zooming, pinching),
// the empty world of the same size moved the same way as their anchor, and the timing of one frame from the
// view change to the window's frameSwapped, drawn at once rather than at the platform's next frame tick.

#include <QObject>
#include <QPointF>
#include <QQuickWindow>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

namespace corvella::bench {

// One scripted move of a view.
struct MapMove
{
    enum class Kind { pan, wheel, pinch };
    Kind kind = Kind::pan;
    QPointF delta; // pan, and the pinch's focal movement
    QPointF point; // wheel and pinch focal point
    int wheelSteps = 0; // notches, up positive
    double ratio = 1; // pinch
};

// count moves: the first third pans, the second zooms with the wheel, the last pinches, each back and forth so
// that the view stays over the world.
std::vector<MapMove> scriptedMapMoves(int count, QSizeF screen);
// Moves that only pan, back and forth.
std::vector<MapMove> panningMapMoves(int count);

// Applies a move to a map screen's state (dragBy, zoomAt, pinchBy or dragBy and zoomAt) or, for the wheel, as a
// wheel event delivered to the window at the point.
void applyMapMove(QQuickWindow &window, QObject *state, const MapMove &move, bool hasPinch);

// The milliseconds from the change to the frameSwapped that shows it; none when no frame came within ten seconds.
std::optional<double> timeMapFrame(QQuickWindow &window, const std::function<void()> &change);

// The frames of a run of moves, each timed; none when a frame did not come or no wheel move changed the zoom. With CORVELLA_BENCH_FRAME_LOG set, each frame is printed to standard
// error with its move, the view's zoom after it and whether the world's picture stood in for it.
std::vector<double> timeMapMoves(QQuickWindow &window, QObject *state, const std::vector<MapMove> &moves, bool hasPinch);

// Waits, drawing the frames the page asks for, until its map's moving picture has made its parts for the view,
// as it does once the view has rested a moment; false when the page has none or they did not come within ten
// seconds.
bool awaitRestingParts(QQuickWindow &window);

// The frame in which a move settles (the world drawn itself again, and whatever changed during the move shown),
// and the frames that make the moving picture's parts after it; none when the page has no moving picture or the
// parts did not come.
struct SettleFigures
{
    double settle = 0;
    double partsWorst = 0;
    int partFrames = 0;
};
std::optional<SettleFigures> timeSettling(QQuickWindow &window);

// The QML of the anchor: an empty world item of a given size under one pan-and-zoom transform, with the same
// operations the map states offer (dragBy, zoomAt, pinchBy) and the maps' pointer area for the wheel.
QByteArray emptyMapWorldQml();

struct FrameFigures
{
    double worst = 0;
    double median = 0;
};
std::optional<FrameFigures> frameFigures(std::vector<double> frames);

} // namespace corvella::bench
