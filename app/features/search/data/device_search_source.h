#pragma once

#include "domain/notes/models/note.h"
#include "features/search/data/device_search_corpus.h"
#include "features/search/models/device_matches.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class LocalCacheDb;

// Where the word search reads the signed-in user's notes on this device, and the word index that narrows
// which of them a query has to score.
class DeviceSearchSource
{
public:
    virtual ~DeviceSearchSource() = default;
    // Every readable cached note of the signed-in user, newest created first; empty when signed out.
    virtual QCoro::Task<QList<Note>> notes() = 0;
    // Ids of the notes that may hold every term (see LocalCacheDb::noteIdsHoldingTerms); none when any note may.
    virtual QCoro::Task<std::optional<QStringList>> candidateIds(QStringList terms) = 0;
};

// The app's source: the signed-in user's notes in the cache database, read as the notes repository reads them,
// and the database's word index.
class CacheDeviceSearchSource : public DeviceSearchSource
{
public:
    // userId answers the signed-in user (empty when nobody is); the cache is not owned.
    CacheDeviceSearchSource(LocalCacheDb &cache, std::function<QString()> userId);

    QCoro::Task<QList<Note>> notes() override;
    QCoro::Task<std::optional<QStringList>> candidateIds(QStringList terms) override;

private:
    LocalCacheDb &m_cache;
    std::function<QString()> m_userId;
};

// The matches of the query over the corpus: the word index narrows the notes first where it can, and the
// scoring runs off the event loop. The same matches as deviceMatches over the corpus' notes.
QCoro::Task<DeviceMatches> findDeviceMatches(DeviceSearchSource &source,
                                             std::shared_ptr<const DeviceSearchCorpus> corpus, QString query);

} // namespace corvella
