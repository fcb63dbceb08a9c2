#include "domain/notes/state/notes_merge.h"

#include "domain/notes/state/listed_notes.h"

#include <QSet>

#include <algorithm>

namespace corvella {

namespace {

// The instants a page can change the list between: from the newest it covers (none: from the first note on)
// down to the oldest (none: to the end). Its own notes lie inside, also when the backend sent one beyond.
struct PageSpan
{
    std::optional<Timestamp> newest;
    std::optional<Timestamp> oldest;

    bool contains(const Timestamp &instant) const
    {
        return (!newest || instant <= *newest) && (!oldest || instant >= *oldest);
    }
};

PageSpan spanOfPage(const QList<Note> &fetched, const std::optional<Timestamp> &upperBound,
                    const std::optional<Timestamp> &lowerBound)
{
    PageSpan span{upperBound, lowerBound};
    if (!fetched.isEmpty()) {
        if (span.newest && fetched.first().createdAt() > *span.newest)
            span.newest = fetched.first().createdAt();
        if (span.oldest && fetched.last().createdAt() < *span.oldest)
            span.oldest = fetched.last().createdAt();
    }
    return span;
}

struct MergeRules
{
    const std::optional<Timestamp> &upperBound;
    std::optional<Timestamp> lowerBound;
    const NoteScopeTest &inScope;
    const std::function<bool(const QString &id)> &wasListed;
    const std::function<bool(const QString &id)> &isHeld;
};

// The listed notes of [from, to) with the page's notes (in order) merged in: the page's copies in place of
// the listed ones, and the notes missing from the page dropped or kept by the rules.
QList<Note> mergedRange(const QList<Note> &listed, qsizetype from, qsizetype to, const QList<Note> &fetched,
                        const MergeRules &rules, QStringList &toRevalidate)
{
    QSet<QString> pageIds;
    pageIds.reserve(fetched.size());
    for (const Note &note : fetched)
        pageIds.insert(note.id());
    QList<Note> merged;
    merged.reserve(to - from + fetched.size());
    auto next = fetched.cbegin();
    for (qsizetype i = from; i < to; ++i) {
        const Note &note = listed.at(i);
        if (pageIds.contains(note.id()))
            continue;
        const bool covered = (!rules.inScope || rules.inScope(note))
            && (!rules.upperBound || note.createdAt() <= *rules.upperBound)
            && (!rules.lowerBound || note.createdAt() > *rules.lowerBound);
        if (covered && rules.wasListed(note.id())) {
            // Inside the range the page covers, yet missing from it: gone from the backend, or moved away.
            if (!rules.inScope && !(rules.isHeld && rules.isHeld(note.id())))
                continue;
            toRevalidate.append(note.id());
        }
        while (next != fetched.cend() && notesNewerFirst(*next, note))
            merged.append(*next++);
        merged.append(note);
    }
    merged.append(QList<Note>(next, fetched.cend()));
    return merged;
}

} // namespace

bool notesNewerFirst(const Note &a, const Note &b)
{
    if (a.createdAt() != b.createdAt())
        return a.createdAt() > b.createdAt();
    return a.id() > b.id();
}

int tiesAt(const QList<Note> &notes, const Timestamp &instant, const NoteScopeTest &inScope)
{
    return int(std::count_if(notes.cbegin(), notes.cend(), [&](const Note &note) {
        return note.createdAt() == instant && (!inScope || inScope(note));
    }));
}

int tiesAt(const ListedNotes &listed, const Timestamp &instant, const NoteScopeTest &inScope)
{
    if (!listed.inOrder())
        return tiesAt(listed.notes(), instant, inScope);
    const QList<Note> &notes = listed.notes();
    return int(std::count_if(notes.cbegin() + listed.firstAtOrBefore(instant), notes.cbegin() + listed.firstBefore(instant),
                             [&](const Note &note) { return !inScope || inScope(note); }));
}

QStringList mergePageInto(ListedNotes &listed, const NotesPage &page, const MergeWindow &window,
                          const std::function<bool(const QString &id)> &wasListed,
                          const std::function<bool(const QString &id)> &isHeld)
{
    const MergeRules rules{window.upperBound, page.reachedEnd ? std::nullopt : page.oldestCreatedAt, window.inScope,
                           wasListed, isHeld};
    QList<Note> fetched = page.notes;
    std::sort(fetched.begin(), fetched.end(), notesNewerFirst);
    const PageSpan span = spanOfPage(fetched, rules.upperBound, rules.lowerBound);
    listed.putInOrder();
    // A page's note listed under another creation time, outside the span, is taken from where it was.
    for (const Note &note : std::as_const(fetched)) {
        const std::optional<Timestamp> listedAt = listed.createdAtOf(note.id());
        if (listedAt && !span.contains(*listedAt))
            listed.remove(note.id());
    }
    const qsizetype from = span.newest ? listed.firstAtOrBefore(*span.newest) : 0;
    const qsizetype to = span.oldest ? listed.firstBefore(*span.oldest) : listed.size();
    QStringList toRevalidate;
    QList<Note> merged = mergedRange(listed.notes(), from, to, fetched, rules, toRevalidate);
    listed.rewrite(from, to, std::move(merged));
    return toRevalidate;
}

MergedPage mergePage(const QList<Note> &current, const NotesPage &page, const QList<Note> &known,
                     const MergeWindow &window, const std::function<bool(const QString &id)> &isHeld)
{
    std::optional<QList<Note>> list = current;
    ListedNotes listed(list);
    listed.reindex();
    QSet<QString> knownIds;
    knownIds.reserve(known.size());
    for (const Note &note : known)
        knownIds.insert(note.id());
    MergedPage merged;
    merged.toRevalidate = mergePageInto(listed, page, window, [&](const QString &id) { return knownIds.contains(id); },
                                        isHeld);
    merged.notes = std::move(*list);
    return merged;
}

} // namespace corvella
