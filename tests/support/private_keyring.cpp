#include "private_keyring.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QStringList>

namespace corvella::test {

PrivateKeyring::PrivateKeyring() = default;

PrivateKeyring::~PrivateKeyring()
{
    stop();
}

QString PrivateKeyring::missingTools()
{
    QStringList missing;
    for (const char *tool : {"bash", "dbus-daemon", "dbus-send", "gnome-keyring-daemon"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    }
    return missing.join(QStringLiteral(", "));
}

bool PrivateKeyring::start()
{
    if (!m_dir.isValid())
        return false;
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVELLA_KEYRING_DIR"), m_dir.filePath(QStringLiteral("keyring")));
    m_process->setProcessEnvironment(environment);
    // The command inside the keyring's session tells its bus address and then waits for its standard input to
    // close: when this object stops it, or when the test process ends however it ends.
    m_process->start(QStringLiteral("bash"),
        {QStringLiteral(CORVELLA_WITH_KEYRING_SCRIPT), QStringLiteral("--private"), QStringLiteral("sh"),
         QStringLiteral("-c"), QStringLiteral("printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null")});
    QDeadlineTimer deadline(20000);
    while (!m_process->canReadLine() && m_process->state() != QProcess::NotRunning && !deadline.hasExpired())
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    m_errors += QString::fromLocal8Bit(m_process->readAllStandardError());
    const QString address = QString::fromLocal8Bit(m_process->readLine()).trimmed();
    // Without a bus of its own the command would see the bus it was started with: never use that one.
    if (address.isEmpty() || address == qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")) {
        stop();
        return false;
    }
    m_address = address;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLocal8Bit());
    return true;
}

void PrivateKeyring::stop()
{
    if (!m_process)
        return;
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(10000)) {
        m_process->terminate();
        m_process->waitForFinished(5000);
    }
    m_errors += QString::fromLocal8Bit(m_process->readAllStandardError());
    m_process.reset();
}

} // namespace corvella::test
