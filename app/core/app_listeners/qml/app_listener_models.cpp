#include "app_listener_models.h"
#include "core/app_listeners/qml/listener_model_scope.h"
#include "core/app_listeners/background_upload_listener.h"

#include "after_next_frame.h"

#include "core/auth/session_keeping.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "lifecycle/window_lifecycle_source.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

SharedAudioListenerModel::SharedAudioListenerModel(QObject *parent)
    : QObject(parent)
{
}

void SharedAudioListenerModel::componentComplete()
{
    ProviderScope *scope = listenerModelScope(this);
    CurrentUserNotifier *user = readListenerSource(*scope, currentUserProvider);
    m_listener = new SharedAudioListener(scope->read(pendingSharedAudioPathProvider), scope->read(audioImportProvider),
        scope->read(openImportTriggerProvider), user && user->signedIn(), this);
    if (user) {
        connect(user, &CurrentUserNotifier::userChanged, m_listener, [listener = m_listener, user = QPointer(user)] {
            listener->setSignedIn(user && user->signedIn());
        });
    }
}

} // namespace corvella
