#include "core/window_visibility/app_window_visibility.h"

namespace corvella {

AppWindowVisibility &AppWindowVisibility::instance()
{
    static AppWindowVisibility visibility;
    return visibility;
}

AppWindowVisibility *AppWindowVisibility::create(QQmlEngine *, QJSEngine *)
{
    AppWindowVisibility *visibility = &instance();
    // One for the process, whichever engine asks: QML must not delete it.
    QJSEngine::setObjectOwnership(visibility, QJSEngine::CppOwnership);
    return visibility;
}

void AppWindowVisibility::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

} // namespace corvella
