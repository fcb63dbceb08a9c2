#pragma once

#include <QColor>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QVariantList>

#include <optional>

namespace corvella {

// The minimap: every box of the map scaled to fit with a margin, the marked ones in the accent, and the part of
// the world the screen shows outlined. A press or drag on it asks to centre the view on that world point.
class MapOverviewItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList boxes READ boxes WRITE setBoxes NOTIFY boxesChanged)
    Q_PROPERTY(QVariantList marked READ marked WRITE setMarked NOTIFY boxesChanged)
    Q_PROPERTY(double viewScale MEMBER m_viewScale NOTIFY viewChanged)
    Q_PROPERTY(QPointF viewOffset MEMBER m_viewOffset NOTIFY viewChanged)
    Q_PROPERTY(QSizeF screenSize MEMBER m_screenSize NOTIFY viewChanged)
    Q_PROPERTY(QColor background MEMBER m_background NOTIFY coloursChanged)
    Q_PROPERTY(QColor boxColor MEMBER m_boxColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor markColor MEMBER m_markColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor frameColor MEMBER m_frameColor NOTIFY coloursChanged)
public:
    explicit MapOverviewItem(QQuickItem *parent = nullptr);

    QVariantList boxes() const { return m_boxes; }
    void setBoxes(const QVariantList &boxes);
    QVariantList marked() const { return m_marked; }
    void setMarked(const QVariantList &marked);

    // The scale and offset that fit the boxes into the minimap; none without boxes.
    struct Fit
    {
        double scale = 1;
        QPointF offset;
    };
    std::optional<Fit> fit() const;
    // The minimap rectangle of a world rectangle, at least 2 × 2.
    QRectF mapped(const Fit &fit, const QRectF &world) const;
    // The world point under a point of the minimap; none without boxes.
    std::optional<QPointF> worldAt(QPointF point) const;

    void paint(QPainter *painter) override;

signals:
    void boxesChanged();
    void viewChanged();
    void coloursChanged();
    void go(QPointF world);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QVariantList m_boxes;
    QVariantList m_marked;
    double m_viewScale = 1;
    QPointF m_viewOffset;
    QSizeF m_screenSize;
    QColor m_background;
    QColor m_boxColor;
    QColor m_markColor;
    QColor m_frameColor;
};

} // namespace corvella
