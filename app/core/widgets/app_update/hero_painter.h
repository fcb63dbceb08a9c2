#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>

namespace corvella {

// One piece of the hero's confetti: a rounded rectangle with a corner at `corner`, turned about it.
struct HeroConfettiPiece
{
    QPointF corner;
    double rotation = 0; // radians
    double width = 0;
    double height = 0;
    QColor colour;

    bool operator==(const HeroConfettiPiece &) const = default;
};

// The backdrop of the update views' header: a teal gradient with a glow, two rings and an orange wave around
// the app icon's place, four sparkles and, when asked, confetti. The confetti comes from a generator with a
// fixed seed, so every paint of the same size lays it out the same way.
class HeroPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY styleChanged)
    Q_PROPERTY(double icon READ icon WRITE setIcon NOTIFY styleChanged)
    Q_PROPERTY(bool confetti READ confetti WRITE setConfetti NOTIFY styleChanged)

public:
    static constexpr int kConfettiPieces = 26;
    static constexpr quint32 kConfettiSeed = 7;

    explicit HeroPainter(QQuickItem *parent = nullptr);

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    double icon() const { return m_icon; }
    void setIcon(double icon);
    bool confetti() const { return m_confetti; }
    void setConfetti(bool confetti);

    void paint(QPainter *painter) override;

    // Where the app icon's centre sits on a backdrop of this height: raised by 10 from 200 up, else by 4.
    static QPointF iconCentre(const QSizeF &size);
    // The confetti drawn on a backdrop of this size around an icon of this size; pieces near the icon skipped.
    static QList<HeroConfettiPiece> confettiPieces(const QSizeF &size, double icon);
    // The backdrop painted on its own, for a view that has no item (and for tests).
    static void paintBackdrop(QPainter &painter, const QSizeF &size, bool dark, double icon, bool confetti);

signals:
    void styleChanged();

private:
    bool m_dark = false;
    double m_icon = 0;
    bool m_confetti = false;
};

} // namespace corvella
