/*
 * Copies the recording session's status index into a QML property, first when the item is complete
 * and then on each stateChanged, and signals only when the number differs.
 */
#include "recording_chip.h"

#include "core/recording_strip/recording_state.h"
#include "providers/provider_scope.h"

namespace corvella {

RecordingChip::RecordingChip(QQuickItem *parent)
    : QQuickItem(parent)
{
    setImplicitSize(0, 0);
}

int RecordingChip::status() const
{
    return m_status;
}

void RecordingChip::componentComplete()
{
    QQuickItem::componentComplete();
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope) {
        return;
    }
    m_recording = &scope->read(recordingStateProvider);
    auto follow = [this] {
        const int status = m_recording ? m_recording->state().statusIndex() : 0;
        if (status != m_status) {
            m_status = status;
            emit statusChanged();
        }
    };
    connect(m_recording, &RecordingStateNotifier::stateChanged, this, follow);
    // The signal tells only of later changes, so the state already reached is read once here.
    follow();
}

} // namespace corvella
