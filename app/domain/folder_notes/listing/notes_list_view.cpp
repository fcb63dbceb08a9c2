/*
 * Stateless steps from the loaded notes to what the list draws. Sorting, the folder test and the
 * text search each keep or establish an order that the later steps rely on: groupByDate takes its
 * group order from the input, and paneNoteId falls back to the first visible note. The remaining
 * functions work out labels, the folder count and layout sizes from values passed in, including
 * the current time.
 */
#include "domain/folder_notes/listing/notes_list_view.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/models/folder_key.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvella {

QList<Note> sortNewestFirst(QList<Note> notes)
{
    const auto newerFirst = [](const Note &a, const Note &b) {
        if (a.createdAt() != b.createdAt())
            return a.createdAt() > b.createdAt();
        // QString compares UTF-16 code units, the order the ids are written in.
        return QString::compare(a.id(), b.id(), Qt::CaseSensitive) > 0;
    };
    // The loaded list is kept in this order: read without writing, it stays shared rather than copied (a copy
    // of 100,000 notes touches each one's shared data) and sorted again.
    if (std::is_sorted(std::as_const(notes).cbegin(), std::as_const(notes).cend(), newerFirst))
        return notes;
    std::stable_sort(notes.begin(), notes.end(), newerFirst);
    return notes;
}

bool inActiveFolder(const Note &note, const std::optional<QString> &folderKey)
{
    if (!folderKey)
        return true;
    // The unfiled key stands for "no folder" and is not a folder id, so it has to be handled
    // before the comparison below, which a note without a folder cannot pass.
    if (*folderKey == kUnfiledFolderKey)
        return !note.folderId().has_value();
    return note.folderId() == *folderKey;
}

QList<Note> applyQuery(const QList<Note> &notes, const QString &query)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList terms = query.toLower().split(whiteSpace, Qt::SkipEmptyParts);
    if (terms.isEmpty())
        return notes;
    QList<Note> kept;
    for (const Note &note : notes) {
        // The fields are joined by a line break, and terms hold no white space, so no term can
        // match across the end of one field and the start of the next.
        const QString haystack = QStringList{note.title(), note.summary().value_or(QString()), note.refinedText(),
                                             note.originalText()}
                                     .join(QLatin1Char('\n'))
                                     .toLower();
        // The terms may be found in different fields and in any order: "plan budget" keeps a note
        // with "Budget" in its title and "plan" in its summary.
        const bool all = std::all_of(terms.begin(), terms.end(),
                                     [&haystack](const QString &term) { return haystack.contains(term); });
        if (all)
            kept.append(note);
    }
    return kept;
}

QList<NoteDayGroup> groupByDate(const QList<Note> &notes)
{
    QList<NoteDayGroup> groups;
    // Maps a date's key to its position in groups, so a date that turns up again later joins its
    // first group. Positions stay valid because groups are only appended.
    QHash<QString, qsizetype> indexOfKey;
    for (const Note &note : notes) {
        const QString key = noteSectionKey(note.createdAt().toDateTime());
        const auto found = indexOfKey.constFind(key);
        if (found == indexOfKey.constEnd()) {
            indexOfKey.insert(key, groups.size());
            groups.append({key, {note}});
        } else {
            groups[*found].notes.append(note);
        }
    }
    return groups;
}

QString notesSectionLabel(const AppLocalizations &l10n, const QDateTime &createdAt, const QDateTime &now)
{
    // Differences of 0 to 6 days get a relative header; a date in the future, with a negative
    // difference, takes this path too.
    if (noteDayDifference(createdAt, now) < 7)
        return formatNoteSectionHeader(createdAt, now, l10n);
    const QDate date = createdAt.toLocalTime().date();
    const QString monthDay = monthShortName(l10n, date.month()) + QLatin1Char(' ') + QString::number(date.day());
    if (date.year() != now.toLocalTime().date().year())
        return monthDay + QStringLiteral(", ") + QString::number(date.year());
    // The suffix belongs to the Burmese form; the English text is empty, so nothing is added
    // there.
    return monthDay + l10n.text(QString(), QStringLiteral(" ရက်"));
}

std::optional<int> folderBarCount(const QString &folderKey, const std::optional<FolderCounts> &counts,
                                  const FolderViewState &window, int visibleCount)
{
    if (counts && counts->exact())
        return counts->forFilter(folderKey);
    if (!window.loaded)
        return std::nullopt;
    // The visible notes are no full count while more pages exist or the window came from the
    // cache; without a total, no number is better than a wrong one.
    if (window.hasMore || window.fromCache) {
        if (!window.total)
            return std::nullopt;
        return int(*window.total);
    }
    return visibleCount;
}

std::optional<QString> paneNoteId(const std::optional<QString> &requested, const QList<Note> &visible)
{
    // A requested note that was filtered out or removed is not kept; the pane moves to the first
    // visible note.
    if (requested && std::any_of(visible.begin(), visible.end(), [&](const Note &n) { return n.id() == *requested; }))
        return requested;
    if (visible.isEmpty())
        return std::nullopt;
    return visible.first().id();
}

bool isTabletWidth(double windowWidth)
{
    return windowWidth >= kTabletWidth;
}

bool isSplitWidth(double windowWidth)
{
    return windowWidth >= kSplitWidth;
}

double sectionHeaderHeight(double textScale, bool withChip)
{
    // A scale of 0.8 gives 40, 1.2 gives 48, and 2.0 is held to 1.4 and gives 56.
    const double base = 40.0 * std::clamp(textScale, 1.0, 1.4);
    // The minimum matters at small scales: at 1.0 the chip raises 40 to 44, while at 1.2 the base
    // of 48 already suffices.
    return withChip ? std::max(base, 44.0) : base;
}

} // namespace corvella
