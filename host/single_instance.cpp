#include "host/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

namespace corvella {

namespace {

// How long a start waits for the running app to take its message.
constexpr int kHandOffTimeoutMs = 2000;

bool isAppLink(const QString &text)
{
    return text.startsWith(QLatin1String("corvella:"), Qt::CaseInsensitive);
}

} // namespace

SingleInstance::SingleInstance(QString serverPath, QObject *parent)
    : QObject(parent)
    , m_serverPath(std::move(serverPath))
{
    // Only this user may connect: the socket file is made owner-only, in a folder that is the user's already.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
}

QString SingleInstance::defaultServerPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("corvella-app.socket"));
}

QString SingleInstance::messageFor(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return {};
    const QString argument = arguments.at(1).trimmed();
    if (isAppLink(argument))
        return argument;
    const QUrl url(argument);
    if (url.isLocalFile())
        return url.toString(QUrl::FullyEncoded);
    const QFileInfo file(argument);
    if (file.isFile())
        return QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
    return {};
}

std::optional<QString> SingleInstance::acceptedMessage(const QByteArray &line)
{
    if (line.size() > kMaxMessageBytes || line.contains('\n') || line.contains('\r') || line.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(line);
    if (decoder.hasError())
        return std::nullopt;
    if (text.isEmpty() || isAppLink(text) || text.startsWith(QLatin1String("file:")))
        return text;
    return std::nullopt;
}

bool SingleInstance::handOff(const QString &message)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverPath);
    if (!socket.waitForConnected(kHandOffTimeoutMs))
        return false;
    // Sent before the window of this start exists, so the short wait blocks nothing that is shown.
    socket.write(message.toUtf8() + '\n');
    socket.flush();
    const bool written = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(kHandOffTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kHandOffTimeoutMs);
    return written;
}

bool SingleInstance::listen()
{
    if (m_server.listen(m_serverPath))
        return true;
    // A socket left by an app that ended without closing it: nobody answered on it (handOff failed), so it
    // is taken over.
    QLocalServer::removeServer(m_serverPath);
    return m_server.listen(m_serverPath);
}

void SingleInstance::stopListening()
{
    m_server.close();
}

void SingleInstance::takeConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One line per connection; anything longer than a message is not one, and the peer is dropped.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessageBytes + 1)
                    socket->abort();
                return;
            }
            QByteArray line = socket->readLine(kMaxMessageBytes + 2);
            socket->disconnectFromServer();
            if (!line.endsWith('\n'))
                return;
            line.chop(1);
            if (const std::optional<QString> message = acceptedMessage(line))
                emit received(*message);
        });
    }
}

} // namespace corvella
