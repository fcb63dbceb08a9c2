/*
 * Holds the ids of the notes being regenerated and signals only real changes. A start that
 * answered true needs a matching finish, or the note stays marked as running.
 */
#include "features/notes/summary/summary_regenerations.h"

namespace corvella {

bool SummaryRegenerations::start(const QString &noteId)
{
    if (m_running.contains(noteId))
        return false;
    m_running.insert(noteId);
    emit changed(noteId);
    return true;
}

void SummaryRegenerations::finish(const QString &noteId)
{
    if (m_running.remove(noteId))
        emit changed(noteId);
}

const Provider<SummaryRegenerations> summaryRegeneratingProvider{
    "summaryRegeneratingProvider", [](ProviderScope &) { return std::make_unique<SummaryRegenerations>(); }};

} // namespace corvella
