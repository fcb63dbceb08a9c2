#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>

// A client speaking HTTP over a plain socket, to send what a well-behaved client library never would.
class RawClient
{
public:
    // `from` is the address the client connects from. Every 127.x.y.z address is this machine's loopback, so a
    // client from 127.0.0.2 is another client address beside the fixture's requests, which come from 127.0.0.1.
    explicit RawClient(quint16 port, const QHostAddress &from = {})
    {
        if (!from.isNull())
            m_socket.bind(from);
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        m_socket.waitForConnected(5000);
    }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(5000);
    }
    // The status of the reply that comes within the time, or 0 when none does (or the connection closes).
    int status(int timeoutMs = 10'000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_received.contains("\r\n") && waited.elapsed() < timeoutMs) {
            if (!m_socket.waitForReadyRead(int(timeoutMs - waited.elapsed())))
                break;
            m_received += m_socket.readAll();
        }
        m_received += m_socket.readAll();
        const QList<QByteArray> statusLine = m_received.left(m_received.indexOf("\r\n")).split(' ');
        return statusLine.size() >= 2 && statusLine.first().startsWith("HTTP/1.") ? statusLine.at(1).toInt() : 0;
    }
    // Sends one request on the connection and reads its whole reply (a Content-Length body): its status, or 0
    // when none comes within the time. What came before is dropped, so that the connection serves many requests.
    int exchange(const QByteArray &request, int timeoutMs = 10'000)
    {
        m_received.clear();
        send(request);
        QElapsedTimer waited;
        waited.start();
        qsizetype headEnd = -1;
        qsizetype replySize = -1;
        while (replySize < 0 || m_received.size() < replySize) {
            if (headEnd < 0 && (headEnd = m_received.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray lowerHead = m_received.left(headEnd).toLower();
                const qsizetype length = lowerHead.indexOf("\r\ncontent-length:");
                replySize = headEnd + 4
                            + (length < 0 ? 0 : lowerHead.mid(length + 17, lowerHead.indexOf("\r\n", length + 2) - length - 17).trimmed().toLongLong());
                continue;
            }
            if (waited.elapsed() >= timeoutMs || !m_socket.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - waited.elapsed()))))
                return 0;
            m_received += m_socket.readAll();
        }
        return status(0);
    }
    // Asks for a WebSocket at the path: the status of the answer, 101 when the socket was upgraded.
    int upgrade(const QByteArray &pathAndQuery)
    {
        send("GET " + pathAndQuery
             + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        return status(5000);
    }
    // Whether the server closed the connection within the time.
    bool closedWithin(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (m_socket.state() == QAbstractSocket::ConnectedState && waited.elapsed() < timeoutMs) {
            m_socket.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - waited.elapsed())));
            m_received += m_socket.readAll();
        }
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};
