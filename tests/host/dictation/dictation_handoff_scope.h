#pragma once

// The app's side of a whole dictation take, for the tests and benchmarks that drive one: a scope whose backend
// client is the signed-in one given, with the app's dictation hand-off installed on the host channels and its
// output set to the words as spoken.

#include "backend_client/backend_client.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/dictation/data/dictation_repository.h"
#include "domain/dictation/handoff/dictation_handoff.h"
#include "domain/dictation/state/dictation_output_notifier.h"
#include "host_channels/host_channels.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

#include <QDir>

#include <memory>

namespace corvella::test {

inline QCoro::Task<QString> handoffScopeDeviceId()
{
    co_return QStringLiteral("device-dictation-take");
}

inline QCoro::Task<void> handoffScopeNoWait(std::chrono::milliseconds)
{
    co_return;
}

// Preferences and clips are kept in the folder given.
inline std::unique_ptr<ProviderScope> dictationHandoffScope(std::unique_ptr<BackendClient> client, HostChannels &channels,
                                                            const QString &folder)
{
    auto scope = std::make_unique<ProviderScope>();
    auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
    scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
    scope->overrideWith(apiClientProvider, [](ProviderScope &providers) {
        ApiClientOptions options;
        options.deviceId = handoffScopeDeviceId;
        options.wait = handoffScopeNoWait;
        return std::make_unique<ApiClient>(providers.read(supabaseClientProvider), options);
    });
    const QString prefs = QDir(folder).filePath(QStringLiteral("prefs.ini"));
    scope->overrideWith(preferencesProvider, [prefs](ProviderScope &) { return std::make_unique<Preferences>(prefs); });
    const QString clips = QDir(folder).filePath(QStringLiteral("clips"));
    scope->overrideWith(dictationRepositoryProvider, [clips](ProviderScope &providers) {
        DictationRepositoryOptions options;
        options.client = &providers.read(supabaseClientProvider);
        options.preferences = &providers.read(preferencesProvider);
        options.clipFolder = clips;
        return std::make_unique<DictationRepository>(options);
    });
    installDictationHandoff(*scope, channels);
    scope->read(dictationOutputProvider).setLanguage(QStringLiteral("ORIGINAL"));
    scope->read(dictationOutputProvider).setStyle(DictationStyle::asSpoken);
    scope->read(dictationHandoffProvider);
    return scope;
}

} // namespace corvella::test
