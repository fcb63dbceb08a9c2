#pragma once

#include "keychain/keychain_store.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <optional>

namespace corvella {

// The keychain over the desktop's Secret Service (through QtKeychain). Items are filed under the app's bundle
// identifier as service, one item per key, readable while the user's session is unlocked. There is never a
// fallback to a plain file: without a Secret Service every call fails with KeychainPlatformError.
//
// The Secret Service cannot list one app's items through QtKeychain, so the store keeps the names of the
// keys it wrote in one more item of its own; removeAll removes exactly those, never anything else.
class SecretServiceKeychainStore : public QObject, public KeychainStore
{
    Q_OBJECT
public:
    explicit SecretServiceKeychainStore(QString bundleId, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    QCoro::Task<void> removeAll() override;

    // The key of the item that lists this app's keys.
    static QString indexKey();

Q_SIGNALS:
    void released();

private:
    // One operation at a time, so that the key list is never updated by two at once.
    QCoro::Task<void> acquire();
    void release();
    // Gives the turn back when an operation ends, however it ends, unless the store is gone by then.
    class Turn
    {
    public:
        explicit Turn(SecretServiceKeychainStore *store);
        ~Turn();
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;

    private:
        QPointer<SecretServiceKeychainStore> m_store;
    };

    QCoro::Task<std::optional<QString>> readItem(QString key);
    QCoro::Task<void> writeItem(QString key, QString value);
    QCoro::Task<void> deleteItem(QString key);
    QCoro::Task<QSet<QString>> loadIndex();
    QCoro::Task<void> saveIndex(QSet<QString> keys);

    QString m_service;
    bool m_busy = false;
    std::optional<QSet<QString>> m_index;
};

} // namespace corvella
