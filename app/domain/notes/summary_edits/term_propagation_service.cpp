/*
 * Sends one correction for a note to the backend's rename call and waits until it has been
 * answered.
 */
#include "domain/notes/summary_edits/term_propagation_service.h"

#include "core/api/notes_api.h"
#include "core/api/api_providers.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

TermPropagationService::TermPropagationService(NotesApi *api)
    : m_api(api)
{ }

QCoro::Task<> TermPropagationService::propagate(QString from, QString noteId, QString to)
{
    // The call takes a list of renames, so a single pair is wrapped: "Bagen" to "Bagan" becomes
    // one object with "from" and "to".
    const QJsonArray renames{QJsonObject{{"from", from}, {"to", to}}};
    QCoro::Task<QJsonObject> renaming = m_api->applySpeakerRename(noteId, renames);
    co_await std::move(renaming);
}

const Provider<TermPropagationService> termPropagationServiceProvider{
    "termPropagationServiceProvider",
    [](ProviderScope &scope) { return std::make_unique<TermPropagationService>(&scope.read(notesApiProvider)); }};

} // namespace corvella
