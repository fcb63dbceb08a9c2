#pragma once

#include <QAbstractListModel>
#include <QPointF>
#include <QString>

namespace corvella {

// One card of the mind map as the view draws it.
struct NoteMapNode
{
    QString id;
    QString kind; // "root", "hub" or "leaf"
    QPointF position;
    double width = 0;
    QString label; // the title, the hub's label or the item's text
    QString detail; // the root's counts, the hub's start time, the leaf's owner or answer
    QString kindName; // the leaf kind's name, or a list hub's
    QString kindWord; // leaves: the kind word in capitals
    int count = -1; // hubs with leaves: how many are shown
    bool open = true;
    bool hit = false;
    bool selected = false;
    bool dimmed = false;

    bool operator==(const NoteMapNode &other) const = default;
};

// The cards in drawing order. A rebuild that keeps the same cards in the same order changes rows in place, so
// that the view keeps its card items (and their measured sizes) while the map is laid out again.
class NoteMapNodes : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1, KindRole, XRole, YRole, WidthRole, LabelRole, DetailRole, KindNameRole,
        KindWordRole, CountRole, OpenRole, HitRole, SelectedRole, DimmedRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setNodes(QList<NoteMapNode> nodes);
    const QList<NoteMapNode> &nodes() const { return m_nodes; }

private:
    QList<NoteMapNode> m_nodes;
};

} // namespace corvella
