#pragma once

#include "domain/imports/intake/steps/import_run_step.h"

namespace corvella {

class AudioImportRun;

// A smaller MP3 copy of a file that pays to shrink; the copy is sent instead when it comes.
class ShrinkSourceStep : public ImportRunStep
{
public:
    explicit ShrinkSourceStep(AudioImportRun &run)
        : m_run(run)
    { }

    QCoro::Task<bool> perform(ImportRunRecord &record) override;

private:
    AudioImportRun &m_run;
};

} // namespace corvella
