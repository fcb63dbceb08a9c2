/*
 * Builds the update notifier and the host's updater for the provider scope and ties them together.
 * The first read of appUpdateProvider creates the notifier over the backend client, connects it to
 * locale changes and to the updater, and starts it last. From then on a published value with an
 * update makes the updater fetch in the background, which does nothing until the host has said
 * that its updater runs.
 */
#include "core/app_update/app_update_provider.h"

#include "backend_client/backend_client.h"
#include "core/app_listeners/app_listeners.h"
#include "core/device/device_info.h"
#include "core/l10n/current_app_locale.h"
#include "core/app_update/mac_updater.h"
#include "core/providers/platform_providers.h"
#include "host_channels/host_channels.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "core/session/session_providers.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

// The procedures over the scope's backend client, asked with the anonymous key before sign-in.
class ClientUpdateCalls final : public AppUpdateCalls
{
public:
    explicit ClientUpdateCalls(BackendClient &client)
        : m_client(&client)
    { }

    QCoro::Task<QJsonValue> call(QString procedure, QJsonObject params) override
    {
        // The guarded pointer is null once the client has been destroyed, so a late check ends in
        // an exception rather than using a dead client.
        if (!m_client)
            throw std::runtime_error("the app is closing");
        auto calling = m_client->rpc(procedure, params).execute();
        const PostgrestResponse reply = co_await std::move(calling);
        co_return reply.data;
    }

private:
    QPointer<BackendClient> m_client;
};

QString updateLanguage()
{
    // No current locale counts as an empty text and so gives "en"; the test is on the prefix, so
    // "my_MM" gives "my".
    return currentAppLocale().value_or(QString()).startsWith(QLatin1String("my")) ? QStringLiteral("my")
                                                                                  : QStringLiteral("en");
}

std::optional<qint64> parsedBuild(const QString &text)
{
    // A failed conversion returns 0, so the flag is what tells bad text from build 0: "412" gives
    // 412, "4.1" or an empty text gives none.
    bool ok = false;
    const qint64 build = text.toLongLong(&ok);
    return ok ? std::optional(build) : std::nullopt;
}

// Asks the host what its updater is; until it answers (or when it never does) none runs.
QCoro::Task<> initUpdater(MacUpdater *updater)
{
    // init passes on channel errors other than an absent host, and its starter handles no result,
    // so they end here as a log line.
    try {
        QCoro::Task<> asking = updater->init();
        co_await std::move(asking);
    } catch (...) {
        logLine(QStringLiteral("AppUpdate"), QStringLiteral("host updater unavailable: ") + currentExceptionText());
    }
}

} // namespace

const Provider<AppUpdater> appUpdaterProvider{"appUpdaterProvider", [](ProviderScope &) {
    auto updater = std::make_unique<MacUpdater>(HostChannels::process().appEnd(HostChannels::updates));
    MacUpdater *made = updater.get();
    // Runs on after the provider has returned: a reader that comes before the host's answer sees
    // an updater that is not running.
    QCoro::connect(initUpdater(made), made, [] { });
    return updater;
}};

namespace {

// A record with an update asks the host's updater to fetch it in the background (when one runs).
void fetchWhenOffered(AppUpdateNotifier &notifier, ProviderScope &scope)
{
    // The provider's type has no fetch, hence the cast. This read also creates the updater if
    // nothing has asked for it yet.
    auto *updater = dynamic_cast<MacUpdater *>(&scope.read(appUpdaterProvider));
    if (!updater)
        return;
    // With the updater as context, the connection ends when either object is destroyed, so the
    // lambda does not run with a dangling capture.
    QObject::connect(&notifier, &AppUpdateNotifier::valueChanged, updater, [&notifier, updater] {
        if (notifier.value() && notifier.value()->hasUpdate())
            QCoro::connect(updater->fetch(), updater, [] { });
    });
}

} // namespace

const Provider<AppUpdateNotifier> appUpdateProvider{"appUpdateProvider", [](ProviderScope &scope) {
    auto notifier = std::make_unique<AppUpdateNotifier>(
        std::make_shared<ClientUpdateCalls>(scope.read(supabaseClientProvider)), scope.read(preferencesProvider),
        &scope.read(appLifecycleProvider), [] { return std::make_unique<QtTriageTimer>(); },
        [] { return QDateTime::currentDateTime(); }, updateLanguage);
    AppUpdateNotifier *made = notifier.get();
    QObject::connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, made,
                     &AppUpdateNotifier::languageChanged);
    // Must come before start, which publishes the kept verdict: a signal sent before this
    // connection would be missed.
    fetchWhenOffered(*made, scope);
    const DeviceInfo info = readSystemDeviceInfo();
    // The wire platform stays the one the device registry sends.
    made->start(AppPackage{info.version, parsedBuild(info.buildNumber), QStringLiteral("macos")});
    return notifier;
}};

} // namespace corvella
