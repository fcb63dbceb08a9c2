/*
 * Supplies a default picker that logs a line and completes with no choice, which the rewriter
 * treats like a closed picker. The provider builds it unless the scope overrides it.
 */
#include "features/notes/overflow/overflow_seams.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

RewriteStylePicker::~RewriteStylePicker() = default;

QCoro::Task<std::optional<RewriteChoice>> RewriteStylePicker::pick(QPointer<QQuickItem>, QString, std::optional<QString>)
{
    logLine(QStringLiteral("notes"), QStringLiteral("choosing a writing style is not available yet"));
    co_return std::nullopt;
}

const Provider<RewriteStylePicker> rewriteStylePickerProvider{"rewriteStylePickerProvider", [](ProviderScope &) {
    return std::make_unique<RewriteStylePicker>();
}};

} // namespace corvella
