#include "map_frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>
#include <QWheelEvent>

#include <algorithm>

namespace corvella::bench {

std::vector<MapMove> scriptedMapMoves(int count, QSizeF screen)
{
    std::vector<MapMove> moves;
    const QPointF centre(screen.width() / 2, screen.height() / 2);
    const int third = std::max(1, count / 3);
    for (int i = 0; i < count; ++i) {
        // Every 10 moves the direction turns, so the view swings about where it started.
        const double sign = (i / 10) % 2 == 0 ? 1 : -1;
        MapMove move;
        if (i < third) {
            move.kind = MapMove::Kind::pan;
            move.delta = QPointF(14 * sign, 9 * sign);
        } else if (i < 2 * third) {
            move.kind = MapMove::Kind::wheel;
            move.point = centre + QPointF(120 * sign, 60);
            move.wheelSteps = sign > 0 ? 1 : -1;
        } else {
            move.kind = MapMove::Kind::pinch;
            move.point = centre + QPointF(-80, 40 * sign);
            move.delta = QPointF(3 * sign, -2 * sign);
            move.ratio = sign > 0 ? 1.03 : 1 / 1.03;
        }
        moves.push_back(move);
    }
    return moves;
}

std::vector<MapMove> panningMapMoves(int count)
{
    std::vector<MapMove> moves;
    for (int i = 0; i < count; ++i) {
        const double sign = (i / 10) % 2 == 0 ? 1 : -1;
        moves.push_back(MapMove{MapMove::Kind::pan, QPointF(12 * sign, -7 * sign), {}, 0, 1});
    }
    return moves;
}

namespace {

// The screens' states take points and numbers; the anchor's functions are JavaScript, which takes variants.
void dragOn(QObject *state, QPointF delta)
{
    if (state->metaObject()->indexOfMethod("dragBy(QPointF)") >= 0)
        QMetaObject::invokeMethod(state, "dragBy", Q_ARG(QPointF, delta));
    else
        QMetaObject::invokeMethod(state, "dragBy", Q_ARG(QVariant, QVariant(delta)));
}

void zoomOn(QObject *state, QPointF point, double factor)
{
    if (state->metaObject()->indexOfMethod("zoomAt(QPointF,double)") >= 0)
        QMetaObject::invokeMethod(state, "zoomAt", Q_ARG(QPointF, point), Q_ARG(double, factor));
    else
        QMetaObject::invokeMethod(state, "zoomAt", Q_ARG(QVariant, QVariant(point)), Q_ARG(QVariant, QVariant(factor)));
}

} // namespace

void applyMapMove(QQuickWindow &window, QObject *state, const MapMove &move, bool hasPinch)
{
    switch (move.kind) {
    case MapMove::Kind::pan:
        dragOn(state, move.delta);
        break;
    case MapMove::Kind::wheel: {
        // A notched mouse wheel as the platform hands it over: at the pointer, in window and screen
        // coordinates, with no pixel delta and no phase, each stamped later than the one before, as real events
        // are. Under the automatic setting it zooms about the pointer.
        static ulong lastWheelTimestamp = 0;
        QWheelEvent wheel(move.point, window.mapToGlobal(move.point), QPoint(), QPoint(0, 120 * move.wheelSteps),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(++lastWheelTimestamp);
        QCoreApplication::sendEvent(&window, &wheel);
        break;
    }
    case MapMove::Kind::pinch:
        if (hasPinch && state->metaObject()->indexOfMethod("pinchBy(QPointF,QPointF,double)") >= 0) {
            QMetaObject::invokeMethod(state, "pinchBy", Q_ARG(QPointF, move.point), Q_ARG(QPointF, move.delta),
                Q_ARG(double, move.ratio));
        } else {
            // A pinch as the map of all notes follows it, and as the anchor moves: a pan, then a zoom about the
            // focal point.
            dragOn(state, move.delta);
            zoomOn(state, move.point, move.ratio);
        }
        break;
    }
}

std::optional<double> timeMapFrame(QQuickWindow &window, const std::function<void()> &change)
{
    // What came in since the last frame (timers, a worker's result) is handled in the time between frames, as
    // the event loop would.
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    double swappedAt = -1;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (swappedAt < 0)
            swappedAt = clock.nsecsElapsed() / 1e6;
    }, Qt::DirectConnection);
    clock.start();
    change();
    // A change the view's limits undo dirties nothing; the frame is drawn all the same, as the user's move asks.
    window.update();
    // The basic render loop draws a window on its update request: asking at once leaves out the platform's
    // frame tick, which would add the same few milliseconds to every frame and hide the work.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
    while (swappedAt < 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    QObject::disconnect(connection);
    if (swappedAt < 0)
        return std::nullopt;
    return swappedAt;
}

namespace {

template<typename T>
T *pageChild(QQuickWindow &window, const char *name)
{
    for (QQuickItem *page : window.contentItem()->childItems()) {
        if (auto *found = page->findChild<T *>(QLatin1String(name)))
            return found;
    }
    return nullptr;
}

} // namespace

bool awaitRestingParts(QQuickWindow &window)
{
    QObject *parts = pageChild<QQuickItem>(window, "mapMovingPicture");
    if (!parts)
        return false;
    QElapsedTimer waiting;
    waiting.start();
    while (!parts->property("ready").toBool() && waiting.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return parts->property("ready").toBool();
}

std::optional<SettleFigures> timeSettling(QQuickWindow &window)
{
    QObject *parts = pageChild<QQuickItem>(window, "mapMovingPicture");
    if (!parts)
        return std::nullopt;
    // What the pause after a move does, at once.
    const std::optional<double> settled =
        timeMapFrame(window, [&] { QMetaObject::invokeMethod(parts, "settle"); });
    if (!settled)
        return std::nullopt;
    SettleFigures figures{*settled, 0, 0};
    QElapsedTimer waiting;
    waiting.start();
    while (!parts->property("ready").toBool() && waiting.elapsed() < 10000) {
        if (parts->property("nextPart").toInt() < 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            continue;
        }
        const std::optional<double> frame = timeMapFrame(window, [] {});
        if (!frame)
            return std::nullopt;
        figures.partsWorst = std::max(figures.partsWorst, *frame);
        ++figures.partFrames;
    }
    if (!parts->property("ready").toBool())
        return std::nullopt;
    return figures;
}

std::vector<double> timeMapMoves(QQuickWindow &window, QObject *state, const std::vector<MapMove> &moves, bool hasPinch)
{
    static const bool logged = qEnvironmentVariableIsSet("CORVELLA_BENCH_FRAME_LOG");
    static const char *const kinds[] = {"pan", "wheel", "pinch"};
    std::vector<double> frames;
    frames.reserve(moves.size());
    // A notch at the zoom's limit rightly changes nothing, but a wheel nobody takes would time frames of a still
    // view: then the row is missing rather than flattering.
    int wheelMoves = 0;
    int wheelZooms = 0;
    for (const MapMove &move : moves) {
        const double zoomBefore = state->property("viewScale").toDouble();
        const std::optional<double> frame = timeMapFrame(window, [&] { applyMapMove(window, state, move, hasPinch); });
        if (!frame)
            return {};
        if (move.kind == MapMove::Kind::wheel) {
            ++wheelMoves;
            if (state->property("viewScale").toDouble() != zoomBefore)
                ++wheelZooms;
        }
        frames.push_back(*frame);
        if (logged) {
            const QQuickItem *picture = pageChild<QQuickItem>(window, "mapWorldPicture");
            const QQuickItem *parts = pageChild<QQuickItem>(window, "mapMovingPicture");
            qInfo("frame %zu %s %.2f ms zoom %.4f picture %d parts %d", frames.size(), kinds[int(move.kind)], *frame,
                state->property("viewScale").toDouble(), picture && picture->property("standsIn").toBool(),
                parts && parts->property("shown").toBool());
        }
    }
    if (wheelMoves > 0 && wheelZooms == 0) {
        qWarning("none of the %d wheel moves zoomed the view", wheelMoves);
        return {};
    }
    return frames;
}

QByteArray emptyMapWorldQml()
{
    return R"(import QtQuick
import Corvella.NoteMap
Rectangle {
    id: root
    color: "white"
    property size worldSize: Qt.size(1, 1)
    property real viewScale: 1
    property point viewOffset: Qt.point(0, 0)
    function dragBy(d) { viewOffset = Qt.point(viewOffset.x + d.x, viewOffset.y + d.y) }
    function zoomAt(p, f) {
        const s = Math.min(3, Math.max(0.15, viewScale * f))
        const k = s / viewScale
        viewOffset = Qt.point(p.x - (p.x - viewOffset.x) * k, p.y - (p.y - viewOffset.y) * k)
        viewScale = s
    }
    function pinchBy(p, m, r) { dragBy(m); zoomAt(p, r) }
    MapPointerArea {
        anchors.fill: parent
        onZoomRequested: (point, factor) => root.zoomAt(point, factor)
        onPanRequested: delta => root.dragBy(delta)
    }
    Item {
        x: root.viewOffset.x
        y: root.viewOffset.y
        width: root.worldSize.width
        height: root.worldSize.height
        transformOrigin: Item.TopLeft
        scale: root.viewScale
    }
}
)";
}

std::optional<FrameFigures> frameFigures(std::vector<double> frames)
{
    if (frames.empty())
        return std::nullopt;
    std::sort(frames.begin(), frames.end());
    return FrameFigures{frames.back(), frames[frames.size() / 2]};
}

} // namespace corvella::bench
