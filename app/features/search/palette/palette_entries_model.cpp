#include "features/search/palette/palette_entries_model.h"

namespace corvella {

int PaletteEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PaletteEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PaletteEntry &entry = m_entries.at(index.row());
    switch (role) {
    case IconRole: return entry.icon;
    case IconColorRole: return entry.iconColor;
    case LabelRole: return entry.label;
    case SubtitleRole: return entry.subtitle;
    case TrailingRole: return entry.trailing;
    case TrailingKeyCapRole: return entry.trailingKeyCap;
    case SectionHeaderRole: return entry.sectionHeader;
    case OpensSectionRole: return entry.opensSection;
    default: return {};
    }
}

QHash<int, QByteArray> PaletteEntriesModel::roleNames() const
{
    return {
        {IconRole, "icon"},
        {IconColorRole, "iconColor"},
        {LabelRole, "label"},
        {SubtitleRole, "subtitle"},
        {TrailingRole, "trailing"},
        {TrailingKeyCapRole, "trailingKeyCap"},
        {SectionHeaderRole, "sectionHeader"},
        {OpensSectionRole, "opensSection"},
    };
}

void PaletteEntriesModel::setEntries(QList<PaletteEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

} // namespace corvella
