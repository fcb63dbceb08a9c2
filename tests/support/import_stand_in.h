#pragma once

// The app's audio import over the stand-in backend, as its integration tests build it: a user of the test's own
// signed in, the API client with a fixed device id and no waits between retries, the transcription API, and
// FFmpeg's work in a folder of its own.

#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/transcription_api.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/imports/intake/import_host.h"
#include "domain/imports/intake/import_run_services.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "signed_in_client.h"

#include <QTemporaryDir>

#include <memory>

namespace corvella::test {

// The default settings; nothing is tracked and nothing cuts an extraction short.
class DefaultsImportHost : public ImportHost
{
public:
    AppConfig config() const override { return AppConfig::defaults(); }
    void track(QString, QVariantMap) override {}
    bool extractionCutShort() const override { return false; }
};

struct ImportStandIn
{
    QTemporaryDir work;
    FfmpegRunner ffmpeg;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<ApiClient> apiClient;
    std::unique_ptr<TranscriptionApi> api;
    std::unique_ptr<AudioEnhanceService> enhance;
    QString userId;

    // Signs the user in and builds the API over the session; false when the sign-in failed.
    bool signIn(BackendFixture &backend, const QString &email, const QString &deviceId)
    {
        client = signedInClient(backend, email, userId);
        if (userId.isEmpty())
            return false;
        ApiClientOptions options;
        options.deviceId = [deviceId]() -> QCoro::Task<QString> { co_return deviceId; };
        options.wait = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        apiClient = std::make_unique<ApiClient>(*client, options);
        api = std::make_unique<TranscriptionApi>(*apiClient);
        enhance = std::make_unique<AudioEnhanceService>(ffmpeg, [] { return AppConfig::defaults(); },
                                                        [this] { return work.path(); });
        return true;
    }

    // What the import's run reaches: the session, the API and the FFmpeg work.
    ImportRunServices runServices() const
    {
        ImportRunServices services;
        services.client = client.get();
        services.api = api.get();
        services.enhance = enhance.get();
        return services;
    }

    // The API goes before the session it was built over.
    void close()
    {
        api.reset();
        apiClient.reset();
        client.reset();
    }
};

} // namespace corvella::test
