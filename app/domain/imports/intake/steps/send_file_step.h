#pragma once

#include "domain/imports/intake/steps/import_run_step.h"

namespace corvella {

class AudioImportRun;

// What is sent reaches the server: a small file inside the request, a larger one through storage.
class SendFileStep : public ImportRunStep
{
public:
    explicit SendFileStep(AudioImportRun &run)
        : m_run(run)
    { }

    QCoro::Task<bool> perform(ImportRunRecord &record) override;

private:
    QCoro::Task<bool> throughStorage(ImportRunRecord &record);

    AudioImportRun &m_run;
};

} // namespace corvella
