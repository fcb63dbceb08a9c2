#include "features/search/data/device_search_source.h"

#include "core/db/local_cache_db.h"
#include "domain/notes/data/cached_notes.h"
#include "features/search/utils/search_text.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

// Notes scored by one task: enough that handing a slice to a thread costs little beside it.
constexpr qsizetype kNotesPerSlice = 500;

// For each term, the longest earlier term inside it, where (in UTF-8 bytes, as the places are kept) and whether
// it is the term itself.
QList<TermHint> hintsFrom(const QStringList &earlier, const QStringList &terms)
{
    QList<TermHint> hints;
    for (const QString &term : terms) {
        TermHint hint;
        for (qsizetype j = 0; j < earlier.size(); ++j) {
            const QString &before = earlier.at(j);
            if (!term.contains(before) || (hint.earlier >= 0 && earlier.at(hint.earlier).size() >= before.size()))
                continue;
            const QByteArray bytes = before.toUtf8();
            const qsizetype shift = term.toUtf8().indexOf(bytes);
            if (shift >= 0)
                hint = TermHint{j, qint32(shift), qint32(bytes.size()), term == before};
        }
        hints.append(hint);
    }
    return hints;
}

} // namespace

CacheDeviceSearchSource::CacheDeviceSearchSource(LocalCacheDb &cache, std::function<QString()> userId)
    : m_cache(cache)
    , m_userId(std::move(userId))
{
}

QCoro::Task<QList<Note>> CacheDeviceSearchSource::notes()
{
    const QString user = m_userId();
    if (user.isEmpty())
        co_return QList<Note>{};
    QList<Note> notes = co_await readCachedNotes(m_cache, user);
    co_return notes;
}

QCoro::Task<std::optional<QStringList>> CacheDeviceSearchSource::candidateIds(QStringList terms)
{
    const QString user = m_userId();
    if (user.isEmpty())
        co_return std::nullopt;
    auto lookup = m_cache.noteIdsHoldingTerms(user, terms);
    std::optional<QStringList> ids = co_await std::move(lookup);
    co_return ids;
}

QCoro::Task<DeviceMatches> findDeviceMatches(DeviceSearchSource &source,
                                             std::shared_ptr<const DeviceSearchCorpus> corpus, QString query)
{
    const QStringList terms = searchTerms(query);
    if (terms.isEmpty() || !corpus || corpus->size() == 0)
        co_return DeviceMatches{};
    // A query typed on from an earlier one reads only what that one matched, from where it found its terms; the
    // word index is asked otherwise.
    const std::optional<RecentMatches::Matched> earlier = corpus->recentMatches().narrowing(terms);
    QList<DeviceSearchCorpus::Slice> slices;
    QList<TermHint> hints;
    if (earlier) {
        slices = DeviceSearchCorpus::slicesOf(*earlier, kNotesPerSlice);
        hints = hintsFrom(earlier->terms, terms);
    } else {
        auto lookup = source.candidateIds(terms);
        const std::optional<QStringList> candidates = co_await std::move(lookup);
        slices = corpus->slices(candidates, kNotesPerSlice);
    }
    // Long bodies make scoring every note of a large library take longer than a frame on one core, so slices
    // of the notes are scored side by side and ranked together. Nothing here waits inside the thread pool:
    // a task that blocked on the slices it handed out would hold a thread they need, and with every thread
    // so held (one processor, or as many searches under way as threads) nothing could run again, and the
    // window, whose frames wait for pooled parts of their drawing, stopped drawing.
    const QList<SearchTerm> prepared = SearchTerm::listFrom(terms, hints);
    using SliceScores = DeviceSearchCorpus::SliceScores;
    QFuture<DeviceMatches> scoring
        = QtConcurrent::mappedReduced<SliceScores>(
              slices,
              [corpus, prepared, hints](const DeviceSearchCorpus::Slice &slice) {
                  return corpus->scoreSlice(prepared, hints, slice);
              },
              [](SliceScores &all, const SliceScores &part) {
                  all.scored.append(part.scored);
                  all.matched.append(part.matched);
                  all.places.append(part.places);
              },
              QtConcurrent::OrderedReduce)
              .then(QtFuture::Launch::Async, [corpus, terms](SliceScores all) {
                  corpus->recentMatches().remember({terms, std::move(all.matched), std::move(all.places)});
                  return rankScored(std::move(all.scored));
              });
    DeviceMatches matches = co_await scoring;
    co_return matches;
}

} // namespace corvella
