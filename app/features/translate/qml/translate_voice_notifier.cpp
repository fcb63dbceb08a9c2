/*
 * Replaces the published playback snapshot as a whole and announces it only when it differs from
 * the last one.
 */
#include "translate_voice_notifier.h"

namespace corvella {

void TranslateVoiceNotifier::setState(TranslateVoiceState state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

void TranslateVoiceNotifier::set(const QString &loadingId, const QString &playingId, const QStringList &voiced)
{
    TranslateVoiceState next;
    // An empty id stays unset, which the getter turns back into an empty string.
    if (!loadingId.isEmpty())
        next.loadingId = loadingId;
    if (!playingId.isEmpty())
        next.playingId = playingId;
    next.voiced = QSet<QString>(voiced.cbegin(), voiced.cend());
    setState(std::move(next));
}

} // namespace corvella
