#pragma once

#include "core/models/timestamp.h"
#include "domain/notes/models/note.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// The one notes list, changed in place, with an index of where each note sits. At 100,000 notes a copy of the
// list touches every note's shared data (to count a reference) and its destruction does so again, which costs
// more than a frame; so a change here rewrites only the part of the list it concerns, and finds that part by
// binary search over the order (newest first: creation time descending, then id descending). The index keeps
// each listed id's creation time and the moment it entered the list, which tells the notes listed while a
// page was on its way from the notes listed when it was asked for.
//
// The list lives in the notifier's state; every change of it goes through here, or is followed by reindex().
// A list that has no value gets one with the first note listed.
class ListedNotes
{
public:
    explicit ListedNotes(std::optional<QList<Note>> &list);
    ListedNotes(const ListedNotes &) = delete;
    ListedNotes &operator=(const ListedNotes &) = delete;

    const QList<Note> &notes() const;
    qsizetype size() const { return m_list.has_value() ? m_list->size() : 0; }

    // Indexes the list after it was replaced whole. Notes listed before keep the moment they entered.
    void reindex();

    // The moment now. A note that enters the list later is listedSince() it.
    quint64 mark() { return ++m_clock; }
    bool listedSince(const QString &id, quint64 mark) const;

    bool contains(const QString &id) const { return m_entries.contains(id); }
    // The creation time the listed note with the id has, without reading the note.
    std::optional<Timestamp> createdAtOf(const QString &id) const;
    // Where the note with the id sits; none when it is not listed.
    std::optional<qsizetype> find(const QString &id) const;
    std::optional<Note> note(const QString &id) const;

    // Whether the list is in its order. A note the app lists first, or a copy whose creation time changed,
    // can leave it out of order until the next page is merged.
    bool inOrder() const { return m_inOrder; }
    void putInOrder();
    // The first position whose note was created at or before the instant (inOrder only).
    qsizetype firstAtOrBefore(const Timestamp &instant) const;
    // The first position whose note was created before the instant (inOrder only).
    qsizetype firstBefore(const Timestamp &instant) const;

    // Replaces the listed copy of the note where it sits; gives the copy it replaced, none when the note was
    // not listed (then nothing changes).
    std::optional<Note> replace(const Note &note);
    // Takes the note out; gives it, none when it was not listed.
    std::optional<Note> remove(const QString &id);
    // Lists the note first, in place of its listed copy; whether it was listed before.
    bool putFirst(const Note &note);
    // Lists the note in place of its listed copy, before the first note created earlier than it.
    void putByTime(const Note &note);
    // Lists the notes not listed yet, each where the order places it.
    void addInOrder(QList<Note> notes);
    // Replaces the positions [from, to) with the notes (in order, and in order with the notes around them).
    void rewrite(qsizetype from, qsizetype to, QList<Note> notes);

private:
    struct Entry
    {
        Timestamp createdAt;
        quint64 listedAt = 0;
    };
    QList<Note> &list();
    void insertAt(qsizetype at, const Note &note);
    void removeAt(qsizetype at);
    // Whether the note at the position is in order with its neighbours.
    bool inOrderAt(qsizetype at) const;

    std::optional<QList<Note>> &m_list;
    QHash<QString, Entry> m_entries;
    quint64 m_clock = 0;
    bool m_inOrder = true;
};

} // namespace corvella
