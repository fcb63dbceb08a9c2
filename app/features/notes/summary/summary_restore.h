#pragma once

// Putting an earlier overview back, one at a time per history sheet. Once the backend has restored the
// version, a failing refetch is only logged: the restore happened, and pressing again would restore twice.

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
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
    struct Services
    {
        std::function<QCoro::Task<>(QString versionId)> restore;
        // Reads the note and its versions again.
        std::function<QCoro::Task<>(QString noteId)> refresh;
    };

    explicit SummaryRestorer(Services services);

    // The version being restored, none while idle.
    const std::optional<QString> &restoring() const { return m_restoring; }
    QCoro::Task<SummaryRestoreOutcome> restore(QString noteId, QString versionId);

private:
    Services m_services;
    std::optional<QString> m_restoring;
};

} // namespace corvella
