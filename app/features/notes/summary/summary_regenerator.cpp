/*
 * Runs one regeneration as a coroutine: it takes the note's flag, closes the open editors, asks
 * the backend, has the note read again only for a new answer, and gives the flag back. Exceptions
 * from the two awaited calls become a Failed outcome.
 */
#include "features/notes/summary/summary_regenerator.h"

#include "core/errors/error_helpers.h"
#include "core/models/target_language.h"

namespace corvella {

SummaryRegenerator::SummaryRegenerator(SummaryRegenerations *flags, std::shared_ptr<SummaryRegenerationCalls> calls)
    : m_flags(flags)
    , m_calls(std::move(calls))
{ }

QCoro::Task<SummaryRegenerationOutcome> SummaryRegenerator::generate(QString noteId, std::optional<QString> language)
{
    using Kind = SummaryRegenerationOutcome::Kind;
    // Goes null if the flags object is destroyed while the run is suspended, which is why it is
    // tested again before finish().
    QPointer<SummaryRegenerations> flags = m_flags;
    if (!flags || !flags->start(noteId))
        co_return SummaryRegenerationOutcome{Kind::AlreadyRunning};
    m_calls->closeEditors(noteId);
    if (language && *language == TargetLanguage::kOriginal)
        language.reset();
    SummaryRegenerationOutcome outcome;
    try {
        QCoro::Task<bool> asking = m_calls->regenerate(noteId, language);
        const bool cached = co_await std::move(asking);
        // A cached answer brought no new overview, so there is nothing to refresh.
        if (cached) {
            outcome.kind = Kind::Cached;
        } else {
            QCoro::Task<> refreshing = m_calls->afterUpdate(noteId);
            co_await std::move(refreshing);
            outcome.kind = Kind::Updated;
        }
    } catch (...) {
        outcome = SummaryRegenerationOutcome{Kind::Failed, friendlyErrorMessage(std::current_exception())};
    }
    if (flags)
        flags->finish(noteId);
    co_return outcome;
}

} // namespace corvella
