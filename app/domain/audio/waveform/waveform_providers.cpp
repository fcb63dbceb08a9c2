/*
 * Supplies the shared waveform cache and, for each recording, a notifier that asks the cache for
 * peaks and publishes them as an async state. A notifier loads when it is made and again when the
 * cache reports its note as invalidated. Both ways go through load(), whose generation number lets
 * only the latest answer reach the state.
 */
#include "domain/audio/waveform/waveform_providers.h"

#include "app_folders/app_folders.h"
#include "core/providers/platform_providers.h"
#include "providers/provider_scope.h"

#include <QCoro/QCoroTask>

namespace corvella {

namespace {

// Provider keys are the text form of the argument.
const bool kSourceConverts = QMetaType::registerConverter<WaveformSource, QString>(&WaveformSource::key);

} // namespace

const Provider<WaveformCache> waveformCacheProvider{"waveformCacheProvider", [](ProviderScope &scope) {
    return std::make_unique<WaveformCache>(
        scope.read(ffmpegRunnerProvider), [] { return AppFolders::standard().documentsFolder(); },
        [] { return AppFolders::standard().temporaryFolder(); });
}};

const ProviderFamily<WaveformPeaksNotifier, WaveformSource> waveformPeaksProvider{
    "waveformPeaksProvider", [](ProviderScope &scope, const WaveformSource &source) {
        Q_UNUSED(kSourceConverts);
        return std::make_unique<WaveformPeaksNotifier>(scope.read(waveformCacheProvider), source);
    },
    ProviderLifetime::autoDispose};

WaveformPeaksNotifier::WaveformPeaksNotifier(WaveformCache &cache, WaveformSource source, QObject *parent)
    : QObject(parent)
    , m_cache(&cache)
    , m_source(std::move(source))
{
    connect(&cache, &WaveformCache::invalidated, this, [this](const QString &noteId) {
        if (noteId == m_source.noteId) {
            // The reloading state goes out before the load starts, so views hear of it ahead of
            // the new peaks.
            m_state = m_state.reloading();
            Q_EMIT changed();
            load();
        }
    });
    load();
}

QList<double> WaveformPeaksNotifier::peaks() const
{
    // No value yet and a value without peaks both read as an empty list.
    return m_state.value && *m_state.value ? (*m_state.value)->peaks : QList<double>();
}

void WaveformPeaksNotifier::load()
{
    const quint64 generation = ++m_generation;
    QCoro::connect(m_cache->getOrGenerate(m_source.audioPath, m_source.noteId), this,
                   [this, generation](const std::optional<WaveformPeaks> &peaks) {
                       // After two quick invalidations loads 2 and 3 may both be running;
                       // whichever ends first, only 3 matches.
                       if (generation != m_generation)
                           return;
                       m_state = State::data(peaks);
                       Q_EMIT changed();
                   });
}

} // namespace corvella
