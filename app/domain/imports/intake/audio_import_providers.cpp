/*
 * Assembles the import the app really uses from services held in the provider scope.
 * installAudioImport() registers a factory, and it is this factory that reads the services, fills
 * an AudioImportDependencies and hands it over to the notifier. addMediaReads() is separate and
 * takes its folder as a function, so the media part can be set up without a scope.
 */
#include "domain/imports/intake/audio_import_providers.h"

#include "app_folders/app_folders.h"
#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/upload_services.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_service.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/import_run_services.h"
#include "domain/imports/intake/intake_services/app_import_host.h"
#include "domain/imports/intake/intake_services/device_import_wake_lock.h"
#include "domain/imports/intake/intake_services/extractor_import_video_audio.h"
#include "domain/imports/intake/intake_services/ffmpeg_import_length_reads.h"
#include "domain/imports/intake/intake_services/housekept_import_temporary_files.h"
#include "domain/imports/intake/quick_file_picker.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "lifecycle/lifecycle_source.h"

#include <QPointer>
#include <QQmlEngine>

namespace corvella {

void addMediaReads(AudioImportDependencies &dependencies, const FfmpegRunner &runner, AudioEnhanceService &enhance,
                   std::function<QString()> temporaryFolder)
{
    dependencies.lengths = std::make_shared<FfmpegImportLengthReads>(runner, enhance);
    // The folder function is copied here and moved on the next line. Swapping the two would leave
    // the extractor with a moved-from function.
    dependencies.video = std::make_shared<ExtractorImportVideoAudio>(runner, temporaryFolder);
    dependencies.files = std::make_shared<HousekeptImportTemporaryFiles>(std::move(temporaryFolder));
}

void installAudioImport(ProviderScope &scope, QQmlEngine &engine)
{
    // Guarded because the factory keeps it beyond this call, when the engine may already be gone.
    QPointer<QQmlEngine> qml(&engine);
    scope.overrideWith(audioImportProvider, [qml](ProviderScope &s) -> std::unique_ptr<AudioImportNotifier> {
        QPointer<AppConfigService> config(&s.read(appConfigServiceProvider));
        // The enhance service, analytics and wake lock are passed on unguarded, unlike the config
        // and the lifecycle, so they have to outlive the import.
        AudioEnhanceService &enhance = s.read(audioEnhanceServiceProvider);
        AnalyticsClient *analytics = &s.read(analyticsClientProvider);
        WakeLock &wakeLock = s.read(wakeLockProvider);
        QPointer<LifecycleSource> lifecycle(&s.read(appLifecycleProvider));

        AudioImportDependencies dependencies;
        dependencies.host = std::make_shared<AppImportHost>(config, analytics, lifecycle);
        dependencies.wakeLock = std::make_shared<DeviceImportWakeLock>(wakeLock);
        dependencies.picker = std::make_shared<QuickFilePicker>(qml.data());
        // Passing a function means the temporary folder is looked up when it is asked for, not
        // fixed here.
        addMediaReads(dependencies, s.read(ffmpegRunnerProvider), enhance,
                      [] { return AppFolders::standard().temporaryFolder(); });
        dependencies.run = appImportRunDependencies(s);
        return std::make_unique<AppAudioImportNotifier>(std::move(dependencies));
    });
}

} // namespace corvella
