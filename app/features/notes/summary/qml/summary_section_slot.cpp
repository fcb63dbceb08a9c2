/*
 * Finds its scope once the QML object is complete, then looks the slot's address up on each read
 * and passes on changes of the shared sections.
 */
#include "summary_section_slot.h"

#include "features/notes/summary/summary_view_sections.h"

namespace corvella {

void SummarySectionSlot::componentComplete()
{
    m_scope = ProviderScope::of(this);
    if (m_scope)
        connect(&m_scope->read(summaryViewSectionsProvider), &NoteDetailViews::changed, this, &SummarySectionSlot::changed);
    // Until now address() was empty for want of a scope, so bindings must read it again.
    emit changed();
}

QString SummarySectionSlot::address() const
{
    return m_scope ? m_scope->read(summaryViewSectionsProvider).component(m_slot) : QString();
}

} // namespace corvella
