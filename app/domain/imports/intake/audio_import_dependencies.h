#pragma once

#include "domain/imports/intake/file_picker.h"
#include "domain/imports/intake/import_host.h"
#include "domain/imports/intake/import_length_reads.h"
#include "domain/imports/intake/import_temporary_files.h"
#include "domain/imports/intake/import_video_audio.h"
#include "domain/imports/intake/import_wake_lock.h"
#include "domain/imports/run/import_run_dependencies.h"

#include <memory>

namespace corvella {

// What the import reaches outside itself; the app's providers fill it in, tests give fakes. A piece left empty
// is skipped where the import can do without it.
struct AudioImportDependencies
{
    std::shared_ptr<ImportHost> host;
    std::shared_ptr<ImportWakeLock> wakeLock;
    std::shared_ptr<FilePicker> picker;
    std::shared_ptr<ImportLengthReads> lengths;
    std::shared_ptr<ImportVideoAudio> video;
    std::shared_ptr<ImportTemporaryFiles> files;
    // The run, the job it follows and the estimate.
    ImportRunDependencies run;
};

} // namespace corvella
