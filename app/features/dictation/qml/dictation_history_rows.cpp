/*
 * Holds the filtered history as a flat list model for QML. setEntries() replaces all rows at once
 * and stores each entry with its finished day label, while data() works out the other texts
 * whenever the view asks. A stored label therefore keeps its language and its idea of "today"
 * until the next setEntries(), unlike the texts made in data().
 */
#include "features/dictation/qml/dictation_history_rows.h"

#include "core/l10n/app_localizations.h"
#include "domain/dictation/models/dictation_history_rules.h"
#include "domain/dictation/models/dictation_languages.h"
#include "features/dictation/qml/dictation_history_texts.h"

namespace corvella {

int DictationHistoryRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has to report 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DictationHistoryRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const DictationEntry &entry = row.entry;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    switch (role) {
    case EntryIdRole: return entry.id;
    case KindRole: return dictationKindName(entry.kind);
    case DayLabelRole: return row.dayLabel;
    case TimeRole: return dictationTimeText(l10n, entry.at);
    case AppRole: return entry.app.value_or(QString());
    case TagRole:
        return dictationOutputTag(l10n, entry.outputLanguage, entry.outputStyle, entry.inputLanguage).value_or(QString());
    // A length of zero gives an empty string rather than "0:00".
    case LengthRole: return entry.seconds > 0 ? dictationLengthText(entry.seconds) : QString();
    // Empty for the other kinds, because a not-heard entry keeps its verdict code in this field;
    // MessageRole and IconRole turn that code into words and an icon.
    case TextRole: return entry.kind == DictationKind::written ? entry.text : QString();
    case MessageRole:
        if (entry.kind == DictationKind::notHeard)
            return dictationNotHeardMessage(l10n, entry.text);
        if (entry.kind == DictationKind::failed)
            return l10n.text(QStringLiteral("Couldn't write this down — the recording is kept on this %1 for 7 days"),
                             QStringLiteral("စာမရေးနိုင်ပါ — အသံဖိုင်ကို ဒီ %1 မှာ 7 ရက် သိမ်းထားပါတယ်"))
                .arg(deviceWord(l10n));
        return QString();
    case IconRole: return entry.kind == DictationKind::notHeard ? dictationNotHeardIcon(entry.text) : QStringLiteral("error");
    default: return {};
    }
}

QHash<int, QByteArray> DictationHistoryRows::roleNames() const
{
    // Delegates bind to these names, so renaming one breaks the QML that uses it. The id is
    // exposed as "entryId" because `id` is reserved in QML.
    return {{EntryIdRole, "entryId"}, {KindRole, "kind"}, {DayLabelRole, "dayLabel"}, {TimeRole, "time"},
            {AppRole, "app"}, {TagRole, "tag"}, {LengthRole, "length"}, {TextRole, "text"},
            {MessageRole, "message"}, {IconRole, "icon"}};
}

void DictationHistoryRows::setEntries(const QList<DictationEntry> &entries, const QDateTime &now)
{
    // A new list replaces the old one at once: the history is capped, and the store hands over a whole list.
    beginResetModel();
    m_rows.clear();
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // Rows follow the order of the groups and of the entries in them. Two entries from today and
    // one from yesterday become three rows labelled, in English, TODAY, TODAY and YESTERDAY.
    for (const DictationDayGroup &group : groupDictationsByDay(entries)) {
        const QString label = dictationDayLabel(l10n, group.day, now);
        for (const DictationEntry &entry : group.entries)
            m_rows.append(Row{entry, label});
    }
    endResetModel();
}

// A linear search over the shown rows. It returns a copy, which stays valid when a later
// setEntries() clears the list.
std::optional<DictationEntry> DictationHistoryRows::entry(const QString &id) const
{
    for (const Row &row : m_rows) {
        if (row.entry.id == id)
            return row.entry;
    }
    return std::nullopt;
}

} // namespace corvella
