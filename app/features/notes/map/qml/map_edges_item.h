#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantList>

namespace corvella {

// The mind map's links as the software scene graph draws them: the root's links, then the leaves' links over
// them, each set in one width with round caps, in the item's (the world's) units. Only the links in sight are
// stroked on a frame. Nothing is drawn on a GPU, where the screen keeps its Shape.
class MapEdgesItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Each edge: {x1, y1, x2, y2, root}, as the layout gives them.
    Q_PROPERTY(QVariantList edges READ edges WRITE setEdges NOTIFY edgesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY edgesChanged)
    Q_PROPERTY(double rootWidth READ rootWidth WRITE setRootWidth NOTIFY edgesChanged)
    Q_PROPERTY(double leafWidth READ leafWidth WRITE setLeafWidth NOTIFY edgesChanged)
public:
    explicit MapEdgesItem(QQuickItem *parent = nullptr);

    QVariantList edges() const { return m_edges; }
    void setEdges(const QVariantList &edges);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double rootWidth() const { return m_rootWidth; }
    void setRootWidth(double width);
    double leafWidth() const { return m_leafWidth; }
    void setLeafWidth(double width);

signals:
    void edgesChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void changed();

    QVariantList m_edges;
    QColor m_color;
    double m_rootWidth = 1;
    double m_leafWidth = 1;
};

} // namespace corvella
