/*
 * Owns the settings controller that a pane's getters read and passes its change signal on as the
 * pane's own. The QML engine calls componentComplete, which attaches the scope and the host
 * channel; the first read starts there.
 */
#include "features/mac/settings/mac_pane_model.h"

#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "features/mac/settings/mac_settings_controller.h"
#include "host_channels/host_channels.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

MacPaneModel::MacPaneModel(QObject *parent)
    : QObject(parent)
    , m_controller(new MacSettingsController(this))
{
    connect(m_controller, &MacSettingsController::settingsChanged, this, &MacPaneModel::settingsChanged);
    // The texts follow the app's language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &MacPaneModel::settingsChanged);
}

void MacPaneModel::componentComplete()
{
    // Without a scope the pane stays unattached: nothing is read and loaded() remains false.
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope, HostChannels::process().appEnd(HostChannels::shell));
}

void MacPaneModel::attachTo(ProviderScope &scope, HostChannel &shell)
{
    m_scope = &scope;
    m_controller->attachTo(scope, shell);
}

bool MacPaneModel::loaded() const { return m_controller->loaded(); }

void MacPaneModel::back()
{
    // The scope is held by QPointer, so back does nothing before attachTo or once the scope is
    // destroyed.
    if (m_scope)
        m_scope->read(appRouterProvider).router().pop();
}

} // namespace corvella
