#pragma once

// Writing a note's summary again through the backend, one run per note at a time.

#include "features/notes/summary/summary_regenerations.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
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
    struct Services
    {
        // Asks the backend to write the overview again; true when it answered from its cache.
        std::function<QCoro::Task<bool>(QString noteId, std::optional<QString> language)> regenerate;
        // After a new overview: the note is read again and what hangs off its overview is forgotten.
        std::function<QCoro::Task<>(QString noteId)> afterUpdate;
        // Closes any line editor of the note, unsaved.
        std::function<void(QString noteId)> closeEditors;
    };

    // The flags are not owned and must outlive the regenerator.
    SummaryRegenerator(SummaryRegenerations *flags, Services services);

    // One run for the note; "ORIGINAL" or none sends no language. The note's flag is set for the run and
    // cleared however it ends.
    QCoro::Task<SummaryRegenerationOutcome> generate(QString noteId, std::optional<QString> language);

private:
    SummaryRegenerations *m_flags;
    Services m_services;
};

} // namespace corvella
