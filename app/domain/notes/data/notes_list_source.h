#pragma once

#include "domain/notes/models/note.h"
#include "core/models/timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// Declared with the repository (notes_repository.h).
struct NotesPage;
struct NotesScope;

// The reads and writes the notes list makes. NotesRepository answers them in the app; tests and benchmarks
// put a small in-memory one in its place.
class NotesListSource
{
public:
    virtual ~NotesListSource() = default;
    virtual QCoro::Task<NotesPage> fetchPage(int limit, std::optional<Timestamp> before, NotesScope scope) = 0;
    virtual QCoro::Task<std::optional<Note>> fetchOne(QString id) = 0;
    virtual QCoro::Task<QList<Note>> hydrate() = 0;
    // The newest `limit` cached notes, newest first. Reads them all and keeps the first unless a source
    // can read just those.
    virtual QCoro::Task<QList<Note>> hydrateNewest(int limit);
    virtual QCoro::Task<qint64> countNotes(NotesScope scope) = 0;
    virtual QCoro::Task<Note> insert(QJsonObject row) = 0;
    virtual QCoro::Task<Note> updateFull(Note note) = 0;
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) = 0;
    virtual QCoro::Task<> deleteNote(QString id) = 0;
    virtual QCoro::Task<> deleteMany(QStringList ids) = 0;
};

} // namespace corvella
