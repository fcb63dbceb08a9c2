/*
 * Ties the peaks of a note's audio to a watch in the provider scope. Each change of note or path,
 * and the end of construction, runs watch(), which drops the old watch and starts one for the
 * current pair.
 */
#include "features/notes/player_bar/qml/waveform_peaks_source.h"

namespace corvella {

void WaveformPeaksSource::setNoteId(const QString &noteId)
{
    if (m_source.noteId == noteId)
        return;
    m_source.noteId = noteId;
    emit sourceChanged();
    watch();
}

void WaveformPeaksSource::setAudioPath(const QString &audioPath)
{
    if (m_source.audioPath == audioPath)
        return;
    m_source.audioPath = audioPath;
    emit sourceChanged();
    watch();
}

bool WaveformPeaksSource::loading() const
{
    WaveformPeaksNotifier *notifier = m_watch.get();
    return notifier && notifier->loading();
}

QList<double> WaveformPeaksSource::peaks() const
{
    WaveformPeaksNotifier *notifier = m_watch.get();
    return notifier ? notifier->peaks() : QList<double>();
}

void WaveformPeaksSource::componentComplete()
{
    m_complete = true;
    watch();
}

void WaveformPeaksSource::watch()
{
    // QML sets the properties one by one during creation; waiting avoids a watch on a half-set
    // pair.
    if (!m_complete)
        return;
    disconnect(m_connection);
    m_watch.release();
    ProviderScope *scope = ProviderScope::of(this);
    if (scope && !m_source.noteId.isEmpty() && !m_source.audioPath.isEmpty()) {
        m_watch = scope->watch(waveformPeaksProvider, m_source);
        if (WaveformPeaksNotifier *notifier = m_watch.get())
            m_connection = connect(notifier, &WaveformPeaksNotifier::changed, this, &WaveformPeaksSource::peaksChanged);
    }
    // Emitted even without a watch, so that bindings drop the previous recording's peaks.
    emit peaksChanged();
}

} // namespace corvella
