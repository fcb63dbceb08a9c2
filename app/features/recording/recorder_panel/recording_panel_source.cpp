#include "features/recording/recorder_panel/recording_panel_source.h"

#include "features/recording/panel/recording_panel_provider.h"
#include "providers/provider_scope.h"

namespace corvella {

QObject *RecordingPanelSource::controller()
{
    if (!m_controller) {
        if (ProviderScope *scope = ProviderScope::ofEngine(m_engine)) {
            m_controller = &scope->read(recordingPanelControllerProvider);
            // The scope owns the panel logic; QML must never collect it.
            QQmlEngine::setObjectOwnership(m_controller, QQmlEngine::CppOwnership);
        }
    }
    return m_controller;
}

} // namespace corvella
