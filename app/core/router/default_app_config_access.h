#pragma once

#include "core/router/app_config_access.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace corvella {

// The built-in defaults, with nothing stored and nothing to fetch: for tests and views shown without a
// backend.
class DefaultAppConfigAccess : public AppConfigAccess
{
    Q_OBJECT
public:
    using AppConfigAccess::AppConfigAccess;

    RoutingConfig current() const override { return {}; }
    QCoro::Task<bool> seedFromPersisted() override { co_return false; }
    QCoro::Task<void> refresh() override { co_return; }
    QCoro::Task<void> prefetch() override { co_return; }
};

} // namespace corvella
