/*
 * Serves HTTP on a loopback port and keeps the bytes of each connection until they hold a whole
 * request. The request is then recorded and given to the handler, and the response it returns
 * decides how the answer is written: whole, in timed pieces, cut short or not at all. A test sets
 * the handler before its client sends, points the client at the base URL and afterwards looks
 * through the recorded requests. Everything runs on the event loop, so nothing is answered while
 * the test's thread blocks without turning it.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <optional>

// A tiny HTTP/1.1 server for tests: records every request and answers through a handler. A response can
// be sent in pieces (chunked, one piece per event-loop turn) or the connection dropped without a reply.
struct FakeRequest
{
    QByteArray method;
    // Path and query exactly as sent, still percent-encoded.
    QByteArray target;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Ignores case in the name and returns the first match. A missing header and one with an empty
    // value both give an empty result; hasHeader tells them apart.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        return {};
    }
    bool hasHeader(const QByteArray &name) const
    {
        for (const auto &h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // The target alone is not a full URL, so a dummy host is put in front for parsing. The result
    // is decoded and has no query: "/a%20b?x=1" gives "/a b".
    QString path() const { return QUrl::fromEncoded("http://x" + target).path(); }
    QByteArray encodedQuery() const
    {
        const int at = target.indexOf('?');
        return at < 0 ? QByteArray() : target.mid(at + 1);
    }
    QString query(const QString &key) const
    {
        return QUrlQuery(QString::fromLatin1(encodedQuery())).queryItemValue(key, QUrl::FullyDecoded);
    }
};

struct FakeResponse
{
    int status = 200;
    QByteArray reason = "OK";
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When this is not empty the body is ignored and the response goes out with chunked encoding.
    QList<QByteArray> chunks;
    // Takes precedence over every other field: the connection is aborted before even a status line
    // is written.
    bool drop = false;
    // After the chunks, cut the connection instead of ending the body.
    bool cutAfterChunks = false;
    // When set, only this many bytes of the body are sent (its Content-Length still announces the whole
    // body) before the connection closes, once the client has had time to read the head.
    std::optional<qsizetype> cutBodyAt;

    static FakeResponse json(int status, const QByteArray &body)
    {
        FakeResponse r;
        r.status = status;
        r.reason = status < 300 ? "OK" : "Error";
        r.headers = {{"Content-Type", "application/json"}};
        r.body = body;
        return r;
    }
};

class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    // Until a test sets its own handler, each request gets a 404 with an empty JSON object.
    std::function<FakeResponse(const FakeRequest &)> handler = [](const FakeRequest &) {
        return FakeResponse::json(404, "{}");
    };
    QList<FakeRequest> requests;

    FakeHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_buffers.insert(socket, {});
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free one, so tests running side by side do not collide.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    ~FakeHttpServer() override
    {
        // The server deletes its sockets after this object's members are gone: they must not call back.
        for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
            socket->disconnect(this);
    }

    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    quint16 port() const { return m_server.serverPort(); }
    // Compares decoded paths and leaves the query out, so "/a?x=1" and "/a?x=2" both count for
    // "/a".
    int count(const QString &path) const
    {
        int n = 0;
        for (const auto &r : requests)
            n += r.path() == path ? 1 : 0;
        return n;
    }

private:
    void onRead(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // One read may bring part of a request or several at once: the loop takes out each
        // complete one and leaves the rest in the buffer for the next read.
        for (;;) {
            const int end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            FakeRequest request;
            // Splitting at the line feed leaves a carriage return on each line, which the trimming
            // removes.
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            // Stays 0 without a Content-Length header, so such a request is taken to have no body.
            qsizetype length = 0;
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const int colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
                if (line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
                    length = line.mid(colon + 1).trimmed().toLongLong();
            }
            // The 4 is the blank line's "\r\n\r\n". With the head ending at 50 and a length of 10,
            // 64 bytes are needed; until then nothing is removed, and the head is parsed afresh on
            // the next read.
            if (buffer.size() < end + 4 + length)
                return;
            request.body = buffer.mid(end + 4, length);
            buffer.remove(0, end + 4 + length);
            // Recorded before the handler runs, so a handler that looks at the list already finds
            // the current request in it.
            requests.append(request);
            respond(socket, handler(request));
        }
    }

    void respond(QTcpSocket *socket, const FakeResponse &response)
    {
        if (response.drop) {
            socket->abort();
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
        for (const auto &h : response.headers)
            head += h.first + ": " + h.second + "\r\n";
        if (response.chunks.isEmpty()) {
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
            if (!response.cutBodyAt) {
                socket->write(head + response.body);
                return;
            }
            socket->write(head + response.body.left(*response.cutBodyAt));
            socket->flush();
            QPointer<QTcpSocket> guard(socket);
            // The socket is the timer's context object, so the call is dropped if the socket is
            // deleted first.
            QTimer::singleShot(30, socket, [guard] {
                if (guard)
                    guard->disconnectFromHost();
            });
            return;
        }
        head += "Transfer-Encoding: chunked\r\n\r\n";
        socket->write(head);
        socket->flush();
        QPointer<QTcpSocket> guard(socket);
        int delay = 0;
        for (const QByteArray &chunk : response.chunks) {
            // Delays add up, so the pieces leave in order: three go out at 30, 60 and 90 ms, and
            // the end follows at 120.
            delay += 30;
            QTimer::singleShot(delay, socket, [guard, chunk] {
                if (guard) {
                    // The size is written in hexadecimal, so 26 bytes are announced as "1a". A
                    // piece must not be empty, because a size of 0 marks the end of the body.
                    guard->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
                    guard->flush();
                }
            });
        }
        const bool cut = response.cutAfterChunks;
        QTimer::singleShot(delay + 30, socket, [guard, cut] {
            if (!guard)
                return;
            // Without the closing zero-size chunk the client can tell that the body is incomplete.
            if (cut)
                guard->abort();
            else
                guard->write("0\r\n\r\n");
        });
    }

    QTcpServer m_server;
    // Bytes received on each connection that do not yet form a whole request.
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
