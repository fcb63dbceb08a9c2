#include "domain/imports/intake/audio_import_providers.h"

#include "app_folders/app_folders.h"
#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/upload_services.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_service.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/audio/video/video_audio_extractor.h"
#include "domain/audio/video/video_output_housekeeping.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/import_run_services.h"
#include "domain/imports/intake/media_length_reader.h"
#include "domain/imports/intake/quick_file_picker.h"
#include "domain/imports/intake/within_time.h"
#include "ffmpeg/ffmpeg_input_refused.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "lifecycle/lifecycle_source.h"
#include "logging/log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

namespace {

// How long each way of reading a file's length may take before the next one is tried.
constexpr std::chrono::seconds kLengthReadLimit{15};

QCoro::Task<std::optional<double>> probedLengthOf(AudioEnhanceService *enhance, QString path)
{
    auto probing = enhance->probe(path);
    const std::optional<AudioProbe> probe = co_await std::move(probing);
    if (!probe || !probe->durationSeconds)
        co_return std::nullopt;
    co_return probe->durationSeconds;
}

// Throws FfmpegInputRefused for a file of a format that names other files (a playlist named "song.mp3"):
// no way of reading its length may open what it names.
QCoro::Task<void> refuseNamingInputs(const FfmpegRunner *runner, QString path)
{
    auto inspecting = runner->inspect(std::move(path), kLengthReadLimit);
    const FfmpegProbe probe = co_await std::move(inspecting);
    if (probe.refused())
        throw FfmpegInputRefused();
}

QCoro::Task<std::optional<double>> playedLength(const FfmpegRunner *runner, QString path)
{
    auto checking = refuseNamingInputs(runner, path);
    co_await std::move(checking);
    auto playing = mediaPlayerLength(std::move(path), kLengthReadLimit);
    co_return co_await std::move(playing);
}

QCoro::Task<std::optional<double>> probedLength(const FfmpegRunner *runner, AudioEnhanceService *enhance, QString path)
{
    auto checking = refuseNamingInputs(runner, path);
    co_await std::move(checking);
    auto limited = answerWithin(probedLengthOf(enhance, std::move(path)), kLengthReadLimit);
    co_return co_await std::move(limited);
}

QCoro::Task<void> trackWith(AnalyticsClient *analytics, QString event, QVariantMap params)
{
    try {
        auto sending = analytics->logEvent(event, std::move(params));
        co_await std::move(sending);
    } catch (...) {
        logLine(QStringLiteral("AudioImport"), QStringLiteral("analytics failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

void addMediaHooks(AudioImportHooks &hooks, const FfmpegRunner &runner, AudioEnhanceService &enhance,
                   std::function<QString()> temporaryFolder)
{
    AudioEnhanceService *probing = &enhance;
    const FfmpegRunner *pinned = &runner;
    auto extractor = std::make_shared<VideoAudioExtractor>(runner, temporaryFolder);
    hooks.playerLength = [pinned](QString path) { return playedLength(pinned, std::move(path)); };
    hooks.probeLength = [pinned, probing](QString path) { return probedLength(pinned, probing, std::move(path)); };
    hooks.probeVideo = [extractor](VideoSource source) { return extractor->probe(std::move(source)); };
    hooks.extract = [extractor](VideoSource source, VideoExtractPlan plan, int limit,
                                VideoAudioExtractor::Progress progress) {
        return extractor->extract(std::move(source), std::move(plan), limit, std::move(progress));
    };
    hooks.cancelExtraction = [extractor] { extractor->cancel(); };
    auto housekeeping = std::make_shared<VideoOutputHousekeeping>(temporaryFolder);
    hooks.sweepOldOutputs = [housekeeping] { housekeeping->sweepOldOutputs(); };
    hooks.deletePickerCopies = [housekeeping](QString path) { housekeeping->deletePickerCopies(path); };
    hooks.temporaryFolder = std::move(temporaryFolder);
}

void installAudioImport(ProviderScope &scope, QQmlEngine &engine)
{
    QPointer<QQmlEngine> qml(&engine);
    scope.overrideWith(audioImportProvider, [qml](ProviderScope &s) -> std::unique_ptr<AudioImportNotifier> {
        QPointer<AppConfigService> config(&s.read(appConfigServiceProvider));
        AudioEnhanceService *enhance = &s.read(audioEnhanceServiceProvider);
        AnalyticsClient *analytics = &s.read(analyticsClientProvider);
        WakeLock *wakeLock = &s.read(wakeLockProvider);
        QPointer<LifecycleSource> lifecycle(&s.read(appLifecycleProvider));
        auto hold = std::make_shared<WakeLockHold>();

        AudioImportHooks hooks;
        hooks.config = [config] { return config ? config->current() : AppConfig::defaults(); };
        hooks.picker = std::make_shared<QuickFilePicker>(qml.data());
        addMediaHooks(hooks, s.read(ffmpegRunnerProvider), *enhance,
                      [] { return AppFolders::standard().temporaryFolder(); });
        // Another window having the focus does not stop FFmpeg: only quitting or being suspended does.
        hooks.extractionCutShort = [lifecycle] {
            if (QCoreApplication::closingDown())
                return true;
            if (!lifecycle)
                return false;
            const AppLifecycleState state = lifecycle->state();
            return state == AppLifecycleState::paused || state == AppLifecycleState::detached;
        };
        hooks.setWakeLock = [wakeLock, hold](bool on) {
            if (on)
                *hold = wakeLock->acquire(QStringLiteral("Importing audio"));
            else
                hold->release();
        };
        hooks.track = [analytics](QString event, QVariantMap params) {
            trackWith(analytics, std::move(event), std::move(params));
        };
        hooks.run = appImportRunDependencies(s);
        return std::make_unique<AppAudioImportNotifier>(std::move(hooks));
    });
}

} // namespace corvella
