#pragma once

#include "domain/imports/intake/import_host.h"

#include <QPointer>

namespace corvella {

class AnalyticsClient;
class AppConfigService;
class LifecycleSource;

// The app's remote settings, its analytics client, which must outlive the import, and its lifecycle.
class AppImportHost : public ImportHost
{
public:
    AppImportHost(QPointer<AppConfigService> config, AnalyticsClient *analytics, QPointer<LifecycleSource> lifecycle);

    AppConfig config() const override;
    // Sent without waiting; a failure is logged.
    void track(QString event, QVariantMap params) override;
    // Another window having the focus does not stop FFmpeg: only quitting or being suspended does.
    bool extractionCutShort() const override;

private:
    QPointer<AppConfigService> m_config;
    AnalyticsClient *m_analytics;
    QPointer<LifecycleSource> m_lifecycle;
};

} // namespace corvella
