#pragma once

#include "domain/imports/run/import_audio_tools.h"
#include "domain/imports/run/import_job_channel.h"
#include "domain/imports/run/import_job_reads.h"
#include "domain/imports/run/import_note_writes.h"
#include "domain/imports/run/import_reports.h"
#include "domain/imports/run/import_requests.h"
#include "domain/imports/run/import_session.h"
#include "domain/imports/run/import_file_uploads.h"

#include <memory>

namespace corvella {

// What the import run and the job it follows reach outside the notifier; the app's providers fill it in, tests
// give fakes. Shared, because work the run leaves behind (dropping a late reply, removing an object) goes on
// after the import is gone. A piece left empty is skipped where the run can do without it.
struct ImportRunDependencies
{
    std::shared_ptr<ImportSession> session;
    std::shared_ptr<ImportAudioTools> audio;
    std::shared_ptr<ImportFileUploads> uploads;
    std::shared_ptr<ImportRequests> requests;
    std::shared_ptr<ImportJobReads> jobs;
    std::shared_ptr<ImportNoteWrites> notes;
    std::shared_ptr<ImportReports> reports;
    std::shared_ptr<ImportJobChannel> channel;
};

} // namespace corvella
