#pragma once

#include "domain/imports/intake/steps/import_run_step.h"

namespace corvella {

class AudioImportRun;

// The request for what is sent, and the refusal of a file over the upload ceiling.
class CheckUploadSizeStep : public ImportRunStep
{
public:
    explicit CheckUploadSizeStep(AudioImportRun &run)
        : m_run(run)
    { }

    QCoro::Task<bool> perform(ImportRunRecord &record) override;

private:
    AudioImportRun &m_run;
};

} // namespace corvella
