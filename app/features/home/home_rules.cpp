/*
 * Turns the loaded notes, the user's use cases and the clock into the home screen's texts, counts
 * and column layout. The use-case functions share one static table through useCaseEntry and fall
 * back to general wording when nothing in it matches. The functions keep no state between calls,
 * so the caller passes in the time and the window widths.
 */
#include "features/home/home_rules.h"

#include "core/l10n/app_localizations.h"
#include "domain/folder_notes/listing/notes_list_view.h"

#include <array>

namespace corvella {

namespace {

struct UseCaseTexts
{
    const char *key;
    QString subtitleEn;
    QString subtitleMy;
    QString emptyEn;
    QString emptyMy;
};

const std::array<UseCaseTexts, 4> &useCaseTable()
{
    // The order is the precedence: a user who picked several gets the first.
    static const std::array<UseCaseTexts, 4> table{{
        {"meetings", QStringLiteral("Ready to capture your meetings"),
         QStringLiteral("အစည်းအဝေးတွေကို မှတ်ဖို့ အသင့်ပါ"), QStringLiteral("Record your first meeting"),
         QStringLiteral("ပထမဆုံး အစည်းအဝေးကို အသံသွင်းပါ")},
        {"lectures", QStringLiteral("Ready for your next class"), QStringLiteral("နောက်အတန်းအတွက် အသင့်ပါ"),
         QStringLiteral("Record your first lecture"), QStringLiteral("ပထမဆုံး စာသင်ချိန်ကို အသံသွင်းပါ")},
        {"work", QStringLiteral("Ready for productive notes"), QStringLiteral("အလုပ်မှတ်စုတွေအတွက် အသင့်ပါ"),
         QStringLiteral("Record your first work note"), QStringLiteral("ပထမဆုံး အလုပ်မှတ်စုကို အသံသွင်းပါ")},
        {"personal", QStringLiteral("Ready to capture your thoughts"),
         QStringLiteral("သင့်အတွေးတွေကို မှတ်ဖို့ အသင့်ပါ"), QStringLiteral("Record your first thought"),
         QStringLiteral("ပထမဆုံး အတွေးကို အသံသွင်းပါ")},
    }};
    return table;
}

// Walks the table, not the user's list, so the table's order wins: {"work", "meetings"} gives the
// meetings entry. The pointer refers to the static table and stays valid; null means that no key
// matched, which includes an empty list.
const UseCaseTexts *useCaseEntry(const QStringList &useCases)
{
    for (const UseCaseTexts &entry : useCaseTable()) {
        if (useCases.contains(QLatin1String(entry.key)))
            return &entry;
    }
    return nullptr;
}

} // namespace

QString homeGreeting(const AppLocalizations &l10n, const QDateTime &now)
{
    // The hour is taken after conversion to local time: 23:30 UTC in a zone at +6:30 is 06:00 and
    // gives the morning greeting.
    const int hour = now.toLocalTime().time().hour();
    if (hour < 12)
        return l10n.text(QStringLiteral("Good morning"), QStringLiteral("မင်္ဂလာနံနက်ခင်းပါ"));
    if (hour < 17)
        return l10n.text(QStringLiteral("Good afternoon"), QStringLiteral("မင်္ဂလာနေ့လည်ခင်းပါ"));
    return l10n.text(QStringLiteral("Good evening"), QStringLiteral("မင်္ဂလာညနေခင်းပါ"));
}

std::optional<QString> primaryUseCase(const QStringList &useCases)
{
    const UseCaseTexts *entry = useCaseEntry(useCases);
    return entry ? std::optional<QString>(QLatin1String(entry->key)) : std::nullopt;
}

QString useCaseSubtitle(const AppLocalizations &l10n, const QStringList &useCases)
{
    if (const UseCaseTexts *entry = useCaseEntry(useCases))
        return l10n.text(entry->subtitleEn, entry->subtitleMy);
    return l10n.text(QStringLiteral("Ready when you are"), QStringLiteral("သင်အသင့်ဖြစ်တာနဲ့ စလို့ရပါပြီ"));
}

QString emptyStateTitle(const AppLocalizations &l10n, const QStringList &useCases)
{
    if (const UseCaseTexts *entry = useCaseEntry(useCases))
        return l10n.text(entry->emptyEn, entry->emptyMy);
    return l10n.text(QStringLiteral("Record your first note!"), QStringLiteral("ပထမဆုံး မှတ်စုကို အသံသွင်းပါ!"));
}

QList<Note> realNotes(const QList<Note> &notes)
{
    QList<Note> real;
    for (const Note &note : notes) {
        if (!note.isSample())
            real.append(note);
    }
    return real;
}

int notesThisWeek(const QList<Note> &notes, const QDateTime &now)
{
    // Whole microseconds, so that a note exactly seven days old is cut off however the clock rounds.
    const qint64 cutoff = now.toMSecsSinceEpoch() * 1000 - qint64(7) * 24 * 3600 * 1'000'000;
    int count = 0;
    // The list may be in any order, as each note is compared on its own. Samples are counted too,
    // so a caller that wants the user's own notes filters them out first.
    for (const Note &note : notes) {
        if (note.createdAt().usecsSinceEpoch() > cutoff)
            ++count;
    }
    return count;
}

QString weeklyLine(const AppLocalizations &l10n, int thisWeek, int total, bool morePages)
{
    const QString n = QString::number(thisWeek);
    QString line;
    if (l10n.isMyanmar())
        line = QStringLiteral("ဒီအပတ် မှတ်စု ") + n + QStringLiteral(u"\u00A0ခု");
    else
        line = thisWeek == 1 ? QStringLiteral("1 note this week") : n + QStringLiteral(" notes this week");
    // With 1 note this week and 12 in total the line is "1 note this week · 12 total"; with more
    // pages to fetch it stops after "1 note this week".
    if (morePages)
        return line;
    const QString all = QString::number(total);
    return line + QStringLiteral(" · ")
           + l10n.text(all + QStringLiteral(" total"), QStringLiteral("စုစုပေါင်း ") + all + QStringLiteral(u"\u00A0ခု"));
}

QList<Note> recentNotes(const QList<Note> &notes, int limit)
{
    QList<Note> sorted = sortNewestFirst(notes);
    // The size check matters because resize can also lengthen a list: 3 notes with a limit of 15
    // would otherwise gain 12 default notes. The limit must not be negative.
    if (sorted.size() > limit)
        sorted.resize(limit);
    return sorted;
}

bool homeTwoColumns(double windowWidth, double sidebarWidth)
{
    // Both bounds are inclusive and both must hold: a window of 1000 with a sidebar of 150 leaves
    // 850, below 860, and stays in one column, while 1000 with 140 gets two.
    return windowWidth >= kHomeTwoColumnsMinWindow && windowWidth - sidebarWidth >= kHomeTwoColumnsMinContent;
}

double homeSideColumnWidth(double columnsWidth)
{
    // The 40 comes off before the comparison, so the wider side column starts at a given width of
    // 940; 939 still gives 320.
    return columnsWidth - 40 >= 900 ? 360 : 320;
}

} // namespace corvella
