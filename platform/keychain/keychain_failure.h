#pragma once

#include <QString>

#include <qt6keychain/keychain.h>

namespace corvella {

// What the Secret Service looked like right after a call failed. QtKeychain reports most failures on Linux
// as one "other" error with the D-Bus library's text, so the session bus is asked directly.
struct SecretServiceState
{
    enum class DefaultCollection { unknown, missing, locked, unlocked };

    // QtKeychain reaches the Secret Service through libsecret, which it loads at run time; without it every
    // call fails with "Unknown error".
    bool clientLibraryLoads = true;
    bool sessionBusReachable = true;
    // Something owns the Secret Service's name on the session bus.
    bool serviceRunning = true;
    DefaultCollection defaultCollection = DefaultCollection::unknown;
};

enum class KeychainFailureCause {
    noClientLibrary,
    noSessionBus,
    noSecretService,
    noDefaultCollection,
    lockedUnlockRefused,
    accessDenied,
    itemMissing,
    other,
};

// Why a call that QtKeychain failed with `error` failed, given what the bus showed afterwards.
KeychainFailureCause keychainFailureCause(QKeychain::Error error, const SecretServiceState &state);

// The cause in a few words, for logs. QtKeychain's own text (which never holds an item's value) is added
// only where the cause is not known.
QString keychainFailureText(KeychainFailureCause cause, const QString &libraryMessage);

// Looks at the client library and the session bus. Waits up to a few seconds for a stuck bus, so call it
// off the event loop's thread. Where the keychain is not the Secret Service (macOS), it reports nothing.
SecretServiceState probeSecretService();

} // namespace corvella
