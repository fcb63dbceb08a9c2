#pragma once

#include "core/models/row_list_model.h"
#include "features/search/palette/palette_entries.h"

#include <QQmlEngine>

namespace corvella {

// The palette's entries for its list view. Each keystroke's entries are applied as the smallest change
// (RowListModel), so that the entries that stay keep their rows.
class PaletteEntriesModel : public RowListModel<PaletteEntry>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the command palette's state")
public:
    enum Role {
        IconRole = Qt::UserRole + 1,
        IconColorRole,
        LabelRole,
        SubtitleRole,
        TrailingRole,
        TrailingKeyCapRole,
        SectionHeaderRole,
        OpensSectionRole,
    };

    using RowListModel::RowListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PaletteEntry> &entries() const { return rows(); }
    void setEntries(QList<PaletteEntry> entries);
};

} // namespace corvella
