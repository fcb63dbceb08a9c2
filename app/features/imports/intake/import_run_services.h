#pragma once

#include "features/imports/run/import_run_hooks.h"

namespace corvella {

class ProviderScope;

// The run's hooks over the app's services: the backend client, the server functions, the upload queue, FFmpeg,
// the notes and the crash reporter.
ImportRunHooks appImportRunHooks(ProviderScope &scope);

} // namespace corvella
