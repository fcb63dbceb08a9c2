#pragma once

// Writing a note's summary again through the backend, one run per note at a time.

#include "features/notes/summary/summary_regeneration_calls.h"
#include "features/notes/summary/summary_regenerations.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

// How one regeneration ended.
struct SummaryRegenerationOutcome
{
    enum class Kind { AlreadyRunning, Cached, Updated, Failed };
    Kind kind = Kind::Failed;
    // The friendly text of a failure.
    QString error = {};
};

class SummaryRegenerator
{
public:
    // The flags are not owned and must outlive the regenerator.
    SummaryRegenerator(SummaryRegenerations *flags, std::shared_ptr<SummaryRegenerationCalls> calls);

    // One run for the note; "ORIGINAL" or none sends no language. The note's flag is set for the run and
    // cleared however it ends.
    QCoro::Task<SummaryRegenerationOutcome> generate(QString noteId, std::optional<QString> language);

private:
    SummaryRegenerations *m_flags;
    std::shared_ptr<SummaryRegenerationCalls> m_calls;
};

} // namespace corvella
