#include "recording_strip_model.h"
#include "core/recording_strip/router_recorder_navigation.h"

#include "core/router/app_router.h"
#include "core/side_pages/side_pages.h"
#include "providers/provider_scope.h"

#include <QQuickWindow>

namespace corvella {

RecordingStripModel::RecordingStripModel(QObject *parent)
    : QObject(parent)
{
}

void RecordingStripModel::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    if (m_navigation)
        m_navigation->setWindow(window);
    emit windowChanged();
}

void RecordingStripModel::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope) {
        // A view rendered alone gets a scope of its own.
        QQmlEngine *engine = qmlEngine(this);
        scope = new ProviderScope(engine);
        scope->attachTo(engine);
    }
    m_navigation = new RouterRecorderNavigation(scope->read(appRouterProvider).router(), this);
    m_navigation->setWindow(m_window);
    // The side-page registry keeps the strip's side-page flag up to date once it exists.
    scope->read(openSidePagesProvider);
    m_strip = new RecordingStripController(scope->read(recordingStateProvider), scope->read(sidePagesProvider),
        *m_navigation, scope->read(returnToRecorderRequestProvider), scope->read(recorderExpandRequestProvider), this);
    emit stripChanged();
}

} // namespace corvella
