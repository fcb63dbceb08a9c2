/*
 * Serves the card list to QML as a flat list model, one role per card field. New cards come in
 * through setNodes, which compares ids row by row and then either resets the model or updates the
 * changed rows.
 */
#include "features/notes/map/qml/note_map_nodes.h"

namespace corvella {

int NoteMapNodes::rowCount(const QModelIndex &parent) const
{
    // A list row has no children, so a valid parent has to report none.
    return parent.isValid() ? 0 : int(m_nodes.size());
}

QVariant NoteMapNodes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_nodes.size())
        return {};
    const NoteMapNode &node = m_nodes.at(index.row());
    switch (role) {
    case IdRole: return node.id;
    case KindRole: return node.kind;
    case XRole: return node.position.x();
    case YRole: return node.position.y();
    case WidthRole: return node.width;
    case LabelRole: return node.label;
    case DetailRole: return node.detail;
    case KindNameRole: return node.kindName;
    case KindWordRole: return node.kindWord;
    case CountRole: return node.count;
    case OpenRole: return node.open;
    case HitRole: return node.hit;
    case SelectedRole: return node.selected;
    case DimmedRole: return node.dimmed;
    default: return {};
    }
}

QHash<int, QByteArray> NoteMapNodes::roleNames() const
{
    return {{IdRole, "nodeId"}, {KindRole, "kind"}, {XRole, "nodeX"}, {YRole, "nodeY"}, {WidthRole, "cardWidth"},
            {LabelRole, "label"}, {DetailRole, "detail"}, {KindNameRole, "kindName"}, {KindWordRole, "kindWord"},
            {CountRole, "count"}, {OpenRole, "open"}, {HitRole, "hit"}, {SelectedRole, "selected"},
            {DimmedRole, "dimmed"}};
}

void NoteMapNodes::setNodes(QList<NoteMapNode> nodes)
{
    bool sameCards = nodes.size() == m_nodes.size();
    // The comparison stops at the first difference. Order counts as well: the same ids in another
    // order lead to a reset.
    for (qsizetype i = 0; sameCards && i < nodes.size(); ++i)
        sameCards = nodes.at(i).id == m_nodes.at(i).id;
    // Folding a hub with three leaves removes three rows, for example, so it comes through here;
    // selecting a leaf does not.
    if (!sameCards) {
        beginResetModel();
        m_nodes = std::move(nodes);
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        // Equality covers the position too, so a card that merely moved is still announced.
        if (nodes.at(i) == m_nodes.at(i))
            continue;
        m_nodes[i] = nodes.at(i);
        // No roles are named, which tells the view that any of the row's values may have changed.
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

} // namespace corvella
