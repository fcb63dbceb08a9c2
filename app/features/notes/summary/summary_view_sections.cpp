#include "features/notes/summary/summary_view_sections.h"

#include "providers/provider_scope.h"

namespace corvella {

void SummaryViewSections::setComponent(const QString &slot, const QString &address)
{
    if (m_components.value(slot) == address)
        return;
    m_components.insert(slot, address);
    emit changed();
}

const Provider<SummaryViewSections> summaryViewSectionsProvider{
    "summaryViewSectionsProvider", [](ProviderScope &) { return std::make_unique<SummaryViewSections>(); }};

} // namespace corvella
