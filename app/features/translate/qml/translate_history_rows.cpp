/*
 * Holds the history as one flat list in which day headings and conversations share an item type,
 * told apart by the heading role.
 */
#include "translate_history_rows.h"

namespace corvella {

void TranslateHistoryRows::setItems(QList<TranslateHistoryItem> items)
{
    // The first comparison decides whether two items are the same row, the second whether their
    // content matches too. A conversation with a new title passes the first by its id but fails
    // the second.
    applyRows(
        std::move(items),
        [](const TranslateHistoryItem &a, const TranslateHistoryItem &b) {
            return a.heading == b.heading && (a.heading ? a.text == b.text : a.id == b.id);
        },
        [](const TranslateHistoryItem &a, const TranslateHistoryItem &b) { return a == b; });
}

QVariant TranslateHistoryRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TranslateHistoryItem &item = rows().at(index.row());
    switch (role) {
    case HeadingRole: return item.heading;
    case TextRole: return item.text;
    case MetaRole: return item.meta;
    case IdRole: return item.id;
    case SavedRole: return item.savedAsNote;
    default: return {};
    }
}

QHash<int, QByteArray> TranslateHistoryRows::roleNames() const
{
    return {{HeadingRole, "heading"}, {TextRole, "text"}, {MetaRole, "meta"}, {IdRole, "conversationId"}, {SavedRole, "savedAsNote"}};
}

} // namespace corvella
