/*
 * Works out where the recording bar stands, as pure arithmetic on a snapshot of the screens.
 * showAnchor picks the starting point from the kept text or the default, origin turns it into a
 * top-left corner inside the screen's free area, and anchorOf goes back from a rectangle to an
 * anchor. Only PillDesktop::current asks Qt for the screens; the rest works on any desktop it is
 * given.
 */
#include "host/shell/pill_placement.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace corvella {

PillDesktop PillDesktop::current()
{
    PillDesktop desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop.screens.append(Screen{screen->geometry(), screen->availableGeometry()});
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        desktop.primaryAvailable = primary->availableGeometry();
    return desktop;
}

namespace pill_placement {

namespace {

// A rectangle holds the points from its left and top edges up to, not including, its right and bottom ones.
bool rectangleHolds(const QRect &rect, QPointF point)
{
    // Uses x plus width because QRect::right() is one less. A screen from 0 with width 1920 holds
    // 1919.5 but not 1920, which falls to a neighbour starting there.
    return point.x() >= rect.x() && point.x() < rect.x() + rect.width() && point.y() >= rect.y()
        && point.y() < rect.y() + rect.height();
}

} // namespace

QPointF parseAnchor(const QString &text)
{
    // The whole text has to match. ".5" and "1e3" are read as numbers; "5." is not, as a digit
    // must follow the point.
    static const QRegularExpression pointText(
        QStringLiteral(R"(^\s*\{\s*([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*,\s*([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*\}\s*$)"));
    const QRegularExpressionMatch match = pointText.match(text);
    if (!match.hasMatch())
        return QPointF();
    const double x = match.captured(1).toDouble();
    const double y = match.captured(2).toDouble();
    // An exponent too large for a double passes the pattern but converts to infinity.
    if (!std::isfinite(x) || !std::isfinite(y))
        return QPointF();
    return QPointF(x, y);
}

QString anchorText(QPointF anchor)
{
    // Fifteen significant digits keep half pixels, as in "{960.5, 10}", and parseAnchor also reads
    // the exponent form 'g' may produce.
    return QStringLiteral("{%1, %2}").arg(QString::number(anchor.x(), 'g', 15), QString::number(anchor.y(), 'g', 15));
}

bool onSomeScreen(const PillDesktop &desktop, QPointF point)
{
    return std::any_of(desktop.screens.cbegin(), desktop.screens.cend(),
                       [point](const PillDesktop::Screen &screen) { return rectangleHolds(screen.frame, point); });
}

QPointF defaultAnchor(const PillDesktop &desktop)
{
    const QRect area = desktop.primaryAvailable.value_or(QRect());
    // A free area at (0, 25) that is 1920 wide gives (960, 35). With no primary screen the empty
    // rectangle gives (0, 10).
    return QPointF(area.x() + area.width() / 2.0, area.y() + kTopGap);
}

QPointF showAnchor(const PillDesktop &desktop, const std::optional<QString> &kept)
{
    if (kept) {
        const QPointF anchor = parseAnchor(*kept);
        // Fails, for example, when the screen the bar was dragged to is no longer connected.
        if (onSomeScreen(desktop, anchor))
            return anchor;
    }
    return defaultAnchor(desktop);
}

QRect areaFor(const PillDesktop &desktop, QPointF anchor)
{
    for (const PillDesktop::Screen &screen : desktop.screens) {
        // The whole frame decides, so an anchor under a panel still belongs to that screen.
        if (rectangleHolds(screen.frame, anchor))
            return screen.available;
    }
    return desktop.primaryAvailable.value_or(QRect());
}

QPoint origin(const PillDesktop &desktop, QPointF anchor, QSize size)
{
    // Example: in a free area at (0, 25) of 1920 by 1055, a 200 by 40 bar anchored at (1900, 35)
    // starts at x 1800, is pulled back to 1712, and keeps y 35.
    const QRect area = areaFor(desktop, anchor);
    double x = anchor.x() - size.width() / 2.0;
    double y = anchor.y();
    // The left edge and the bottom first, then the right edge and the top: a bar too big for the area keeps
    // its right edge inside and its top on screen.
    x = std::max(x, double(area.x() + kEdgeMargin));
    y = std::min(y, double(area.y() + area.height() - size.height() - kEdgeMargin));
    x = std::min(x, double(area.x() + area.width() - size.width() - kEdgeMargin));
    y = std::max(y, double(area.y()));
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

QPointF anchorOf(const QRect &frame)
{
    return QPointF(frame.x() + frame.width() / 2.0, frame.y());
}

} // namespace pill_placement

} // namespace corvella
