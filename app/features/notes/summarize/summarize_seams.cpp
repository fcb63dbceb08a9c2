/*
 * Gives the summary flow a default to-do promoter, which adds nothing and logs how many items it
 * was handed, and the provider through which a scope can put another promoter in its place.
 */
#include "features/notes/summarize/summarize_seams.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

TodoPromoter::~TodoPromoter() = default;

QCoro::Task<> TodoPromoter::promoteFromNote(QString, std::optional<QString>, QList<PromotedTodoItem> items)
{
    logLine(QStringLiteral("summarize"),
            QStringLiteral("to-dos are not available yet; %1 action items were not added").arg(items.size()));
    co_return;
}

const Provider<TodoPromoter> todoPromoterProvider{"todoPromoterProvider", [](ProviderScope &) {
    return std::make_unique<TodoPromoter>();
}};

} // namespace corvella
