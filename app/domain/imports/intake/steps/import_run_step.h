#pragma once

#include <QCoroTask>

namespace corvella {

struct ImportRunRecord;

// One step of an import's run. The run performs its steps in order over one record.
class ImportRunStep
{
public:
    virtual ~ImportRunStep() = default;

    // Answers whether the run goes on: false once the step has ended the run (cancelled, refused or answered).
    // A failure throws, and the run makes it the import's error. The record lives in the run's frame, which
    // waits for the step; the step itself may be gone when a wait ends, which a guard on the run tells.
    virtual QCoro::Task<bool> perform(ImportRunRecord &record) = 0;
};

} // namespace corvella
