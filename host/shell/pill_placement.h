#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace corvella {

// The screens the recording bar can stand on, in Qt's coordinates (y down): each screen's whole rectangle and
// the part of it that panels and docks leave free, in the desktop's order; and the free part of the primary
// screen, when there is one.
struct PillDesktop
{
    struct Screen
    {
        QRect frame;
        QRect available;
    };
    QList<Screen> screens;
    std::optional<QRect> primaryAvailable;

    // The desktop as Qt sees it now.
    static PillDesktop current();
};

// Where the bar goes. Its anchor is its top centre: the point that stays put when the bar grows or shrinks,
// and the point kept when the user drags it.
namespace pill_placement {

// Keeps the bar clear of the left, right and bottom edges; it may touch the top.
inline constexpr int kEdgeMargin = 8;
// The default anchor sits this far below the top of the primary screen's free area.
inline constexpr int kTopGap = 10;

// The kept text "{x, y}"; a text that cannot be read gives the origin.
QPointF parseAnchor(const QString &text);
QString anchorText(QPointF anchor);

// Whether some screen's whole rectangle holds the point.
bool onSomeScreen(const PillDesktop &desktop, QPointF point);
// The top centre of the primary screen's free area, a little below its top.
QPointF defaultAnchor(const PillDesktop &desktop);
// The anchor of a new bar: the kept one while some screen holds it, else the default.
QPointF showAnchor(const PillDesktop &desktop, const std::optional<QString> &kept);
// The free area of the first screen that holds the anchor, else the primary one's, else the empty rectangle
// at the origin.
QRect areaFor(const PillDesktop &desktop, QPointF anchor);
// The top-left corner of a bar of this size hung from the anchor and kept inside its area.
QPoint origin(const PillDesktop &desktop, QPointF anchor, QSize size);
// The anchor of a bar the user has put at this rectangle.
QPointF anchorOf(const QRect &frame);

} // namespace pill_placement

} // namespace corvella
