#pragma once

#include "connectivity/connectivity_source.h"
#include "core/errors/network_verdict.h"
#include "core/network/connectivity_state.h"
#include "core/network/network_triage_notifier.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>

namespace corvella {

// Whether the user has folded the offline or blocked banner away; false at start.
class OfflineBannerCollapsedNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY stateChanged)
public:
    using QObject::QObject;

    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);

signals:
    void stateChanged();

private:
    bool m_collapsed = false;
};

extern const Provider<OfflineBannerCollapsedNotifier> offlineBannerCollapsedProvider;

} // namespace corvella
