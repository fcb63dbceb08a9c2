#pragma once

#include "domain/note_maps/map_view.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace corvella {

// The mind map's view and what it is computed from: the screen, the chrome's room, the card boxes of the last
// layout and the fitted view. Until the user or an action moves the view it follows the fitted one.
class NoteMapViewport
{
public:
    // Below this width the map takes its narrow form.
    static constexpr double kNarrowWidth = 600;

    void setScreen(QSizeF screen) { m_screen = screen; }
    QSizeF screen() const { return m_screen; }
    bool narrow() const { return m_screen.width() < kNarrowWidth; }
    // The room the panel and the overview take in the wide form.
    void setChrome(bool panelOpen, bool overviewShown);
    // The top bar's bottom edge on screen, which the fitted view keeps clear of; refits the view.
    void setTopBarBottom(double bottom);
    double topBarBottom() const { return m_topBarBottom; }
    MapInsets insets() const;

    // The boxes of the cards in layout order, with the ids of the root and the hubs; refits the view.
    void setBoxes(QList<std::pair<QString, QRectF>> boxes, const QStringList &hubIds);
    std::optional<QRectF> box(const QString &id) const;
    QRectF bounds() const { return m_bounds; }
    const QList<std::pair<QString, QRectF>> &boxes() const { return m_boxes; }

    MapView current() const { return m_moved ? m_user : m_fitted; }
    bool moved() const { return m_moved; }
    void setView(const MapView &view);
    void zoomAt(QPointF point, double factor);
    void zoomCentre(double factor);
    void pan(QPointF delta);
    void fit();
    void zoom100();
    // Fits the rectangle grown by 40, between the scales 0.3 and 1.6.
    void frame(const QRectF &rect);
    // Brings a box into the free area when it is not wholly there, at a scale of at least 0.8.
    void reveal(const QString &id);
    // Keeps the scale and puts the world point at the centre of the screen.
    void centreOn(QPointF world);
    // The second tap of a double tap at a screen point: frames a hub or leaf under it, else zooms by 1.8.
    void doubleTapAt(QPointF point);

private:
    void refit();

    QSizeF m_screen{1280, 800};
    bool m_panelOpen = false;
    bool m_overviewShown = true;
    double m_topBarBottom = 0;
    QList<std::pair<QString, QRectF>> m_boxes;
    QHash<QString, QRectF> m_boxById;
    QStringList m_hubIds;
    QRectF m_bounds;
    MapView m_user;
    MapView m_fitted;
    bool m_moved = false;
};

} // namespace corvella
