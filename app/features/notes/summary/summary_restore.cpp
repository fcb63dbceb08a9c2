/*
 * Restores a version in two awaited steps that fail differently: an exception from the first ends
 * as Failed, one from the second still ends as Restored. The stored version id doubles as the
 * lock, so each way out after it is set has to reset it.
 */
#include "features/notes/summary/summary_restore.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

namespace corvella {

SummaryRestorer::SummaryRestorer(std::shared_ptr<SummaryRestoreCalls> calls)
    : m_calls(std::move(calls))
{ }

QCoro::Task<SummaryRestoreOutcome> SummaryRestorer::restore(QString noteId, QString versionId)
{
    using Kind = SummaryRestoreOutcome::Kind;
    if (m_restoring)
        co_return SummaryRestoreOutcome{Kind::Busy};
    // Set before the first wait, so a second call meanwhile gets Busy, even for another version.
    m_restoring = versionId;
    try {
        QCoro::Task<> restoring = m_calls->restore(versionId);
        co_await std::move(restoring);
    } catch (...) {
        m_restoring.reset();
        co_return SummaryRestoreOutcome{Kind::Failed, friendlyErrorMessage(std::current_exception())};
    }
    try {
        QCoro::Task<> refreshing = m_calls->refresh(noteId);
        co_await std::move(refreshing);
    } catch (...) {
        logLine(QStringLiteral("SummaryHistory"), QStringLiteral("refetch after restore failed: ")
                                                      + safeErrorText(std::current_exception()));
    }
    m_restoring.reset();
    co_return SummaryRestoreOutcome{Kind::Restored};
}

} // namespace corvella
