#include "keychain/secret_service_keychain_store.h"

#include "keychain/keychain_failure.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QtConcurrent>

#include <qt6keychain/keychain.h>

#include <algorithm>

namespace corvella {

namespace {

QString codeFor(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("no_backend");
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return QStringLiteral("access_denied");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("delete_failed");
    case QKeychain::NotImplemented:
        return QStringLiteral("not_implemented");
    default:
        return QStringLiteral("other");
    }
}

// Throws the platform error of a failed job. Callers keep reading its code; the message names the cause,
// found by asking the session bus, since QtKeychain reports most Secret Service failures alike.
QCoro::Task<void> throwOnFailure(QKeychain::Error error, QString libraryMessage)
{
    if (error == QKeychain::NoError)
        co_return;
    // The future is made in its own statement: temporaries inside a co_await expression are not safe with
    // this compiler.
    QFuture<SecretServiceState> probing = QtConcurrent::run(&probeSecretService);
    const SecretServiceState state = co_await probing;
    throw KeychainPlatformError(codeFor(error), keychainFailureText(keychainFailureCause(error, state), libraryMessage));
}

// libsecret answers a read from a locked keyring as "no such item" once the unlock it asked for did not happen
// (the prompt was dismissed, or none could be shown): an item it could not see is not a missing item, and
// reading it as one would sign the person out. A locked keyring fails the read instead, saying so.
QCoro::Task<void> throwIfLocked()
{
    QFuture<SecretServiceState> probing = QtConcurrent::run(&probeSecretService);
    const SecretServiceState state = co_await probing;
    if (keychainFailureCause(QKeychain::EntryNotFound, state) == KeychainFailureCause::lockedUnlockRefused) {
        throw KeychainPlatformError(QStringLiteral("locked"),
                                    keychainFailureText(KeychainFailureCause::lockedUnlockRefused, QString()));
    }
}

} // namespace

SecretServiceKeychainStore::SecretServiceKeychainStore(QString bundleId, QObject *parent)
    : QObject(parent)
    , m_service(std::move(bundleId))
{
}

QString SecretServiceKeychainStore::indexKey()
{
    return QStringLiteral("corvella_keychain_keys");
}

QCoro::Task<void> SecretServiceKeychainStore::acquire()
{
    QPointer<SecretServiceKeychainStore> self(this);
    while (self && self->m_busy)
        co_await qCoro(self.data(), &SecretServiceKeychainStore::released);
    if (!self)
        throw KeychainPlatformError(QStringLiteral("closed"), QStringLiteral("keychain store closed"));
    self->m_busy = true;
}

void SecretServiceKeychainStore::release()
{
    m_busy = false;
    Q_EMIT released();
}

SecretServiceKeychainStore::Turn::Turn(SecretServiceKeychainStore *store)
    : m_store(store)
{
}

SecretServiceKeychainStore::Turn::~Turn()
{
    if (m_store)
        m_store->release();
}

QCoro::Task<std::optional<QString>> SecretServiceKeychainStore::readItem(QString key)
{
    // The job is owned here, not by the store, so the store may go away meanwhile without harm.
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QMetaObject::invokeMethod(job, &QKeychain::Job::start, Qt::QueuedConnection);
    co_await qCoro(job, &QKeychain::Job::finished);
    std::unique_ptr<QKeychain::ReadPasswordJob, void (*)(QKeychain::ReadPasswordJob *)> owner(
        job, [](QKeychain::ReadPasswordJob *j) { j->deleteLater(); });
    if (job->error() == QKeychain::EntryNotFound) {
        QCoro::Task<void> checking = throwIfLocked();
        co_await std::move(checking);
        co_return std::nullopt;
    }
    QCoro::Task<void> checking = throwOnFailure(job->error(), job->errorString());
    co_await std::move(checking);
    co_return job->textData();
}

QCoro::Task<void> SecretServiceKeychainStore::writeItem(QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QMetaObject::invokeMethod(job, &QKeychain::Job::start, Qt::QueuedConnection);
    co_await qCoro(job, &QKeychain::Job::finished);
    std::unique_ptr<QKeychain::WritePasswordJob, void (*)(QKeychain::WritePasswordJob *)> owner(
        job, [](QKeychain::WritePasswordJob *j) { j->deleteLater(); });
    QCoro::Task<void> checking = throwOnFailure(job->error(), job->errorString());
    co_await std::move(checking);
}

QCoro::Task<void> SecretServiceKeychainStore::deleteItem(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QMetaObject::invokeMethod(job, &QKeychain::Job::start, Qt::QueuedConnection);
    co_await qCoro(job, &QKeychain::Job::finished);
    std::unique_ptr<QKeychain::DeletePasswordJob, void (*)(QKeychain::DeletePasswordJob *)> owner(
        job, [](QKeychain::DeletePasswordJob *j) { j->deleteLater(); });
    // Removing a missing item is not an error.
    const QKeychain::Error error = job->error() == QKeychain::EntryNotFound ? QKeychain::NoError : job->error();
    QCoro::Task<void> checking = throwOnFailure(error, job->errorString());
    co_await std::move(checking);
}

QCoro::Task<QSet<QString>> SecretServiceKeychainStore::loadIndex()
{
    if (m_index)
        co_return *m_index;
    QPointer<SecretServiceKeychainStore> self(this);
    const std::optional<QString> stored = co_await readItem(indexKey());
    QSet<QString> keys;
    if (stored) {
        for (const QJsonValue &value : QJsonDocument::fromJson(stored->toUtf8()).array())
            if (value.isString())
                keys.insert(value.toString());
    }
    if (self)
        self->m_index = keys;
    co_return keys;
}

QCoro::Task<void> SecretServiceKeychainStore::saveIndex(QSet<QString> keys)
{
    QStringList sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    QPointer<SecretServiceKeychainStore> self(this);
    if (sorted.isEmpty())
        co_await deleteItem(indexKey());
    else
        co_await writeItem(indexKey(), QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(sorted)).toJson(QJsonDocument::Compact)));
    if (self)
        self->m_index = keys;
}

QCoro::Task<std::optional<QString>> SecretServiceKeychainStore::read(QString key)
{
    co_return co_await readItem(key);
}

QCoro::Task<void> SecretServiceKeychainStore::write(QString key, QString value)
{
    if (key == indexKey())
        throw std::invalid_argument("this key is reserved by the keychain store");
    co_await acquire();
    const Turn turn(this);
    QPointer<SecretServiceKeychainStore> self(this);
    co_await writeItem(key, value);
    if (!self)
        co_return;
    QSet<QString> keys = co_await self->loadIndex();
    if (self && !keys.contains(key)) {
        keys.insert(key);
        co_await self->saveIndex(keys);
    }
}

QCoro::Task<void> SecretServiceKeychainStore::remove(QString key)
{
    co_await acquire();
    const Turn turn(this);
    QPointer<SecretServiceKeychainStore> self(this);
    co_await deleteItem(key);
    if (!self)
        co_return;
    QSet<QString> keys = co_await self->loadIndex();
    if (self && keys.remove(key))
        co_await self->saveIndex(keys);
}

QCoro::Task<void> SecretServiceKeychainStore::removeAll()
{
    co_await acquire();
    const Turn turn(this);
    QPointer<SecretServiceKeychainStore> self(this);
    QSet<QString> keys = co_await loadIndex();
    // A failure half-way leaves the list whole: removing an item that is already gone is harmless.
    for (const QString &key : std::as_const(keys)) {
        if (!self)
            co_return;
        co_await self->deleteItem(key);
    }
    if (self)
        co_await self->saveIndex({});
}

} // namespace corvella
