/*
 * Feeds the app's configuration service from a record the QML test writes, and reports the import
 * trigger and the router's location. useRecord() replaces the record and starts a refresh, the
 * service fetches it as JSON, and its published revision comes back as the property a test waits
 * on. The provider overrides are put in place before the service is first read.
 */
#include "core/app_listeners/upload_services.h"
#include "core/router/app_router.h"
#include "core/router/auth_session_source.h"
#include "core/router/manual_auth_session_source.h"
#include "core/services/app_config_service.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

using namespace corvella;

namespace {

// Gives the import entry's views a remote configuration of the test's choosing and tells what their taps did.
class ImportEntryDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit ImportEntryDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        // Signed in, so that the router lets the capture screens' routes through.
        scope->overrideWith(authSessionSourceProvider, [](ProviderScope &) -> std::unique_ptr<AuthSessionSource> {
            return std::make_unique<ManualAuthSessionSource>(true);
        });
        // The fetch function holds its own share of the record, so it can outlive the driver.
        // useRecord() changes the object in place, and the next fetch serialises the new content.
        auto record = m_record;
        scope->overrideWith(appConfigServiceProvider, [record](ProviderScope &) {
            return std::make_unique<AppConfigService>(
                [record]() -> QCoro::Task<QByteArray> { co_return QJsonDocument(*record).toJson(); }, nullptr);
        });
        // Reading the provider here creates the service, so this has to follow the override above.
        connect(&scope->read(appConfigServiceProvider), &AppConfigService::revisionPublished, this,
                [this](int revision) {
                    m_revision = revision;
                    emit revisionChanged();
                });
    }

    int revision() const { return m_revision; }

    // Fetches a record holding these keys (texts, as the backend sends them); watch `revision`.
    Q_INVOKABLE void useRecord(const QVariantMap &keys)
    {
        *m_record = QJsonObject::fromVariantMap(keys);
        // The refresh is not awaited; the new values count only once revision changes.
        m_scope->read(appConfigServiceProvider).refresh();
    }
    Q_INVOKABLE bool importTriggered() const { return m_scope->read(openImportTriggerProvider).value(); }
    Q_INVOKABLE void resetTrigger() { m_scope->read(openImportTriggerProvider).set(false); }
    Q_INVOKABLE QString location() const { return m_scope->read(appRouterProvider).router().location(); }

signals:
    void revisionChanged();

private:
    // Becomes null if the scope is destroyed, since the driver does not own it.
    QPointer<ProviderScope> m_scope;
    // Starts empty, so a fetch before the first useRecord() yields an empty JSON object.
    std::shared_ptr<QJsonObject> m_record = std::make_shared<QJsonObject>();
    int m_revision = 0;
};

void registerImportEntryDriver()
{
    qmlRegisterSingletonType<ImportEntryDriver>("ImportEntryTest", 1, 0, "ImportEntryDriver",
                                                [](QQmlEngine *engine, QJSEngine *) -> QObject * {
                                                    return new ImportEntryDriver(ProviderScope::ofEngine(engine));
                                                });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerImportEntryDriver)

#include "quick_import_entry_driver.moc"
