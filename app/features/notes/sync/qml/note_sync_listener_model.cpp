/*
 * Schedules the sync's attachment from whichever comes first, completion or a window set after it,
 * and at most once.
 */
#include "note_sync_listener_model.h"

#include "core/app_listeners/qml/after_next_frame.h"
#include "domain/notes/sync/note_sync_triggers.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteSyncListenerModel::NoteSyncListenerModel(QObject *parent)
    : QObject(parent)
{
}

void NoteSyncListenerModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
    // Before completion the window is only stored; componentComplete() then schedules with it.
    if (m_complete)
        attachAfterSplashFrame();
}

void NoteSyncListenerModel::componentComplete()
{
    m_complete = true;
    attachAfterSplashFrame();
}

void NoteSyncListenerModel::attachAfterSplashFrame()
{
    // A view rendered alone has no scope and no app to keep in step.
    ProviderScope *scope = ProviderScope::of(this);
    // Without a scope m_scheduled stays false, so a later window change can try again.
    if (!scope || m_scheduled)
        return;
    m_scheduled = true;
    runAfterSplashFrame(m_window, scope, this, [this, scope = QPointer<ProviderScope>(scope)] {
        // The scope may be gone by the time the frame has been shown.
        if (scope)
            NoteSyncTriggers::attach(*scope, this);
    });
}

} // namespace corvella
