#pragma once

#include "domain/transcription/jobs/transcription_job_row.h"

#include <QQuickItem>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What the import banner asks of the server and the app. The banner's own scope implements it over the jobs
// table, the notes list and the toasts; tests give a stand-in.
class ImportBannerCalls
{
public:
    virtual ~ImportBannerCalls() = default;

    // The note's newest job row; none when it has none. Failures throw.
    virtual QCoro::Task<std::optional<TranscriptionJobRow>> newestJob(QString noteId) = 0;
    // Asks the server to cancel one of the user's jobs.
    virtual QCoro::Task<> cancelJob(QString jobId) = 0;
    virtual QCoro::Task<> refreshNotes() = 0;
    // A failure the user should know of, in words for people, near the given view (which may be gone).
    virtual void showError(QQuickItem *near, QString message) = 0;
};

} // namespace corvella
