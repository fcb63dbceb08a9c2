/*
 * Holds a weak pointer to the current record flow and signals when it is replaced or destroyed.
 */
#include "features/recording/shell_recorder/active_record_flow.h"
#include "features/recording/shell_recorder/shell_record_flow_link.h"

#include "features/recording/record_flow/record_flow.h"
#include "providers/provider_scope.h"

namespace corvella {

void ActiveRecordFlow::setFlow(RecordFlow *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    // The QPointer is already null when destroyed arrives, so a listener that reads flow() then
    // gets null.
    if (flow)
        connect(flow, &QObject::destroyed, this, &ActiveRecordFlow::flowChanged);
    emit flowChanged();
}

const Provider<ActiveRecordFlow> activeRecordFlowProvider{"activeRecordFlowProvider",
    [](ProviderScope &) { return std::make_unique<ActiveRecordFlow>(); }};

} // namespace corvella
