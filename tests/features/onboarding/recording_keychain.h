#pragma once

#include "keychain/in_memory_keychain_store.h"

#include <QSet>
#include <QStringList>

namespace corvella {

// An in-memory keychain that writes down the key of every write, in order, also of writes that fail, and can
// refuse the writes of chosen keys while still reading them.
class RecordingKeychain : public InMemoryKeychainStore
{
public:
    QStringList writes;
    QSet<QString> refusedWrites;

    QCoro::Task<void> write(QString key, QString value) override
    {
        writes << key;
        if (refusedWrites.contains(key))
            throw KeychainPlatformError(QStringLiteral("locked"), QStringLiteral("keychain locked"));
        auto writing = InMemoryKeychainStore::write(std::move(key), std::move(value));
        co_await std::move(writing);
    }
};

} // namespace corvella
