#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace corvella {

// One piece of the celebration burst at one moment: where it is, how far it turned (radians, positive is
// clockwise on screen), its colour and opacity, and whether it is a dot or a small rounded bar.
struct BurstPiece
{
    QPointF origin;
    double rotation = 0;
    int colourIndex = 0;
    double opacity = 1;
    bool circle = false;
    double radius = 0;
};

inline constexpr int kBurstPieceCount = 22;

// The 22 pieces around the centre at progress t (0 to 1, already curved); none from t = 1 on, or without
// colours. They fly out on an ellipse flattened to 0.7 and fade over the last 30 % of the way.
QList<BurstPiece> burstPieces(double t, QPointF centre, int colourCount);

// Paints those pieces over a canvas of this size.
void paintBurst(QPainter &painter, QSizeF size, double t, const QList<QColor> &colours);

} // namespace corvella
