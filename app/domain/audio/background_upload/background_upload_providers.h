#pragma once

#include "background_transfer/transfer_service.h"
#include "desktop_notifications/desktop_notifier.h"
#include "domain/audio/background_upload/audio_upload_service.h"
#include "providers/provider_scope.h"

namespace corvella {

// Notices on the user's desktop.
extern const Provider<DesktopNotifier> desktopNotifierProvider;
// The app's transfer service, its tasks kept in "<data folder>/transfers/tasks.json".
extern const Provider<TransferService> transferServiceProvider;
// The one background upload service of the app; disposing it disposes the service.
extern const Provider<AudioUploadService> audioUploadServiceProvider;

// Makes the app-wide upload listener and the sign-out's kept work drive the upload service instead of the
// idle defaults.
void installBackgroundUploadService(ProviderScope &scope);

} // namespace corvella
