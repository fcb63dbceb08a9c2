/*
 * Answers the import actions by adding a name to a list, without doing work or changing the state.
 * QCoro tasks start at once and these never suspend, so the entry is in the list when the call
 * returns. The size questions are answered by the import's intake rules, with a configuration that
 * has shrinking on.
 */
#include "features/imports/qml/sample_audio_import_notifier.h"

#include "core/services/app_config.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "domain/imports/run/import_run_rules.h"

namespace corvella {

namespace {

// Only the shrink switch differs from the defaults, so answers do not depend on the app's current
// configuration.
AppConfig shrinkingConfig()
{
    AppConfig config = AppConfig::defaults();
    config.importShrinkEnabled = true;
    return config;
}

} // namespace

QCoro::Task<void> SampleAudioImportNotifier::pickFile()
{
    calls << QStringLiteral("pickFile");
    // Makes the function a coroutine, which is what produces the returned task.
    co_return;
}

QCoro::Task<void> SampleAudioImportNotifier::pickVideoFromPhotos()
{
    calls << QStringLiteral("pickVideo");
    co_return;
}

QCoro::Task<void> SampleAudioImportNotifier::repick()
{
    calls << QStringLiteral("repick");
    co_return;
}

void SampleAudioImportNotifier::clearFile()
{
    calls << QStringLiteral("clearFile");
}

bool SampleAudioImportNotifier::willShrink(qint64 bytes, double seconds) const
{
    return import_intake::willShrink(shrinkingConfig(), bytes, seconds);
}

qint64 SampleAudioImportNotifier::estimatedUploadBytes(qint64 bytes, double seconds) const
{
    return import_intake::estimatedUploadBytes(shrinkingConfig(), bytes, seconds);
}

// The arguments are ignored: the list shows that a start was asked for, not with which language or
// style.
QCoro::Task<void> SampleAudioImportNotifier::startImport(std::optional<QString>, std::optional<QString>, QString)
{
    calls << QStringLiteral("start");
    co_return;
}

void SampleAudioImportNotifier::cancelImport()
{
    calls << QStringLiteral("cancel");
}

QCoro::Task<void> SampleAudioImportNotifier::retryImport()
{
    calls << QStringLiteral("retry");
    co_return;
}

QCoro::Task<void> SampleAudioImportNotifier::skipFailedChunk()
{
    calls << QStringLiteral("skip");
    co_return;
}

QCoro::Task<void> SampleAudioImportNotifier::resumeFromFailedChunk()
{
    calls << QStringLiteral("resume");
    co_return;
}

} // namespace corvella
