#include "features/search/screen/search_rows_model.h"

namespace corvella {

int SearchRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SearchRow &row = m_rows.at(index.row());
    switch (role) {
    case KindRole: return int(row.kind);
    case TextRole: return row.text;
    case DetailRole: return row.detail;
    case ExcerptRole: return row.excerpt;
    case NoteIdRole: return row.noteId;
    case NoteRole: return row.note ? QVariant::fromValue(*row.note) : QVariant();
    case WithClearRole: return row.withClear;
    case OfferRetryRole: return row.offerRetry;
    case CloudIconRole: return row.cloudIcon;
    default: return {};
    }
}

QHash<int, QByteArray> SearchRowsModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {TextRole, "text"},
        {DetailRole, "detail"},
        {ExcerptRole, "excerpt"},
        {NoteIdRole, "noteId"},
        {NoteRole, "note"},
        {WithClearRole, "withClear"},
        {OfferRetryRole, "offerRetry"},
        {CloudIconRole, "cloudIcon"},
    };
}

void SearchRowsModel::setRows(QList<SearchRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

} // namespace corvella
