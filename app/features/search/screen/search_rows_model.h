#pragma once

#include "core/models/row_list_model.h"
#include "features/search/screen/search_rows.h"

#include <QQmlEngine>

namespace corvella {

// The rows of the body shown under the search field, for a list view. A new body is applied as the smallest
// change (RowListModel): a keystroke that keeps some matches keeps their rows and delegates.
class SearchRowsModel : public RowListModel<SearchRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the search screen's state")
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        TextRole,
        DetailRole,
        ExcerptRole,
        NoteIdRole,
        NoteRole,
        WithClearRole,
        OfferRetryRole,
        CloudIconRole,
    };
    // SearchRow::Kind, for views.
    enum Kind { Caption, SectionLabel, Recent, Example, ByMeaning, CountLine, NoteResult, SmartResult,
                FallbackNotice, Loading, NoResults };
    Q_ENUM(Kind)

    using RowListModel::RowListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<SearchRow> rows);
};

} // namespace corvella
