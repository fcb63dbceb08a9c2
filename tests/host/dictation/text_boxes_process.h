#pragma once

// The other program with text boxes (text_boxes_helper), run on the test's X server and accessibility bus and
// driven line by line.

#include <QProcess>
#include <QTest>

namespace corvella::test {

class TextBoxesProcess
{
public:
    ~TextBoxesProcess() { stop(); }

    // Starts it on the session bus at the address; true once it says it is shown.
    bool start(const QString &busAddress)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TEXT_BOXES_HELPER), QStringList());
        return command(QString()) == QLatin1String("ready");
    }

    // Sends a line (none: only reads) and gives its answer.
    QString command(const QString &line)
    {
        if (!line.isEmpty())
            m_process.write(line.toUtf8() + '\n');
        if (!QTest::qWaitFor([&] { return m_process.canReadLine(); }, 10000))
            return QStringLiteral("(no answer)");
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

} // namespace corvella::test
