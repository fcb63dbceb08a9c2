/*
 * Presents conversations as a flat list of rows ordered by date section, with previews that arrive
 * separately by page. setSessions regroups the incoming list and picks the smallest update that
 * fits: changed rows and appended rows when the existing ones keep their places, a full reset
 * otherwise. Previews and the selected id are stored apart from the rows and looked up when data
 * is read, so they outlast a regrouping. The sessions are kept as well, so that the rows can be
 * rebuilt when their texts must change.
 */
#include "features/chat/chat_session_list_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "domain/chat/models/chat_plain_text.h"
#include "features/chat/chat_home_rules.h"

#include <QMap>

namespace corvella {

namespace {

constexpr int kPreviewPageSize = 30;

// Compares the first `count` rows by conversation and section; `count` must not exceed either
// list's size.
bool sameSessionIds(const QList<ChatSessionListModel::Row> &a, const QList<ChatSessionListModel::Row> &b, int count)
{
    for (int i = 0; i < count; ++i) {
        if (a.at(i).session.id != b.at(i).session.id || a.at(i).sectionKey != b.at(i).sectionKey)
            return false;
    }
    return true;
}

} // namespace

int ChatSessionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChatSessionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const QString time = formatNoteTimeOfDay(row.session.lastMessageAt.toDateTime());
    switch (role) {
    case SessionIdRole: return row.session.id;
    case TitleRole: return chatSessionCardTitle(row.session);
    case RawTitleRole: return row.session.title.value_or(QString()).trimmed();
    case ScopeLabelRole: return chatSessionScopeLabel(row.session);
    case ScopeAllRole: return row.session.scope != QLatin1String("selected");
    case TimeRole: return time;
    case PreviewRole: return previewOf(row);
    case SectionLabelRole: return row.sectionLabel;
    case TodayRole: return row.today;
    case PageIndexRole: return row.pageIndex;
    // With no selected id no row is selected, whatever its own id.
    case SelectedRole: return !m_selectedId.isEmpty() && row.session.id == m_selectedId;
    case AccessibleLabelRole:
        return QStringList{chatSessionCardTitle(row.session), chatSessionScopeLabel(row.session), time}.join(QStringLiteral(", "));
    }
    return {};
}

QHash<int, QByteArray> ChatSessionListModel::roleNames() const
{
    return {{SessionIdRole, "sessionId"}, {TitleRole, "title"}, {RawTitleRole, "rawTitle"}, {ScopeLabelRole, "scopeLabel"},
            {ScopeAllRole, "scopeAll"}, {TimeRole, "time"}, {PreviewRole, "preview"},
            {SectionLabelRole, "sectionLabel"}, {TodayRole, "today"}, {PageIndexRole, "pageIndex"},
            {SelectedRole, "selected"}, {AccessibleLabelRole, "accessibleLabel"}};
}

QList<ChatSessionListModel::Row> ChatSessionListModel::grouped(const QList<ChatSession> &sessions, const QDateTime &now)
{
    // Groups in the order their first conversation comes; within one, the list's order.
    QStringList order;
    // The hash has no order of its own, so `order` keeps the sequence of the sections beside it.
    QHash<QString, QList<Row>> groups;
    const QString todayKey = noteSectionKey(now);
    for (int i = 0; i < sessions.size(); ++i) {
        const ChatSession &session = sessions.at(i);
        const QDateTime last = session.lastMessageAt.toDateTime();
        // The page comes from the place in the incoming list, before grouping: places 0 to 29 are
        // page 0, place 30 starts page 1. Previews are matched by this number.
        Row row{session, noteSectionKey(last), QString(), false, i / kPreviewPageSize};
        row.today = row.sectionKey == todayKey;
        if (!groups.contains(row.sectionKey)) {
            order.append(row.sectionKey);
            row.sectionLabel = formatNoteSectionHeader(last, now, l10nForCurrentLocale());
        } else {
            // Taken from the section's first row, so all rows of a section carry the very same
            // label.
            row.sectionLabel = groups.value(row.sectionKey).constFirst().sectionLabel;
        }
        groups[row.sectionKey].append(row);
    }
    QList<Row> rows;
    for (const QString &key : order)
        rows.append(groups.value(key));
    return rows;
}

void ChatSessionListModel::setSessions(const QList<ChatSession> &sessions, const QDateTime &now)
{
    m_sessions = sessions;
    QList<Row> next = grouped(sessions, now);
    // Rows present in both lists. With 30 rows shown and 60 coming, 30 are compared; if they
    // match, rows 30 to 59 are inserted. A shorter list, or a conversation that moved to another
    // place or section, resets the model.
    const int kept = int(std::min(m_rows.size(), next.size()));
    if (next.size() < m_rows.size() || !sameSessionIds(m_rows, next, kept)) {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
        return;
    }
    // The same conversations in the same places: what they show may have changed, and a page may follow.
    const QList<Row> before = m_rows;
    // All kept rows are replaced before the first signal, so a view that reads during dataChanged
    // finds no old rows among them. The copy in `before` is what the comparison below needs.
    for (int i = 0; i < kept; ++i)
        m_rows[i] = next.at(i);
    for (int i = 0; i < kept; ++i) {
        const ChatSession &a = before.at(i).session;
        const ChatSession &b = next.at(i).session;
        if (a.title != b.title || a.scope != b.scope || a.noteCount != b.noteCount || a.firstNoteName != b.firstNoteName
            || !(a.lastMessageAt == b.lastMessageAt) || before.at(i).sectionLabel != next.at(i).sectionLabel)
            emit dataChanged(index(i), index(i));
    }
    if (next.size() > kept) {
        // The last index is inclusive, and the call must come before the rows are appended.
        beginInsertRows({}, kept, int(next.size()) - 1);
        for (int i = kept; i < next.size(); ++i)
            m_rows.append(next.at(i));
        endInsertRows();
    }
}

void ChatSessionListModel::setPreviews(int pageIndex, const QHash<QString, QString> &previews)
{
    // A page not stored yet reads as an empty hash, so empty previews for it change nothing.
    if (m_previews.value(pageIndex) == previews)
        return;
    m_previews.insert(pageIndex, previews);
    // Goes through all rows because grouping can scatter a page over several sections.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).pageIndex == pageIndex)
            emit dataChanged(index(i), index(i), {PreviewRole});
    }
}

void ChatSessionListModel::setSelectedId(const QString &id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
}

// Section labels depend on the current day and locale, so the stored sessions are grouped afresh,
// and the reset makes views read every text again.
void ChatSessionListModel::refreshTexts()
{
    beginResetModel();
    m_rows = grouped(m_sessions, QDateTime::currentDateTime());
    endResetModel();
}

// Each page once, in the order the grouped rows first show it, which need not be ascending.
QList<int> ChatSessionListModel::pages() const
{
    QList<int> pages;
    for (const Row &row : m_rows) {
        if (!pages.contains(row.pageIndex))
            pages.append(row.pageIndex);
    }
    return pages;
}

QString ChatSessionListModel::previewOf(const Row &row) const
{
    // A page or conversation without a stored preview gives an empty string here.
    return chatPreviewLine(m_previews.value(row.pageIndex).value(row.session.id));
}

} // namespace corvella
