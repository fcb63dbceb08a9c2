#pragma once

// An in-memory notes source with the paging rules of the real one, and notes to fill it with, shared by the
// tests of the notes list, its edits and its folder windows.
#include "core/errors/error_kinds.h"
#include "domain/notes/state/notes_notifier.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace notes_test {

using namespace corvella;

inline const qint64 kBase = 1'780'000'000'000'000; // microseconds

inline Note makeNote(const QString &id, qint64 usecs, std::optional<QString> folder = std::nullopt)
{
    return Note(NoteFields{.id = id, .userId = QStringLiteral("u1"), .title = id, .folderId = folder,
                           .createdAt = Timestamp::fromUsecsSinceEpoch(usecs)});
}

// The i-th note of a library, one minute older than the one before; ids sort with age so ties stay ordered.
inline Note nth(int i, std::optional<QString> folder = std::nullopt)
{
    return makeNote(QStringLiteral("n%1").arg(100000 - i), kBase - qint64(i) * 60'000'000, folder);
}

// An in-memory backend and cache with the paging rules of the real one: newest first, inclusive bound.
class FakeSource : public NotesListSource
{
public:
    QList<Note> server;
    QList<Note> cache;
    // Notes a page never returns but fetchOne finds (moved away from the window meanwhile).
    QList<Note> hidden;
    bool offline = false;
    bool broken = false;
    std::function<void()> duringFetch;
    QList<int> limits;
    int fetchOneCalls = 0;

    void fail()
    {
        if (offline)
            throw TimeoutError(QStringLiteral("no connection"));
        if (broken)
            throw std::runtime_error("permission denied");
    }

    QCoro::Task<NotesPage> fetchPage(int limit, std::optional<Timestamp> before, NotesScope scope) override
    {
        limits.append(limit);
        if (duringFetch) {
            auto hook = std::move(duringFetch);
            duringFetch = {};
            hook();
        }
        fail();
        QList<Note> rows;
        for (const Note &note : std::as_const(server)) {
            if (before && note.createdAt() > *before)
                continue;
            if (scope.unfiled ? note.folderId().has_value() : (scope.folderId && note.folderId() != scope.folderId))
                continue;
            rows.append(note);
        }
        std::sort(rows.begin(), rows.end(), notesNewerFirst);
        NotesPage page;
        page.notes = rows.mid(0, limit);
        page.reachedEnd = page.notes.size() < limit;
        if (!page.notes.isEmpty())
            page.oldestCreatedAt = page.notes.last().createdAt();
        co_return page;
    }
    QCoro::Task<std::optional<Note>> fetchOne(QString id) override
    {
        ++fetchOneCalls;
        fail();
        for (const Note &note : server + hidden)
            if (note.id() == id)
                co_return note;
        co_return std::nullopt;
    }
    QCoro::Task<QList<Note>> hydrate() override
    {
        QList<Note> rows = cache;
        std::sort(rows.begin(), rows.end(), notesNewerFirst);
        co_return rows;
    }
    QCoro::Task<qint64> countNotes(NotesScope scope) override
    {
        fail();
        qint64 n = 0;
        for (const Note &note : std::as_const(server))
            n += (scope.unfiled ? !note.folderId() : note.folderId() == scope.folderId) ? 1 : 0;
        co_return n;
    }
    QCoro::Task<Note> insert(QJsonObject) override { throw std::logic_error("not used"); }
    QCoro::Task<Note> updateFull(Note note) override { co_return note; }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override { co_return std::nullopt; }
    QCoro::Task<> deleteNote(QString) override { co_return; }
    QCoro::Task<> deleteMany(QStringList) override { co_return; }
};

inline QStringList idsOf(const QList<Note> &notes)
{
    QStringList ids;
    for (const Note &note : notes)
        ids.append(note.id());
    return ids;
}

inline bool listed(const NotesNotifier &notifier, const QString &id) { return idsOf(notifier.notes()).contains(id); }

} // namespace notes_test
