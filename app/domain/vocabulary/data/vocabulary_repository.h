#pragma once

#include "domain/vocabulary/models/vocabulary_snapshot.h"
#include "domain/vocabulary/models/vocabulary_term.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

class BackendClient;
class LocalCacheDb;

// The app's way to the signed-in user's vocabulary (table "vocabulary" and its two procedures). The last list
// that loaded is kept in the cache entry "vocabulary_list_<user id>" and stands in when the network fails; a
// correction captured offline waits in the outbox (entity "vocabulary") for the drainer. Whenever the saved
// list may have changed, listChanged tells the list to load again.
class VocabularyRepository : public QObject
{
    Q_OBJECT
public:
    // Neither the client nor the cache is owned; both must outlive the repository.
    VocabularyRepository(BackendClient *client, LocalCacheDb *cache, QObject *parent = nullptr);

    static QString cacheKey(const QString &userId) { return QStringLiteral("vocabulary_list_") + userId; }

    // The terms, most recently seen first. A transient failure is answered from the cache entry when there is
    // one; any other failure reaches the caller.
    QCoro::Task<VocabularySnapshot> list();
    // Saves a term the user typed. Throws VocabularyAddException (too long, nobody signed in, already saved,
    // vocabulary full) or the backend's failure.
    QCoro::Task<VocabularyTerm> add(QString text);
    // Remembers a corrected spelling with the spelling it replaced; queued when the network is away. Never
    // throws: none when nothing was remembered.
    QCoro::Task<std::optional<VocabularyCaptured>> capture(QString term, QString variant,
                                                           std::optional<QString> noteId = std::nullopt);
    // Takes a capture back: a queued one leaves the outbox unsent. Never throws.
    QCoro::Task<> undo(QString captureId);
    // These throw the backend's failure; their callers report it.
    QCoro::Task<> remove(QString id);
    // Writes the removed term back with its id, owned by the signed-in user.
    QCoro::Task<> restore(VocabularyTerm term);
    QCoro::Task<> rename(QString id, QString term);

signals:
    void listChanged();

private:
    std::optional<QString> signedInUserId() const;
    QCoro::Task<std::optional<VocabularyCaptured>> queue(std::optional<QString> noteId, QString term, QString variant);
    QCoro::Task<VocabularySnapshot> cachedList(QString key, std::exception_ptr failure);

    BackendClient *m_client;
    LocalCacheDb *m_cache;
};

// Filters terms by a query: the trimmed query, case-insensitively, within the term or any variant. A blank
// query gives the list unchanged.
QList<VocabularyTerm> filterVocabulary(const QList<VocabularyTerm> &terms, const QString &query);

extern const Provider<VocabularyRepository> vocabularyRepositoryProvider;

} // namespace corvella
