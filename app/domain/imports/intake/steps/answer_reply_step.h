#pragma once

#include "domain/imports/intake/steps/import_run_step.h"

namespace corvella {

class AudioImportRun;

// What the reply means: a finished note, a job to follow, or an answer with neither.
class AnswerReplyStep : public ImportRunStep
{
public:
    explicit AnswerReplyStep(AudioImportRun &run)
        : m_run(run)
    { }

    QCoro::Task<bool> perform(ImportRunRecord &record) override;

private:
    AudioImportRun &m_run;
};

} // namespace corvella
