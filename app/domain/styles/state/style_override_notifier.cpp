/*
 * Holds the chosen style id and signals its changes.
 */
#include "domain/styles/state/style_override_notifier.h"

namespace corvella {

void StyleOverrideNotifier::set(std::optional<QString> styleId)
{
    // Setting the same id again, or none over none, emits nothing, so listeners do not recompute.
    if (m_styleId == styleId)
        return;
    m_styleId = std::move(styleId);
    emit changed();
}

const Provider<StyleOverrideNotifier> styleOverrideProvider{"styleOverrideProvider", [](ProviderScope &) {
    return std::make_unique<StyleOverrideNotifier>();
}};

void setSelectedStyle(ProviderScope &scope, std::optional<QString> styleId)
{
    scope.read(styleOverrideProvider).set(std::move(styleId));
}

} // namespace corvella
