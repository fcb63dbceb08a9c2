#include "domain/notes/summary_edits/term_propagation_service.h"

#include "core/api/api_service.h"
#include "core/api/api_service_provider.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

TermPropagationService::TermPropagationService(ApiService *api)
    : m_api(api)
{ }

QCoro::Task<> TermPropagationService::propagate(QString from, QString noteId, QString to)
{
    const QJsonArray renames{QJsonObject{{"from", from}, {"to", to}}};
    QCoro::Task<QJsonObject> renaming = m_api->applySpeakerRename(noteId, renames);
    co_await std::move(renaming);
}

const Provider<TermPropagationService> termPropagationServiceProvider{
    "termPropagationServiceProvider",
    [](ProviderScope &scope) { return std::make_unique<TermPropagationService>(&scope.read(apiServiceProvider)); }};

} // namespace corvella
