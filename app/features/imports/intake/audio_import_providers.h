#pragma once

#include "providers/provider_scope.h"

class QQmlEngine;

namespace corvella {

// Makes audioImportProvider the app's real import: the desktop's file dialog made by `engine`, the media
// framework and FFprobe for lengths, FFmpeg for the audio of videos, the wake lock and analytics.
void installAudioImport(ProviderScope &scope, QQmlEngine &engine);

} // namespace corvella
