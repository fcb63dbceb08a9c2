#pragma once

#include <QCoroTask>
#include <QString>

#include <cstddef>

namespace corvella {

// Argon2id work limits of a new hash. Checking a hash uses the limits written in it.
struct PasscodeHashLimits
{
    unsigned long long operations = 0;
    std::size_t memoryBytes = 0;

    // libsodium's limits for a check a person waits for.
    static PasscodeHashLimits interactive();
    // The smallest limits libsodium allows, so that tests of many attempts stay quick.
    static PasscodeHashLimits minimum();
};

// Hashes and checks passcodes with Argon2id (libsodium's crypto_pwhash_str), on a worker thread so that the
// event loop goes on while a hash is computed. The passcode is copied into memory that is wiped afterwards.
class PasscodeHasher
{
public:
    explicit PasscodeHasher(PasscodeHashLimits limits = PasscodeHashLimits::interactive());

    // Whether libsodium started; without it nothing can be hashed or checked.
    static bool ready();

    // The hash in libsodium's text form (it carries its salt and limits). Throws when hashing fails.
    QCoro::Task<QString> hash(QString passcode) const;
    // Whether passcode matches the hash; false for a hash that cannot be read.
    QCoro::Task<bool> verify(QString hash, QString passcode) const;

private:
    PasscodeHashLimits m_limits;
};

} // namespace corvella
