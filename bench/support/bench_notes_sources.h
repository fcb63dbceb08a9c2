#pragma once

// The notes sources the notes list's benchmarks stand the notifier on: the local cache alone, with the backend
// out of reach, and a backend that answers every page request with the page it was given.

#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/data/notes_repository.h"

#include <QString>

namespace corvella {
class LocalCacheDb;
}

namespace corvella::bench {

// Hydrate reads and parses the user's cached rows the way the repository does; every backend call fails as
// offline.
class CacheOnlyNotesSource : public NotesListSource
{
public:
    CacheOnlyNotesSource(LocalCacheDb &cache, QString userId);

    QCoro::Task<NotesPage> fetchPage(int, std::optional<Timestamp>, NotesScope) override;
    QCoro::Task<std::optional<Note>> fetchOne(QString) override;
    QCoro::Task<QList<Note>> hydrate() override;
    QCoro::Task<QList<Note>> hydrateNewest(int limit) override;
    QCoro::Task<qint64> countNotes(NotesScope) override;
    QCoro::Task<Note> insert(QJsonObject) override;
    QCoro::Task<Note> updateFull(Note) override;
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override;
    QCoro::Task<> deleteNote(QString) override;
    QCoro::Task<> deleteMany(QStringList) override;

private:
    LocalCacheDb &m_cache;
    QString m_userId;
};

class PageNotesSource : public NotesListSource
{
public:
    NotesPage next;

    QCoro::Task<NotesPage> fetchPage(int, std::optional<Timestamp>, NotesScope) override;
    QCoro::Task<std::optional<Note>> fetchOne(QString) override;
    QCoro::Task<QList<Note>> hydrate() override;
    QCoro::Task<qint64> countNotes(NotesScope) override;
    QCoro::Task<Note> insert(QJsonObject) override;
    QCoro::Task<Note> updateFull(Note note) override;
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override;
    QCoro::Task<> deleteNote(QString) override;
    QCoro::Task<> deleteMany(QStringList) override;
};

} // namespace corvella::bench
