/*
 * Paints the header backdrop in layers, from back to front: gradient, glow, rings, wave, sparkles
 * and, if asked for, confetti. The app icon itself is not drawn; iconCentre gives its place, and
 * the rings, the sparkles' positions and the confetti's empty area scale with the icon size. The
 * painting is a static function of its arguments, and the item only keeps the style and asks for a
 * repaint when it changes.
 */
#include "hero_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <random>

namespace corvella {

namespace {

QColor heroAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// A four-pointed star, its outline alternating between tips and waist points clockwise from the
// top. The size runs from centre to tip, so 8 gives a star 16 across; a larger waist factor would
// make it plumper.
void paintHeroSparkle(QPainter &painter, QPointF centre, double size, const QColor &colour)
{
    const double waist = 0.22 * size;
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -size));
    path.lineTo(centre + QPointF(waist, -waist));
    path.lineTo(centre + QPointF(size, 0));
    path.lineTo(centre + QPointF(waist, waist));
    path.lineTo(centre + QPointF(0, size));
    path.lineTo(centre + QPointF(-waist, waist));
    path.lineTo(centre + QPointF(-size, 0));
    path.lineTo(centre + QPointF(-waist, -waist));
    path.closeSubpath();
    painter.fillPath(path, colour);
}

void paintHeroWave(QPainter &painter, const QSizeF &size, QPointF c)
{
    QPainterPath wave;
    for (double x = 0; x <= size.width(); x += 3) {
        // t is 0 at the icon's centre and 1 at the edges. A backdrop without width has its centre
        // at 0, where the division must not happen.
        const double t = c.x() > 0 ? std::clamp(std::abs(x - c.x()) / c.x(), 0.0, 1.0) : 1.0;
        // The squared fade flattens the wave towards the edges, and the slower sine varies its
        // height between 0.1 and 1 without flipping its sign. On a 300 by 200 backdrop, x = 75
        // gives t = 0.5, a fade of 0.25 and a swing of at most 0.25 * 200 * 0.28 = 14.
        const double y = c.y()
            + (1 - t) * (1 - t) * size.height() * 0.28 * (0.45 * std::sin(0.37 * x) + 0.55) * std::sin(0.55 * x);
        if (x == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    QPen pen(heroAlpha(QColor(0xFFF28C28u), 0.75), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.strokePath(wave, pen);
}

// A number in [0, 1) from the generator's own output: the standard distributions may differ between
// libraries, and the layout must be the same on every platform.
double heroUnit(std::mt19937 &random)
{
    // The generator yields 0 to 4294967295, so dividing by 2^32 never reaches 1.
    return double(random()) / 4294967296.0;
}

} // namespace

HeroPainter::HeroPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void HeroPainter::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit styleChanged();
    update();
}

void HeroPainter::setIcon(double icon)
{
    // qFuzzyCompare does not work against zero, which is the initial icon size; adding 1 to both
    // sides avoids that.
    if (qFuzzyCompare(icon + 1, m_icon + 1))
        return;
    m_icon = icon;
    emit styleChanged();
    update();
}

void HeroPainter::setConfetti(bool confetti)
{
    if (confetti == m_confetti)
        return;
    m_confetti = confetti;
    emit styleChanged();
    update();
}

QPointF HeroPainter::iconCentre(const QSizeF &size)
{
    // A height of 200 puts the centre at 90, a height of 180 at 86.
    return {size.width() / 2, size.height() / 2 - (size.height() >= 200 ? 10 : 4)};
}

QList<HeroConfettiPiece> HeroPainter::confettiPieces(const QSizeF &size, double icon)
{
    static const QColor colours[] = {QColor(0xFFF28C28u), QColor(0xFFFFD166u), QColor(Qt::white), QColor(0xFF9BE7E8u)};
    const QPointF c = iconCentre(size);
    std::mt19937 random(kConfettiSeed);
    QList<HeroConfettiPiece> pieces;
    for (int i = 0; i < kConfettiPieces; ++i) {
        // The order of the draws is part of the layout: each has its own statement, and adding or
        // swapping one changes all that follow. A skipped piece uses up only two numbers, so
        // another icon size can also shift the later pieces.
        const double x = heroUnit(random) * size.width();
        const double y = heroUnit(random) * size.height();
        // Nothing over the icon: it would read as dirt on it.
        if (std::abs(x - c.x()) < 0.7 * icon && std::abs(y - c.y()) < 0.7 * icon)
            continue;
        HeroConfettiPiece piece;
        piece.corner = {x, y};
        piece.rotation = heroUnit(random) * std::numbers::pi;
        piece.width = 4 + 4 * heroUnit(random);
        piece.height = 3 + 2 * heroUnit(random);
        // Four equal shares of [0, 1) pick the colour: 0.6 gives 2.4, hence index 2. The cap keeps
        // the index inside the array.
        piece.colour = colours[std::min(3, int(heroUnit(random) * 4))];
        pieces.append(piece);
    }
    return pieces;
}

void HeroPainter::paintBackdrop(QPainter &painter, const QSizeF &size, bool dark, double icon, bool confetti)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), size);
    const QPointF c = iconCentre(size);

    QLinearGradient ground(box.topLeft(), box.bottomRight());
    ground.setColorAt(0, dark ? QColor(0xFF06222Au) : QColor(0xFF0B4F57u));
    ground.setColorAt(1, dark ? QColor(0xFF16707Au) : QColor(0xFF36B7B9u));
    painter.fillRect(box, ground);

    // Alignment (0, -0.1): a twentieth of the height above the middle.
    QRadialGradient glow(QPointF(size.width() / 2, size.height() / 2 - 0.05 * size.height()),
                         0.6 * std::min(size.width(), size.height()));
    glow.setColorAt(0, heroAlpha(Qt::white, 0.32));
    glow.setColorAt(1, heroAlpha(Qt::white, 0));
    // Beyond its radius the gradient repeats its last, fully clear stop, so filling the whole box
    // leaves the rest of the ground unchanged.
    painter.fillRect(box, glow);

    // The rings are outlines, so a brush left on the painter must not fill them. The numbers are
    // radii: an icon of 80 gets rings at 84 and 128.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(heroAlpha(Qt::white, 0.14), 1.5));
    painter.drawEllipse(c, 1.05 * icon, 1.05 * icon);
    painter.setPen(QPen(heroAlpha(Qt::white, 0.08), 1.5));
    painter.drawEllipse(c, 1.6 * icon, 1.6 * icon);

    paintHeroWave(painter, size, c);

    paintHeroSparkle(painter, c + QPointF(-1.25 * icon, -0.55 * icon), 8, heroAlpha(Qt::white, 0.9));
    paintHeroSparkle(painter, c + QPointF(1.05 * icon, -0.75 * icon), 5.5, heroAlpha(Qt::white, 0.75));
    paintHeroSparkle(painter, c + QPointF(1.35 * icon, 0.35 * icon), 9, heroAlpha(QColor(0xFFFFD166u), 0.85));
    paintHeroSparkle(painter, c + QPointF(-1.6 * icon, 0.5 * icon), 4.5, heroAlpha(Qt::white, 0.6));

    if (!confetti)
        return;
    // The outer ring's pen is still set and would outline each piece.
    painter.setPen(Qt::NoPen);
    for (const HeroConfettiPiece &piece : confettiPieces(size, icon)) {
        // Saved and restored for each piece, or the shifts and turns would add up from one to the
        // next. QPainter turns in degrees, while the piece holds radians.
        painter.save();
        painter.translate(piece.corner);
        painter.rotate(piece.rotation * 180 / std::numbers::pi);
        painter.setBrush(heroAlpha(piece.colour, 0.9));
        painter.drawRoundedRect(QRectF(0, 0, piece.width, piece.height), 1.5, 1.5);
        painter.restore();
    }
}

void HeroPainter::paint(QPainter *painter)
{
    paintBackdrop(*painter, size(), m_dark, m_icon, m_confetti);
}

} // namespace corvella
