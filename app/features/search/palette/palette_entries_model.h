#pragma once

#include "features/search/palette/palette_entries.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace corvella {

// The palette's entries for its list view, replaced whole on every keystroke.
class PaletteEntriesModel : public QAbstractListModel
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

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PaletteEntry> &entries() const { return m_entries; }
    void setEntries(QList<PaletteEntry> entries);

private:
    QList<PaletteEntry> m_entries;
};

} // namespace corvella
