#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>

#include "features/notes/map/qml/constellation_links_painter_node.h"

class QSGGeometryNode;

namespace corvella {

// Every link of the constellation in one scene-graph node: straight bands of strength × 1.8 + 1 in world units,
// in the accent colour around the focus and dimmed elsewhere. Pan and zoom move it with the world and never
// rebuild its geometry; only new links, a new focus or a search does. Under the software scene graph, which
// skips vertex-coloured geometry, the same bands are painted instead.
class ConstellationLinksItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Each link: {x1, y1, x2, y2, strength, a, b}.
    Q_PROPERTY(QVariantList links READ links WRITE setLinks NOTIFY linksChanged)
    Q_PROPERTY(QStringList focusSet READ focusSet WRITE setFocusSet NOTIFY linksChanged)
    Q_PROPERTY(bool searching READ searching WRITE setSearching NOTIFY linksChanged)
    Q_PROPERTY(QColor lineColor MEMBER m_lineColor WRITE setLineColor NOTIFY linksChanged)
    Q_PROPERTY(QColor accentColor MEMBER m_accentColor WRITE setAccentColor NOTIFY linksChanged)
public:
    explicit ConstellationLinksItem(QQuickItem *parent = nullptr);

    QVariantList links() const { return m_links; }
    void setLinks(const QVariantList &links);
    QStringList focusSet() const { return m_focus.values(); }
    void setFocusSet(const QStringList &ids);
    bool searching() const { return m_searching; }
    void setSearching(bool searching);
    void setLineColor(const QColor &color);
    void setAccentColor(const QColor &color);

    // The colour a link is drawn in, its opacity in the alpha.
    QColor colorOf(const QString &a, const QString &b) const;

signals:
    void linksChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void changed();
    QList<ConstellationLinkBand> bands() const;
    QSGGeometryNode *updateGeometryNode(QSGGeometryNode *node) const;

    QVariantList m_links;
    QSet<QString> m_focus;
    bool m_searching = false;
    QColor m_lineColor;
    QColor m_accentColor;
};

} // namespace corvella
