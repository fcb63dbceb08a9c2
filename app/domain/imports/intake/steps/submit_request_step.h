#pragma once

#include "domain/imports/intake/steps/import_run_step.h"

namespace corvella {

class AudioImportRun;

// The request to transcribe; a reply that comes back after a cancel takes its job, note and object with it.
class SubmitRequestStep : public ImportRunStep
{
public:
    explicit SubmitRequestStep(AudioImportRun &run)
        : m_run(run)
    { }

    QCoro::Task<bool> perform(ImportRunRecord &record) override;

private:
    AudioImportRun &m_run;
};

} // namespace corvella
