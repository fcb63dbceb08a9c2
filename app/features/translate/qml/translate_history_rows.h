#pragma once

#include "core/models/row_list_model.h"
#include "translate_history_rules.h"

#include <QQmlEngine>

namespace corvella {

// The headings and conversation rows of the past-conversations list, applied as the smallest change so that
// a swiped row leaves alone and the others keep their place.
class TranslateHistoryRows : public RowListModel<TranslateHistoryItem>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { HeadingRole = Qt::UserRole + 1, TextRole, MetaRole, IdRole, SavedRole };

    using RowListModel::RowListModel;

    void setItems(QList<TranslateHistoryItem> items);
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvella
