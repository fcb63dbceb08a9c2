#pragma once

// Notes written as short specs, "id:minutes" or "id:minutes:folder", for the tests of the merge and of the listed
// notes: created that many minutes (fractions allowed) before a fixed instant, so a larger number is older.
#include "domain/notes/models/note.h"
#include "domain/notes/state/folder_windows.h"
#include "domain/notes/state/notes_merge.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

namespace note_specs {

using namespace corvella;

inline const qint64 kSpecBase = 1'780'000'000'000'000; // microseconds

inline Note noteOf(const QString &spec)
{
    const QStringList parts = spec.split(QLatin1Char(':'));
    const qint64 usecs = kSpecBase - qint64(parts.at(1).toDouble() * 60'000'000);
    return Note(NoteFields{.id = parts.at(0),
                           .userId = QStringLiteral("u1"),
                           .title = parts.at(0),
                           .folderId = parts.size() > 2 ? std::optional<QString>(parts.at(2)) : std::nullopt,
                           .createdAt = Timestamp::fromUsecsSinceEpoch(usecs)});
}

inline QList<Note> notesOf(const QStringList &specs)
{
    QList<Note> notes;
    for (const QString &spec : specs)
        notes.append(noteOf(spec));
    return notes;
}

// The notes written back in the same form, in list order.
inline QStringList specsOf(const QList<Note> &notes)
{
    QStringList specs;
    for (const Note &note : notes) {
        const double minutes = double(kSpecBase - note.createdAt().usecsSinceEpoch()) / 60'000'000;
        QString spec = note.id() + QLatin1Char(':') + QString::number(minutes);
        if (note.folderId())
            spec += QLatin1Char(':') + *note.folderId();
        specs.append(spec);
    }
    return specs;
}

// The columns of a table of merges; the notes listed while the page was on its way are in the column
// `meanwhile`, written as each test needs them.
inline void addMergeColumns(const char *meanwhile)
{
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>(meanwhile);
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<bool>("reachedEnd");
    QTest::addColumn<double>("upperBound"); // minutes; negative: a first page
    QTest::addColumn<QString>("folder"); // empty: the all-notes window
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<QStringList>("toRevalidate");
}

// The page of the current row of such a table, its window and the ids views hold.
struct MergeRow
{
    NotesPage page;
    MergeWindow window;
    QSet<QString> held;
};

inline MergeRow currentMergeRow()
{
    QFETCH(QStringList, page);
    QFETCH(bool, reachedEnd);
    QFETCH(double, upperBound);
    QFETCH(QString, folder);
    QFETCH(QStringList, held);
    MergeRow row;
    row.page.notes = notesOf(page);
    row.page.reachedEnd = reachedEnd;
    if (!row.page.notes.isEmpty())
        row.page.oldestCreatedAt = row.page.notes.last().createdAt();
    if (upperBound >= 0)
        row.window.upperBound = noteOf(QStringLiteral("bound:%1").arg(upperBound)).createdAt();
    if (!folder.isEmpty())
        row.window.inScope = [folder](const Note &note) { return isInFolderWindow(folder, note); };
    row.held = QSet<QString>(held.cbegin(), held.cend());
    return row;
}

} // namespace note_specs
