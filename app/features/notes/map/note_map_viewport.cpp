/*
 * Computes where the mind map stands on the screen and at what scale. Changes to boxes, chrome or
 * top bar recompute the fitted view through refit, while setScreen only stores the size, which
 * reaches the fitted view with the next of those calls. Every move, from a pan to a double tap,
 * ends in setView, and from then on current() returns the user's view.
 */
#include "features/notes/map/note_map_viewport.h"

#include <algorithm>

namespace corvella {

namespace {

constexpr double kPanelRoom = 384;
constexpr double kOverviewRoom = 120;

} // namespace

void NoteMapViewport::setTopBarBottom(double bottom)
{
    m_topBarBottom = bottom;
    refit();
}

void NoteMapViewport::setChrome(bool panelOpen, bool overviewShown)
{
    m_panelOpen = panelOpen;
    m_overviewShown = overviewShown;
    refit();
}

MapInsets NoteMapViewport::insets() const
{
    MapInsets insets;
    insets.top = mapTopInset(m_topBarBottom);
    // In the wide form an open panel makes the right inset 16 + 384 = 400, and the overview makes
    // the bottom one 76 + 120 = 196. A narrow screen keeps 16 and 76.
    insets.right = 16 + (m_panelOpen && !narrow() ? kPanelRoom : 0);
    insets.bottom = 76 + (m_overviewShown && !narrow() ? kOverviewRoom : 0);
    return insets;
}

void NoteMapViewport::setBoxes(QList<std::pair<QString, QRectF>> boxes, const QStringList &hubIds)
{
    m_boxes = std::move(boxes);
    m_hubIds = hubIds;
    m_boxById.clear();
    QList<QRectF> rects;
    for (const auto &[id, rect] : std::as_const(m_boxes)) {
        m_boxById.insert(id, rect);
        rects << rect;
    }
    m_bounds = boundsOf(rects, 24).value_or(QRectF());
    refit();
}

std::optional<QRectF> NoteMapViewport::box(const QString &id) const
{
    const auto it = m_boxById.constFind(id);
    return it == m_boxById.constEnd() ? std::nullopt : std::optional<QRectF>(*it);
}

void NoteMapViewport::refit()
{
    const std::optional<QRectF> root = box(QStringLiteral("root"));
    if (!narrow() || !root) {
        m_fitted = fitRect(m_bounds, m_screen, insets(), 0.5);
        return;
    }
    // A narrow screen opens on the root and its hubs rather than on the whole map.
    double right = root->right();
    for (const QString &hub : std::as_const(m_hubIds))
        right = std::max(right, box(hub).value_or(QRectF()).right());
    // The height is tied to the root alone, 200 either way, so hubs far above or below it may
    // start out of sight.
    const QRectF frame(QPointF(root->left() - 12, root->top() - 200), QPointF(right + 12, root->bottom() + 200));
    m_fitted = fitRect(frame, m_screen, insets(), 0.6);
}

void NoteMapViewport::setView(const MapView &view)
{
    // Nothing in this class clears the flag: later refits still update the fitted view, but it no
    // longer shows.
    m_moved = true;
    m_user = view;
}

void NoteMapViewport::zoomAt(QPointF point, double factor)
{
    setView(current().zoomAround(point, factor));
}

void NoteMapViewport::zoomCentre(double factor)
{
    zoomAt(QPointF(m_screen.width() / 2, m_screen.height() / 2), factor);
}

void NoteMapViewport::pan(QPointF delta)
{
    setView(current().pan(delta));
}

void NoteMapViewport::fit()
{
    // Allows a scale down to 0.05, where the opening view stops at 0.5, so a large map can be seen
    // whole. It counts as a move.
    setView(fitRect(m_bounds, m_screen, insets(), 0.05));
}

void NoteMapViewport::zoom100()
{
    // At scale 0.5 the factor is 2, which brings the scale to 1.
    zoomCentre(1 / current().scale());
}

void NoteMapViewport::frame(const QRectF &rect)
{
    setView(fitRect(rect.adjusted(-40, -40, 40, 40), m_screen, insets(), 0.3, 1.6));
}

void NoteMapViewport::reveal(const QString &id)
{
    const std::optional<QRectF> target = box(id);
    if (!target || rectVisible(*target, current(), m_screen, insets()))
        return;
    const MapInsets room = insets();
    const double scale = std::max(current().scale(), 0.8);
    const QPointF centre((m_screen.width() - room.left - room.right) / 2 + room.left,
                         (m_screen.height() - room.top - room.bottom) / 2 + room.top);
    // The offset is what remains after scaling: a target centred at x 100, scale 0.8 and a free
    // area centred at x 600 give 600 - 80 = 520.
    setView(MapView(scale, centre - target->center() * scale));
}

void NoteMapViewport::centreOn(QPointF world)
{
    // Uses the middle of the whole screen, where reveal uses that of the area the insets leave
    // free.
    const double scale = current().scale();
    setView(MapView(scale, QPointF(m_screen.width() / 2, m_screen.height() / 2) - world * scale));
}

void NoteMapViewport::doubleTapAt(QPointF point)
{
    const MapView view = current();
    // Undoes the view, offset first and then scale: x 300 with offset 100 and scale 2 is world x
    // 100.
    const QPointF world = (point - view.offset()) / view.scale();
    for (const auto &[id, rect] : std::as_const(m_boxes)) {
        if (!rect.contains(world))
            continue;
        if (id != QLatin1String("root")) {
            frame(rect);
            return;
        }
        break;
    }
    zoomAt(point, 1.8);
}

} // namespace corvella
