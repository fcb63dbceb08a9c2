#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace corvella {

// The who-spoke sheet's donut: one ring segment per person, from the top, clockwise, each a little short of its
// share. segments: maps of share and colour. Repaints only when given a new list.
class DonutPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments READ segments WRITE setSegments NOTIFY segmentsChanged)

public:
    explicit DonutPainter(QQuickItem *parent = nullptr);

    QVariantList segments() const { return m_segments; }
    void setSegments(const QVariantList &segments);
    void paint(QPainter *painter) override;

signals:
    void segmentsChanged();

private:
    QVariantList m_segments;
};

} // namespace corvella
