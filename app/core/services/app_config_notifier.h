#pragma once

#include "core/services/app_config.h"
#include "core/services/app_config_service.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace corvella {

// Holds the configuration for views: the record, evaluated again after every new revision.
class AppConfigNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppConfig value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY valueChanged)
public:
    explicit AppConfigNotifier(AppConfigService *service, QObject *parent = nullptr);

    AppConfig value() const { return m_value; }
    bool loading() const { return m_loading; }

signals:
    void valueChanged();

private:
    QCoro::Task<> evaluate();

    QPointer<AppConfigService> m_service;
    AppConfig m_value;
    bool m_loading = true;
    // Only the newest evaluation may publish its result.
    quint64 m_generation = 0;
};

inline const Provider<AppConfigNotifier> appConfigProvider{"appConfigProvider", [](ProviderScope &scope) {
    return std::make_unique<AppConfigNotifier>(&scope.read(appConfigServiceProvider));
}};

} // namespace corvella
