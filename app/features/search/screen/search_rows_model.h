#pragma once

#include "features/search/screen/search_rows.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace corvella {

// The rows of the body shown under the search field, for a list view; replaced whole on every change.
class SearchRowsModel : public QAbstractListModel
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

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<SearchRow> &rows() const { return m_rows; }
    void setRows(QList<SearchRow> rows);

private:
    QList<SearchRow> m_rows;
};

} // namespace corvella
