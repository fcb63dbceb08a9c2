#pragma once

#include "core/state/async_value.h"
#include "domain/audio/waveform/waveform_cache.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>

namespace corvella {

// The app's one WaveformCache, in the documents folder.
extern const Provider<WaveformCache> waveformCacheProvider;

// A note's recording whose peaks a view shows.
struct WaveformSource
{
    QString audioPath;
    QString noteId;

    bool operator==(const WaveformSource &) const = default;
    // Tells sources apart as a provider key.
    QString key() const { return noteId + u'\n' + audioPath; }
};

// The peaks of one note's recording, loaded when made and again whenever the note's audio changes. The value is
// empty when the recording has no peaks (missing or unreadable file).
class WaveformPeaksNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QList<double> peaks READ peaks NOTIFY changed)

public:
    using State = AsyncValue<std::optional<WaveformPeaks>>;

    WaveformPeaksNotifier(WaveformCache &cache, WaveformSource source, QObject *parent = nullptr);

    const State &state() const { return m_state; }
    bool loading() const { return m_state.isLoading(); }
    QList<double> peaks() const;

Q_SIGNALS:
    void changed();

private:
    void load();

    QPointer<WaveformCache> m_cache;
    WaveformSource m_source;
    State m_state;
    // Raised by every load, so that an answer to an older one is dropped.
    quint64 m_generation = 0;
};

// One notifier per recording, disposed once no view watches it (ProviderScope::watch).
extern const ProviderFamily<WaveformPeaksNotifier, WaveformSource> waveformPeaksProvider;

} // namespace corvella

Q_DECLARE_METATYPE(corvella::WaveformSource)
