#include "domain/notes/state/notes_merge.h"

#include <QSet>

#include <algorithm>

namespace corvella {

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

MergedPage mergePage(const QList<Note> &current, const NotesPage &page, const QList<Note> &known,
                     const MergeWindow &window, const std::function<bool(const QString &id)> &isHeld)
{
    const std::optional<Timestamp> &upperBound = window.upperBound;
    const NoteScopeTest &scope = window.inScope;
    const std::optional<Timestamp> lowerBound = page.reachedEnd ? std::nullopt : page.oldestCreatedAt;
    QSet<QString> pageIds;
    pageIds.reserve(page.notes.size());
    for (const Note &note : page.notes)
        pageIds.insert(note.id());
    // Whether a note was listed when the fetch began. Only notes inside the page's range ask, so only the ids
    // of the known notes in that range are gathered, once; a note listed then under another creation time is
    // looked for one by one.
    std::optional<QSet<QString>> knownInRange;
    const auto wasKnown = [&](const QString &id) {
        if (!knownInRange) {
            knownInRange.emplace();
            for (const Note &note : known)
                if ((!lowerBound || note.createdAt() > *lowerBound) && (!upperBound || note.createdAt() <= *upperBound))
                    knownInRange->insert(note.id());
        }
        return knownInRange->contains(id)
            || std::any_of(known.cbegin(), known.cend(), [&](const Note &note) { return note.id() == id; });
    };
    MergedPage merged;
    QList<Note> &result = merged.notes;
    result.reserve(page.notes.size() + current.size());
    result.append(page.notes);
    const qsizetype fetched = result.size();
    for (const Note &note : current) {
        if (pageIds.contains(note.id()))
            continue;
        const bool keep = (scope && !scope(note)) || (upperBound && note.createdAt() > *upperBound)
            || (lowerBound && note.createdAt() <= *lowerBound) || !wasKnown(note.id());
        if (keep) {
            result.append(note);
            continue;
        }
        // Inside the range the page covers, yet missing from it: gone from the backend, or moved away.
        if (scope || (isHeld && isHeld(note.id()))) {
            result.append(note);
            merged.toRevalidate.append(note.id());
        }
    }
    // The kept notes are usually in order already (the list was sorted by the last merge): then sorting the
    // page and merging the two runs gives the sorted list in one pass.
    const auto middle = result.begin() + fetched;
    if (std::is_sorted(middle, result.end(), notesNewerFirst)) {
        std::sort(result.begin(), middle, notesNewerFirst);
        std::inplace_merge(result.begin(), middle, result.end(), notesNewerFirst);
    } else {
        std::sort(result.begin(), result.end(), notesNewerFirst);
    }
    return merged;
}

} // namespace corvella
