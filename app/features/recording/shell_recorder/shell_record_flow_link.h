#pragma once

#include "features/recording/shell_recorder/active_record_flow.h"
#include "core/providers/scope_attached_object.h"
#include "features/recording/record_flow/record_flow.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The same record flow for views: the flow's host gives it, the record button reads it.
class ShellRecordFlowLink : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvella::RecordFlow *flow READ flow WRITE setFlow NOTIFY flowChanged)

public:
    explicit ShellRecordFlowLink(QObject *parent = nullptr);

    RecordFlow *flow() const;
    void setFlow(RecordFlow *flow);

signals:
    void flowChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QPointer<ActiveRecordFlow> m_active;
    QPointer<RecordFlow> m_pending;
};

} // namespace corvella
