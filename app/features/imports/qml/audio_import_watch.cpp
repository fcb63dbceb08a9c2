/*
 * Keeps a copy of the notifier's state and renews it on each stateChanged, for subclasses to read.
 */
#include "features/imports/qml/audio_import_watch.h"

#include "providers/provider_scope.h"

namespace corvella {

AudioImportWatch::AudioImportWatch(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

AudioImportWatch::~AudioImportWatch() = default;

void AudioImportWatch::attachTo(ProviderScope &scope)
{
    if (!m_notifierGiven)
        setNotifier(&scope.read(audioImportProvider));
    else
        refresh();
}

void AudioImportWatch::setNotifier(AudioImportNotifier *notifier)
{
    // Set before the comparison, so even an explicit null counts as given and attachTo() will not
    // replace it with the app's notifier.
    m_notifierGiven = true;
    if (m_notifier == notifier)
        return;
    if (m_notifier)
        disconnect(m_notifier, nullptr, this, nullptr);
    m_notifier = notifier;
    if (m_notifier)
        connect(m_notifier, &AudioImportNotifier::stateChanged, this, &AudioImportWatch::refresh);
    emit notifierChanged();
    refresh();
}

void AudioImportWatch::refresh()
{
    m_state = m_notifier ? m_notifier->state() : AudioImportState{};
    // Runs before changed(), so whatever a subclass derives here is ready when views read again.
    stateTaken();
    emit changed();
}

} // namespace corvella
