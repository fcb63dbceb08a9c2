#include "keychain/keychain_failure.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <QAtomicInteger>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLibrary>
#endif

namespace corvella {

KeychainFailureCause keychainFailureCause(QKeychain::Error error, const SecretServiceState &state)
{
    using Collection = SecretServiceState::DefaultCollection;
    // What is missing underneath comes first: without it the library's verdict says nothing.
    if (!state.clientLibraryLoads)
        return KeychainFailureCause::noClientLibrary;
    if (!state.sessionBusReachable)
        return KeychainFailureCause::noSessionBus;
    if (!state.serviceRunning)
        return KeychainFailureCause::noSecretService;
    if (error == QKeychain::AccessDeniedByUser)
        return KeychainFailureCause::accessDenied;
    // libsecret reports a locked collection as "access denied" when it could not unlock it (the prompt was
    // dismissed, or no prompt could be shown), and some of those as "other".
    if (state.defaultCollection == Collection::locked)
        return KeychainFailureCause::lockedUnlockRefused;
    if (error == QKeychain::AccessDenied)
        return KeychainFailureCause::accessDenied;
    if (state.defaultCollection == Collection::missing)
        return KeychainFailureCause::noDefaultCollection;
    if (error == QKeychain::EntryNotFound)
        return KeychainFailureCause::itemMissing;
    if (error == QKeychain::NoBackendAvailable)
        return KeychainFailureCause::noSecretService;
    return KeychainFailureCause::other;
}

QString keychainFailureText(KeychainFailureCause cause, const QString &libraryMessage)
{
    switch (cause) {
    case KeychainFailureCause::noClientLibrary:
        return QStringLiteral("the Secret Service client library (libsecret) is not installed");
    case KeychainFailureCause::noSessionBus:
        return QStringLiteral("no D-Bus session bus is reachable");
    case KeychainFailureCause::noSecretService:
        return QStringLiteral("no Secret Service answers on the session bus");
    case KeychainFailureCause::noDefaultCollection:
        return QStringLiteral("the Secret Service has no default keyring to keep items in");
    case KeychainFailureCause::lockedUnlockRefused:
        return QStringLiteral("the keyring is locked and unlocking it was refused");
    case KeychainFailureCause::accessDenied:
        return QStringLiteral("access to the keyring was denied");
    case KeychainFailureCause::itemMissing:
        return QStringLiteral("the keyring item does not exist");
    case KeychainFailureCause::other:
        break;
    }
    return QStringLiteral("the keyring failed: ") + libraryMessage;
}

#if defined(Q_OS_LINUX)

namespace {

const QString secretsService = QStringLiteral("org.freedesktop.secrets");
// Long enough for a busy daemon, short enough that a stuck bus does not hold a failure for the default 25 s.
constexpr int kProbeTimeoutMs = 2000;

QDBusMessage callWithTimeout(QDBusConnection &bus, const QString &service, const QString &path,
                             const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Asking must not start the service through D-Bus activation.
    message.setAutoStartService(false);
    return bus.call(message, QDBus::Block, kProbeTimeoutMs);
}

SecretServiceState::DefaultCollection defaultCollectionOf(QDBusConnection &bus)
{
    using Collection = SecretServiceState::DefaultCollection;
    const QDBusMessage alias = callWithTimeout(bus, secretsService, QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    if (alias.type() != QDBusMessage::ReplyMessage || alias.arguments().isEmpty())
        return Collection::unknown;
    const QString path = alias.arguments().constFirst().value<QDBusObjectPath>().path();
    if (path.isEmpty() || path == QLatin1String("/"))
        return Collection::missing;
    const QDBusMessage locked = callWithTimeout(bus, secretsService, path,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked")});
    if (locked.type() != QDBusMessage::ReplyMessage || locked.arguments().isEmpty())
        // The alias names a collection that is not there.
        return locked.type() == QDBusMessage::ErrorMessage ? Collection::missing : Collection::unknown;
    return locked.arguments().constFirst().value<QDBusVariant>().variant().toBool() ? Collection::locked
                                                                                     : Collection::unlocked;
}

} // namespace

SecretServiceState probeSecretService()
{
    SecretServiceState state;
    state.clientLibraryLoads = QLibrary(QStringLiteral("secret-1"), 0).load();
    // A connection of its own: the probe may run on any thread and leaves the app's connection alone. The bus
    // is found as libsecret found it (the address set, the user's bus socket, else the X11 auto-launched
    // bus), so the probe sees the bus the failed call went to.
    static QAtomicInteger<quint64> serial;
    const QString name = QStringLiteral("corvella-keychain-probe-%1").arg(serial.fetchAndAddRelaxed(1));
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        if (!bus.isConnected()) {
            state.sessionBusReachable = false;
        } else {
            const QDBusMessage owned = callWithTimeout(bus, QStringLiteral("org.freedesktop.DBus"),
                QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                QStringLiteral("NameHasOwner"), {secretsService});
            state.serviceRunning = owned.type() == QDBusMessage::ReplyMessage && !owned.arguments().isEmpty()
                && owned.arguments().constFirst().toBool();
            if (state.serviceRunning)
                state.defaultCollection = defaultCollectionOf(bus);
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return state;
}

#else

SecretServiceState probeSecretService()
{
    return {};
}

#endif

} // namespace corvella
