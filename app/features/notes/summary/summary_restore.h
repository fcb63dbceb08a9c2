#pragma once

// Putting an earlier overview back, one at a time per history sheet. Once the backend has restored the
// version, a failing refetch is only logged: the restore happened, and pressing again would restore twice.

#include "features/notes/summary/summary_restore_calls.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

struct SummaryRestoreOutcome
{
    enum class Kind { Busy, Restored, Failed };
    Kind kind = Kind::Failed;
    QString error = {}; // the friendly text of a failure
};

class SummaryRestorer
{
public:
    explicit SummaryRestorer(std::shared_ptr<SummaryRestoreCalls> calls);

    // The version being restored, none while idle.
    const std::optional<QString> &restoring() const { return m_restoring; }
    QCoro::Task<SummaryRestoreOutcome> restore(QString noteId, QString versionId);

private:
    std::shared_ptr<SummaryRestoreCalls> m_calls;
    std::optional<QString> m_restoring;
};

} // namespace corvella
