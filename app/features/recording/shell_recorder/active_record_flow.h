#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/recording/record_flow/record_flow.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The record flow the shell's views made, for the record command and the start requests that arrive in C++.
class ActiveRecordFlow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    RecordFlow *flow() const { return m_flow; }
    void setFlow(RecordFlow *flow);

signals:
    void flowChanged();

private:
    QPointer<RecordFlow> m_flow;
};

extern const Provider<ActiveRecordFlow> activeRecordFlowProvider;

} // namespace corvella
