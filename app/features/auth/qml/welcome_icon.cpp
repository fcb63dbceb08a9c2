/*
 * Paints one named line icon: paint() fits a 24 by 24 grid into the item, sets a round-ended pen
 * and no brush, then looks the name up in a table of drawing functions and runs the match. Each
 * function relies on that prepared painter and may leave its pen, brush or transform changed,
 * because paint() draws nothing after it. The property setters store a new value, signal it and
 * schedule a repaint; an unchanged value does none of this.
 */
#include "features/auth/qml/welcome_icon.h"

#include <QPainter>
#include <QHash>
#include <QPainterPath>

#include <cmath>

namespace corvella {

namespace {

void drawMic(QPainter *p, const QPen &, const QColor &)
{
    p->drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
    QPainterPath cup;
    cup.moveTo(5.5, 11);
    // Starts at the left of the ellipse and sweeps counter-clockwise through its bottom at y 17.5,
    // which is where the stem below begins. The path starts at y 11 and the arc at 11.25, so arcTo
    // joins them with a short line.
    cup.arcTo(QRectF(5.5, 5, 13, 12.5), 180, 180);
    p->drawPath(cup);
    p->drawLine(QPointF(12, 17.5), QPointF(12, 21));
}

void drawImage(QPainter *p, const QPen &pen, const QColor &color)
{
    p->drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2.5, 2.5);
    p->setBrush(color);
    p->setPen(Qt::NoPen);
    p->drawEllipse(QPointF(8.5, 9.5), 1.6, 1.6);
    // The dot needed a fill and no outline. The hills need the opposite, so the caller's pen is
    // put back, which is why it is passed in.
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    QPainterPath hills;
    hills.moveTo(4.5, 17.5);
    hills.lineTo(10, 12.5);
    hills.lineTo(13.5, 15.5);
    hills.lineTo(16, 13);
    hills.lineTo(19.5, 16.5);
    p->drawPath(hills);
}

void drawPlay(QPainter *p, const QPen &, const QColor &color)
{
    QPainterPath triangle;
    triangle.moveTo(7.5, 5);
    triangle.lineTo(19, 12);
    triangle.lineTo(7.5, 19);
    triangle.closeSubpath();
    p->setBrush(color);
    // Filled and also stroked with the caller's pen, so the round joins soften the corners and the
    // shape grows by half the pen width, 1 unit, on each side.
    p->drawPath(triangle);
}

void drawDocument(QPainter *p, const QPen &, const QColor &)
{
    QPainterPath page;
    page.moveTo(14, 3);
    page.lineTo(6.5, 3);
    page.quadTo(5, 3, 5, 4.5);
    page.lineTo(5, 19.5);
    page.quadTo(5, 21, 6.5, 21);
    page.lineTo(17.5, 21);
    page.quadTo(19, 21, 19, 19.5);
    page.lineTo(19, 8);
    // Closing draws the slanted edge from (19, 8) back to the start at (14, 3). The polyline below
    // adds the fold inside that cut corner.
    page.closeSubpath();
    p->drawPath(page);
    p->drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
    p->drawLine(QPointF(8.5, 13), QPointF(15.5, 13));
    p->drawLine(QPointF(8.5, 16.5), QPointF(13.5, 16.5));
}

void drawTree(QPainter *p, const QPen &, const QColor &)
{
    p->drawRoundedRect(QRectF(8.5, 3, 7, 5), 1.5, 1.5);
    p->drawRoundedRect(QRectF(2.5, 16, 7, 5), 1.5, 1.5);
    p->drawRoundedRect(QRectF(14.5, 16, 7, 5), 1.5, 1.5);
    p->drawPolyline(QPolygonF({QPointF(12, 8), QPointF(12, 12), QPointF(6, 12), QPointF(6, 16)}));
    // Starts at the junction (12, 12), so the trunk from the top box is stroked just once. x 18 is
    // the middle of the right box, 14.5 + 7 / 2.
    p->drawPolyline(QPolygonF({QPointF(12, 12), QPointF(18, 12), QPointF(18, 16)}));
}

void drawMail(QPainter *p, const QPen &, const QColor &)
{
    p->drawRoundedRect(QRectF(3, 5.5, 18, 13), 2.5, 2.5);
    p->drawPolyline(QPolygonF({QPointF(4, 7), QPointF(12, 13), QPointF(20, 7)}));
}

void drawMailRead(QPainter *p, const QPen &, const QColor &)
{
    // The first point is repeated at the end because drawPolyline does not close the shape.
    p->drawPolyline(QPolygonF({QPointF(3, 10), QPointF(3, 19), QPointF(21, 19), QPointF(21, 10), QPointF(12, 4), QPointF(3, 10)}));
    p->drawPolyline(QPolygonF({QPointF(3.5, 10.5), QPointF(12, 15.5), QPointF(20.5, 10.5)}));
}

void drawLink(QPainter *p, const QPen &, const QColor &)
{
    // Two links of a chain, crossed at forty-five degrees.
    p->translate(12, 12);
    // A negative angle turns counter-clockwise, so the chain rises to the right. Around the new
    // origin the links span x -10 to 0.5 and -0.5 to 10, overlapping by 1 unit in the middle.
    p->rotate(-45);
    p->drawRoundedRect(QRectF(-10, -3.5, 10.5, 7), 3.5, 3.5);
    p->drawRoundedRect(QRectF(-0.5, -3.5, 10.5, 7), 3.5, 3.5);
}

void drawSparkle(QPainter *p, const QPen &, const QColor &color)
{
    // Joins four tips at distance r with curves whose control points lie 0.15 r from the centre on
    // both axes, which pulls the sides inward. For the large star, r 8 at (10, 13), the tips are
    // (10, 5), (18, 13), (10, 21) and (2, 13), and the control points are 1.2 off the centre.
    auto star = [](QPointF c, double r) {
        QPainterPath path;
        path.moveTo(c.x(), c.y() - r);
        path.quadTo(c.x() + r * 0.15, c.y() - r * 0.15, c.x() + r, c.y());
        path.quadTo(c.x() + r * 0.15, c.y() + r * 0.15, c.x(), c.y() + r);
        path.quadTo(c.x() - r * 0.15, c.y() + r * 0.15, c.x() - r, c.y());
        path.quadTo(c.x() - r * 0.15, c.y() - r * 0.15, c.x(), c.y() - r);
        return path;
    };
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawPath(star(QPointF(10, 13), 8));
    p->drawPath(star(QPointF(18.5, 5.5), 3.5));
}

void drawCheck(QPainter *p, const QPen &, const QColor &color)
{
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawEllipse(QPointF(12, 12), 10, 10);
    // The tick lies on a disc already filled with the icon's colour, so it needs a contrasting pen
    // of its own.
    p->setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    p->drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 9)}));
}

void drawError(QPainter *p, const QPen &, const QColor &color)
{
    p->drawEllipse(QPointF(12, 12), 9, 9);
    p->drawLine(QPointF(12, 7.5), QPointF(12, 13));
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawEllipse(QPointF(12, 16.3), 1.3, 1.3);
}

// The icons by name, each drawn on a 24 by 24 grid with the stroke already set.
using IconDrawing = void (*)(QPainter *p, const QPen &pen, const QColor &color);

IconDrawing iconDrawing(const QString &name)
{
    // Built on the first call and shared by all icons afterwards.
    static const QHash<QString, IconDrawing> drawings{
        {QStringLiteral("mic"), &drawMic},
        {QStringLiteral("image"), &drawImage},
        {QStringLiteral("play"), &drawPlay},
        {QStringLiteral("document"), &drawDocument},
        {QStringLiteral("tree"), &drawTree},
        {QStringLiteral("mail"), &drawMail},
        {QStringLiteral("mail-read"), &drawMailRead},
        {QStringLiteral("link"), &drawLink},
        {QStringLiteral("sparkle"), &drawSparkle},
        {QStringLiteral("check"), &drawCheck},
        {QStringLiteral("error"), &drawError},
    };
    // An unknown or empty name gives a null pointer, which paint() checks for, so the item then
    // stays blank.
    return drawings.value(name, nullptr);
}

} // namespace

WelcomeIcon::WelcomeIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void WelcomeIcon::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    update();
}

void WelcomeIcon::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void WelcomeIcon::paint(QPainter *p)
{
    p->setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale and the translation centres the grid. An item of 48 by 30
    // gets unit 1.25, a drawing of 30 by 30 and an offset of (9, 0).
    const double unit = std::min(width(), height()) / 24.0;
    p->translate((width() - 24 * unit) / 2, (height() - 24 * unit) / 2);
    p->scale(unit, unit);
    // The width is in grid units and scales with the icon: at 48 by 48 the stroke is 4 wide.
    QPen pen(m_color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    if (const IconDrawing draw = iconDrawing(m_name))
        draw(p, pen, m_color);
}

} // namespace corvella
