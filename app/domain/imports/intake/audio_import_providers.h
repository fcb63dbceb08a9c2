#pragma once

#include "domain/imports/intake/app_audio_import_notifier.h"
#include "providers/provider_scope.h"

class QQmlEngine;

namespace corvella {

class AudioEnhanceService;

// Fills in the steps that read files: lengths from the media framework, then FFprobe through `enhance`; the audio
// of videos through an extractor of its own on `runner`, with outputs in `temporaryFolder`. Both must outlive
// the import.
void addMediaReads(AudioImportDependencies &dependencies, const FfmpegRunner &runner, AudioEnhanceService &enhance,
                   std::function<QString()> temporaryFolder);

// Makes audioImportProvider the app's real import: the desktop's file dialog made by `engine`, the media
// framework and FFprobe for lengths, FFmpeg for the audio of videos, the wake lock and analytics.
void installAudioImport(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
