#include "domain/note_maps/map_view.h"

#include <algorithm>

namespace corvella {

MapView::MapView(double scale, QPointF offset)
    : m_scale(scale)
    , m_offset(offset)
{
}

QPointF MapView::toScreen(QPointF world) const
{
    return world * m_scale + m_offset;
}

QRectF MapView::visibleWorld(QSizeF screen) const
{
    return {-m_offset.x() / m_scale, -m_offset.y() / m_scale, screen.width() / m_scale, screen.height() / m_scale};
}

MapView MapView::zoomAround(QPointF focal, double factor) const
{
    const double next = clampZoom(m_scale * factor);
    // A fit may leave the view below the lowest zoom; clamping would then enlarge the map on "Zoom out", so a
    // step that the clamp turns round changes nothing.
    const bool turnedRound = (factor < 1 && next > m_scale) || (factor > 1 && next < m_scale);
    if (next == m_scale || turnedRound)
        return *this;
    return MapView(next, focal - (focal - m_offset) * (next / m_scale));
}

MapView MapView::pan(QPointF delta) const
{
    return MapView(m_scale, m_offset + delta);
}

double mapTopInset(double topBarBottom)
{
    // The gap the usual bar (64 high with its margin) leaves above the content.
    constexpr double gapBelowBar = 12;
    return std::max(MapInsets().top, topBarBottom + gapBelowBar);
}

double clampZoom(double scale, double lower, double upper)
{
    return std::clamp(scale, lower, upper);
}

MapView fitRect(const QRectF &world, QSizeF screen, const MapInsets &insets, double minScale, double maxScale)
{
    const double freeWidth = std::max(1.0, screen.width() - insets.left - insets.right);
    const double freeHeight = std::max(1.0, screen.height() - insets.top - insets.bottom);
    const double width = std::max(1.0, world.width());
    const double height = std::max(1.0, world.height());
    const double zoom = clampZoom(std::min(freeWidth / width, freeHeight / height), minScale, maxScale);
    const QPointF offset((freeWidth - width * zoom) / 2 + insets.left - world.left() * zoom,
                         (freeHeight - height * zoom) / 2 + insets.top - world.top() * zoom);
    return MapView(zoom, offset);
}

bool rectVisible(const QRectF &world, const MapView &view, QSizeF screen, const MapInsets &insets)
{
    const QPointF topLeft = view.toScreen(world.topLeft());
    const QPointF bottomRight = view.toScreen(world.bottomRight());
    // Written as comparisons that are false for NaN, so that a NaN never counts as in view.
    return topLeft.x() >= insets.left && topLeft.y() >= insets.top && bottomRight.x() <= screen.width() - insets.right
        && bottomRight.y() <= screen.height() - insets.bottom;
}

std::optional<QRectF> boundsOf(const QList<QRectF> &rects, double pad)
{
    if (rects.isEmpty())
        return std::nullopt;
    double left = rects.first().left();
    double top = rects.first().top();
    double right = rects.first().right();
    double bottom = rects.first().bottom();
    for (const QRectF &rect : rects) {
        left = std::min(left, rect.left());
        top = std::min(top, rect.top());
        right = std::max(right, rect.right());
        bottom = std::max(bottom, rect.bottom());
    }
    return QRectF(QPointF(left - pad, top - pad), QPointF(right + pad, bottom + pad));
}

} // namespace corvella
