#pragma once

#include "domain/imports/run/import_reports.h"

#include <QPointer>

namespace corvella {

class AnalyticsClient;
class BackendClient;
class ProviderScope;

// Failures to the crash reporter and analytics under the signed-in user; metrics through the app's providers.
// Without a scope the metrics are dropped.
class AppImportReports : public ImportReports
{
public:
    AppImportReports(QPointer<BackendClient> client, AnalyticsClient *analytics, QPointer<ProviderScope> scope);

    void reportFailure(std::exception_ptr error, ImportFailureContext context) override;
    void flushMetrics(TranscriptionMetricsCollector metrics) override;

private:
    QPointer<BackendClient> m_client;
    AnalyticsClient *m_analytics;
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
