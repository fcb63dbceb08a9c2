/*
 * Gives QML one flow property over the shared ActiveRecordFlow, and keeps a flow set before the
 * scope is attached until attachTo can pass it on.
 */
#include "features/recording/shell_recorder/shell_record_flow_link.h"

#include "features/recording/record_flow/record_flow.h"
#include "providers/provider_scope.h"

namespace corvella {

ShellRecordFlowLink::ShellRecordFlowLink(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

void ShellRecordFlowLink::attachTo(ProviderScope &scope)
{
    m_active = &scope.read(activeRecordFlowProvider);
    connect(m_active, &ActiveRecordFlow::flowChanged, this, &ShellRecordFlowLink::flowChanged);
    // A link that only reads has nothing pending and must not clear the flow another link set.
    if (m_pending)
        m_active->setFlow(m_pending);
    emit flowChanged();
}

RecordFlow *ShellRecordFlowLink::flow() const
{
    return m_active ? m_active->flow() : m_pending.data();
}

void ShellRecordFlowLink::setFlow(RecordFlow *flow)
{
    m_pending = flow;
    if (m_active)
        m_active->setFlow(flow);
    else
        emit flowChanged();
}

} // namespace corvella
