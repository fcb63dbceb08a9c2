/*
 * Holds the current style id and signals only on a real change: setting the same id again, or none
 * twice, does nothing.
 */
#include "domain/settings/providers/selected_style.h"

#include "providers/provider_scope.h"

namespace corvella {

void SelectedStyleNotifier::set(std::optional<QString> styleId)
{
    if (m_styleId == styleId)
        return;
    m_styleId = std::move(styleId);
    emit changed();
}

const Provider<SelectedStyleNotifier> selectedStyleProvider{"selectedStyleProvider",
    [](ProviderScope &) { return std::make_unique<SelectedStyleNotifier>(); }};

} // namespace corvella
