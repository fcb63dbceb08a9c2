#include "features/search/screen/search_rows_model.h"

namespace corvella {

namespace {

// A note's row stands for its note, a recent search or an example for its text; the other kinds appear once
// in a body, so the kind alone names them and a new text is a change of content.
bool sameSearchRowItem(const SearchRow &a, const SearchRow &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case SearchRow::Kind::noteResult: return a.note && b.note && a.note->id() == b.note->id();
    case SearchRow::Kind::smartResult: return a.noteId == b.noteId;
    case SearchRow::Kind::recent:
    case SearchRow::Kind::example: return a.text == b.text;
    default: return true;
    }
}

// Notes never change in place: the same record shows the same.
bool sameSearchRowContent(const SearchRow &a, const SearchRow &b)
{
    const bool sameNote = a.note.has_value() == b.note.has_value() && (!a.note || &a.note->fields() == &b.note->fields());
    return sameNote && a.text == b.text && a.detail == b.detail && a.excerpt == b.excerpt && a.noteId == b.noteId
           && a.withClear == b.withClear && a.offerRetry == b.offerRetry && a.cloudIcon == b.cloudIcon;
}

} // namespace

QVariant SearchRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SearchRow &row = rows().at(index.row());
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
    applyRows(std::move(rows), sameSearchRowItem, sameSearchRowContent);
}

} // namespace corvella
