#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace corvella {

// How much of each screen edge the map chrome covers. The left keeps the bar's inset; the top grows with the top
// bar (taller in a script with taller lines), the right with a side panel and the bottom with the minimap.
struct MapInsets
{
    double left = 16;
    double top = 76;
    double right = 16;
    double bottom = 76;
};

// The pan and zoom of a map screen: a world point p shows at p × scale + offset. Immutable; every change makes
// a new view.
class MapView
{
public:
    MapView() = default;
    MapView(double scale, QPointF offset);

    double scale() const { return m_scale; }
    QPointF offset() const { return m_offset; }

    QPointF toScreen(QPointF world) const;
    // The part of the world the screen shows.
    QRectF visibleWorld(QSizeF screen) const;
    // Zooms by factor about a screen point, keeping the world point under it in place. A step that the zoom
    // limits undo (or that would move the scale the wrong way) leaves the view as it is.
    MapView zoomAround(QPointF focal, double factor) const;
    MapView pan(QPointF delta) const;

    bool operator==(const MapView &other) const { return m_scale == other.m_scale && m_offset == other.m_offset; }
    bool operator!=(const MapView &other) const { return !(*this == other); }

private:
    double m_scale = 1;
    QPointF m_offset;
};

inline constexpr double kMapMinZoom = 0.15;
inline constexpr double kMapMaxZoom = 3.0;

// The top inset below a top bar whose bottom edge is at topBarBottom on screen: never less than the usual 76, so
// that a bar not yet laid out (0) keeps the usual room.
double mapTopInset(double topBarBottom);

double clampZoom(double scale, double lower = kMapMinZoom, double upper = kMapMaxZoom);

// The view that shows the whole world rectangle centred in the part of the screen the chrome leaves free.
MapView fitRect(const QRectF &world, QSizeF screen, const MapInsets &insets, double minScale, double maxScale = 1.1);

// Whether the world rectangle lies wholly in the free part of the screen; a NaN anywhere counts as not.
bool rectVisible(const QRectF &world, const MapView &view, QSizeF screen, const MapInsets &insets);

// The smallest rectangle holding every rectangle, grown by pad on each side; none for no rectangles.
std::optional<QRectF> boundsOf(const QList<QRectF> &rects, double pad = 0);

} // namespace corvella
