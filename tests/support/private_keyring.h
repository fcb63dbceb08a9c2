#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace corvella::test {

// A Secret Service of the test's own: gnome-keyring's daemon in a D-Bus session of its own, started through
// the run command's keyring script (scripts/with-keyring.sh --private) with its keyring in a temporary
// folder. start() points this process's session bus at it, so start it before anything in the process talks
// to the session bus. The person's own keyring is never touched.
//
//   PrivateKeyring keyring;
//   if (!PrivateKeyring::missingTools().isEmpty()) QSKIP(...);
//   QVERIFY(keyring.start());
class PrivateKeyring
{
public:
    PrivateKeyring();
    ~PrivateKeyring();

    // The programs that are needed and not installed, joined by ", "; empty when all are there.
    static QString missingTools();

    // Starts the bus and the daemon and waits until the keyring is open.
    bool start();
    // Stops both; the keyring's folder is removed with this object.
    void stop();

    QString busAddress() const { return m_address; }
    // What the script said on its standard error, for failure messages.
    QString scriptOutput() const { return m_errors; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_address;
    QString m_errors;
};

} // namespace corvella::test
