#pragma once

#include "domain/imports/intake/steps/import_run_step.h"

namespace corvella {

class AudioImportRun;

// The chosen file's size, its loudness verdict and what its audio measures, for the metrics record.
class MeasureSourceStep : public ImportRunStep
{
public:
    explicit MeasureSourceStep(AudioImportRun &run)
        : m_run(run)
    { }

    QCoro::Task<bool> perform(ImportRunRecord &record) override;

private:
    AudioImportRun &m_run;
};

} // namespace corvella
