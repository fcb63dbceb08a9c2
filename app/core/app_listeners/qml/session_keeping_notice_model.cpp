/*
 * Ties the session-keeping notice to QML. On completion it takes the provider scope, builds the
 * notice over the session source and the keeping notifier, and turns each text the notice asks for
 * into an error toast. The notice itself only emits text; the place to show it is looked up from
 * the context item at that moment.
 */
#include "core/app_listeners/qml/session_keeping_notice_model.h"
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

SessionKeepingNoticeModel::SessionKeepingNoticeModel(QObject *parent)
    : QObject(parent)
{
    // The text is computed on every read, so QML bindings learn of a language change only through
    // this signal.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this,
            &SessionKeepingNoticeModel::textChanged);
}

void SessionKeepingNoticeModel::componentComplete()
{
    ProviderScope *scope = listenerModelScope(this);
    AuthSessionSource *session = readListenerSource(*scope, authSessionSourceProvider);
    // Without a session source there is nothing to watch: m_notice stays null and no toast is
    // asked for.
    if (!session)
        return;
    m_notice = new SessionKeepingNotice(*session, scope->read(sessionKeepingProvider), this);
    // Connect before catchUp, which can emit at once when the keyring is already locked; the other
    // way round that notice would reach nobody.
    connect(m_notice, &SessionKeepingNotice::noticeRequested, this, &SessionKeepingNoticeModel::show);
    m_notice->catchUp();
}

void SessionKeepingNoticeModel::show(const QString &text)
{
    SnackBarMessenger *messenger = SnackBarMessenger::find(m_context);
    if (!messenger) {
        logLine(QStringLiteral("AppListeners"), QStringLiteral("no snack bar to show the session notice on"));
        return;
    }
    SnackBarEntry entry = toastEntry(SnackBarEntry::Kind::error, text);
    entry.durationMs = SessionKeepingNotice::kShowMs;
    messenger->showToast(std::move(entry));
}

} // namespace corvella
