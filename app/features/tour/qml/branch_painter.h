#pragma once

#include <QColor>
#include <QList>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace corvella {

// The lines of the map story's still mind map, drawn under its nodes: for each branch a curve from the
// centre and a straight line to each of its leaves, in the branch's colour. The places come from the item's
// width, as the nodes' do.
class BranchPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QColor> colours READ colours WRITE setColours NOTIFY coloursChanged)
public:
    explicit BranchPainter(QQuickItem *parent = nullptr);

    QList<QColor> colours() const { return m_colours; }
    void setColours(const QList<QColor> &colours);

    void paint(QPainter *painter) override;

signals:
    void coloursChanged();

private:
    QList<QColor> m_colours;
};

} // namespace corvella
