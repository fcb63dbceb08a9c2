#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>

namespace corvella {

// Where each piece of a centred flow goes, and how tall the flow is.
struct CentredFlowLayout
{
    QList<QPointF> positions;
    double height = 0;
};

// Pieces in reading order fill rows `width` wide with `spacing` between them; a piece that does not fit
// starts the next row, and a piece wider than the whole width gets a row of its own. Each row is centred
// across the width, its pieces centred within the row's height; rows follow one another without a gap.
CentredFlowLayout layoutCentredFlow(const QList<QSizeF> &sizes, double width, double spacing);

// A flow whose rows are centred, for a line of text pieces and links that wraps as whole pieces (a plain
// Flow starts each row at the left and aligns its pieces at the top). Lays out its children that have a size,
// in their stacking order (a Repeater's items in model order); its implicit height is that of all rows.
class CentredFlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit CentredFlow(QQuickItem *parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem *child);

    double m_spacing = 0;
};

} // namespace corvella
