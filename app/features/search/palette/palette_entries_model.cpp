/*
 * Serves palette entries to a QML view, with data() picking one field by role and roleNames()
 * giving the names a delegate binds to. New lists go through the base class with two comparisons:
 * which rows are the same item, and whether such a row changed. Action and argument have no role,
 * so code that runs an entry takes them from entries().
 */
#include "features/search/palette/palette_entries_model.h"

namespace corvella {

QVariant PaletteEntriesModel::data(const QModelIndex &index, int role) const
{
    // Also checks the row against the row count, which keeps at() below within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PaletteEntry &entry = rows().at(index.row());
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
    // An entry stands for what it runs; the by-meaning entry carries the typed query and stays one entry.
    const auto sameItem = [](const PaletteEntry &a, const PaletteEntry &b) {
        // Typing on from "bud" to "budg" therefore updates the by-meaning row in place instead of
        // replacing it.
        return a.action == b.action && (a.action == PaletteEntry::Action::byMeaning || a.argument == b.argument);
    };
    const auto sameContent = [](const PaletteEntry &a, const PaletteEntry &b) {
        // The action is left out because sameItem already requires it to be equal. A field added
        // to PaletteEntry belongs here as well, or a change in it alone goes unnoticed.
        return a.icon == b.icon && a.iconColor == b.iconColor && a.label == b.label && a.subtitle == b.subtitle
               && a.trailing == b.trailing && a.trailingKeyCap == b.trailingKeyCap && a.argument == b.argument
               && a.sectionHeader == b.sectionHeader && a.opensSection == b.opensSection;
    };
    applyRows(std::move(entries), sameItem, sameContent);
}

} // namespace corvella
