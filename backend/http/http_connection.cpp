#include "http/http_connection.h"

#include "http/connection_slot.h"
#include "http/http_server.h"

#include <QJsonObject>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <QWebSocketServer>

#include <utility>

namespace corvella::backend {
namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// Bytes Qt reads ahead from a socket before this connection takes them: beyond it the client waits (the
// kernel's flow control), so a client sending while its request is handled holds no more than this.
constexpr qint64 kSocketReadAhead = 256 * 1024;
// How long a refusal may take to reach a client that does not read it before the connection is cut.
constexpr int kRefusalGraceMs = 5000;

QString decodeQueryPart(QByteArray part)
{
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

class ConnectionExchange final : public Exchange
{
public:
    explicit ConnectionExchange(HttpConnection *connection) : m_connection(connection) {}
    void reply(const HttpReply &reply) override
    {
        if (m_connection && !m_done) {
            m_done = true;
            m_connection->writeReply(reply);
        }
    }
    void startStream(int status, const QList<QPair<QByteArray, QByteArray>> &headers) override
    {
        if (m_connection && !m_done && !m_streaming) {
            m_streaming = true;
            m_connection->writeStreamHead(status, headers);
        }
    }
    void writeChunk(const QByteArray &bytes) override
    {
        if (m_connection && m_streaming && !m_done && !bytes.isEmpty())
            m_connection->writeStreamChunk(bytes);
    }
    void endStream() override
    {
        if (m_connection && m_streaming && !m_done) {
            m_done = true;
            m_connection->writeStreamEnd();
        }
    }
    void drop() override
    {
        if (m_connection && !m_done) {
            m_done = true;
            m_connection->abort();
        }
    }
    bool isOpen() const override { return m_connection && !m_done && m_connection->isOpen(); }

private:
    QPointer<HttpConnection> m_connection;
    bool m_done = false;
    bool m_streaming = false;
};

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, ConnectionSlot *slot, HttpServer *server)
    : QObject(socket), m_socket(socket), m_slot(slot), m_server(server), m_budget(server->m_budget)
{
    socket->setReadBufferSize(kSocketReadAhead);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpConnection::onTimeout);
    m_timer.start(m_budget->limits.idleTimeoutMs);
}

HttpConnection::~HttpConnection()
{
    m_buffer.clear();
    m_chunks.reset();
    m_dispatchedBodyBytes = 0;
    updateHeldBytes();
}

bool HttpConnection::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::onReadyRead()
{
    if (!m_socket || m_busy)
        return;
    if (!m_haveHead && m_buffer.isEmpty() && tryHandOverWebSocket())
        return;
    if (!m_requestStarted.isValid())
        m_requestStarted.start();
    m_buffer.append(m_socket->readAll());
    updateHeldBytes();
    if (m_budget->bufferedBytes > m_budget->limits.maxBufferedBytes) {
        fail(503, "server busy: too many request bytes held");
        return;
    }
    if (!m_haveHead) {
        // One bound however the head arrives: in pieces, or whole in one read with its end inside.
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if ((headEnd < 0 ? m_buffer.size() : headEnd) > kMaxHeadBytes) {
            fail(431, "request head too large");
            return;
        }
        if (headEnd < 0) {
            // The whole head within the time limit, however slowly it trickles in.
            const qint64 left = m_budget->limits.requestTimeoutMs - m_requestStarted.elapsed();
            if (left <= 0)
                fail(408, "request timed out");
            else
                m_timer.start(int(left));
            return;
        }
        const QByteArray head = m_buffer.left(headEnd);
        m_buffer.remove(0, headEnd + 4);
        updateHeldBytes();
        if (!parseHead(head))
            return;
        m_haveHead = true;
    }
    if (readBody()) {
        dispatch();
        return;
    }
    // A body that stops coming for this long is given up.
    if (!m_busy)
        m_timer.start(m_budget->limits.requestTimeoutMs);
}

bool HttpConnection::tryHandOverWebSocket()
{
    const QByteArray peeked = m_socket->peek(kMaxHeadBytes);
    const qsizetype headEnd = peeked.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QByteArray lower = peeked.left(headEnd).toLower();
    if (!lower.contains("\r\nupgrade: websocket") || !m_server->m_webSocketPaths)
        return false;
    const QList<QByteArray> requestLine = peeked.left(peeked.indexOf("\r\n")).split(' ');
    if (requestLine.size() < 2)
        return false;
    const QString path = QUrl(QString::fromUtf8(requestLine.at(1))).path();
    if (!m_server->m_webSocketPaths(path))
        return false;
    if (m_slot && !m_slot->hasRoomFor(ConnectionSlot::Use::WebSocket)) {
        fail(503, "too many realtime sockets from this client");
        return true;
    }
    if (m_slot)
        m_slot->setUse(ConnectionSlot::Use::WebSocket);
    QTcpSocket *socket = m_socket;
    // The socket is still deleted once it disconnects: the WebSocket that takes it over never deletes it (it
    // only lets go of it once it is gone), and the TCP server that accepted it would otherwise keep it until the
    // server itself ends.
    disconnect(socket, nullptr, this, nullptr);
    setParent(nullptr);
    deleteLater();
    // The WebSocket server bounds its own messages and reads as it has always read.
    socket->setReadBufferSize(0);
    m_server->m_webSockets->handleConnection(socket);
    return true;
}

bool HttpConnection::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        fail(400, "malformed request line");
        return false;
    }
    m_request = HttpRequest{};
    m_request.clientAddress = m_socket->peerAddress();
    m_request.method = requestLine.at(0).toUpper();
    const QByteArray target = requestLine.at(1);
    const qsizetype question = target.indexOf('?');
    const QByteArray rawPath = question < 0 ? target : target.left(question);
    // A path must be whole UTF-8: decoding stray bytes to U+FFFD would make different paths one.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    m_request.path = utf8.decode(QByteArray::fromPercentEncoding(rawPath));
    if (utf8.hasError()) {
        fail(400, "the path is not valid UTF-8");
        return false;
    }
    m_request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    for (const QByteArray &item : m_request.rawQuery.split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype eq = item.indexOf('=');
        m_request.query.append({decodeQueryPart(eq < 0 ? item : item.left(eq)),
                                eq < 0 ? QString() : decodeQueryPart(item.mid(eq + 1))});
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        m_request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    m_keepAlive = requestLine.at(2) == "HTTP/1.1" && m_request.header("connection").toLower() != "close";
    if (m_request.header("transfer-encoding").toLower().contains("chunked"))
        m_chunks.emplace(m_server->maxBodyBytes());
    else
        m_chunks.reset();
    bool ok = true;
    const QByteArray length = m_request.header("content-length");
    // Two lengths that disagree leave the body's end in doubt (one reader takes the first, another the last):
    // refused, as HTTP/1.1 asks. The same length repeated is harmless.
    for (const auto &[name, value] : std::as_const(m_request.headers)) {
        if (name == "content-length" && value != length)
            ok = false;
    }
    m_contentLength = length.isEmpty() || !ok ? 0 : length.toLongLong(&ok);
    if (!ok || m_contentLength < 0) {
        fail(400, "bad content length");
        return false;
    }
    if (m_contentLength > m_server->maxBodyBytes()) {
        fail(413, "request body too large");
        return false;
    }
    return true;
}

bool HttpConnection::readBody()
{
    if (m_chunks) {
        const ChunkedDecoder::Status status = m_chunks->feed(m_buffer);
        if (status == ChunkedDecoder::Status::Malformed) {
            fail(400, "malformed chunked body");
            return false;
        }
        if (status == ChunkedDecoder::Status::TooLarge) {
            fail(413, "request body too large");
            return false;
        }
        if (status == ChunkedDecoder::Status::NeedMore) {
            updateHeldBytes();
            return false;
        }
        m_request.body = m_chunks->takeBody();
        m_chunks.reset();
        return true;
    }
    if (m_buffer.size() < m_contentLength)
        return false;
    if (m_buffer.size() == m_contentLength) {
        m_request.body = std::exchange(m_buffer, QByteArray());
    } else {
        m_request.body = m_buffer.left(m_contentLength);
        m_buffer.remove(0, m_contentLength);
    }
    return true;
}

void HttpConnection::dispatch()
{
    m_timer.stop();
    m_busy = true;
    m_haveHead = false;
    m_requestStarted.invalidate();
    // The body stays counted until its request is answered: the handler holds it until then.
    m_dispatchedBodyBytes = m_request.body.size();
    updateHeldBytes();
    if (m_slot)
        m_slot->setUse(ConnectionSlot::Use::Busy);
    if (m_slot && m_server->m_userResolver && !m_slot->carriesUser(m_server->m_userResolver->userOf(m_request))) {
        fail(503, "too many connections for this user");
        return;
    }
    auto exchange = std::make_shared<ConnectionExchange>(this);
    if (m_server->m_handler)
        m_server->m_handler(m_request, exchange);
    else
        exchange->reply(HttpReply::empty(404));
}

void HttpConnection::finishRequest()
{
    m_busy = false;
    m_request.body.clear();
    m_dispatchedBodyBytes = 0;
    updateHeldBytes();
    if (!m_keepAlive) {
        m_timer.stop();
        if (m_socket) {
            m_socket->disconnectFromHost();
            if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
                QTimer::singleShot(kRefusalGraceMs, m_socket.data(), &QTcpSocket::abort);
        }
        return;
    }
    if (m_slot)
        m_slot->setUse(ConnectionSlot::Use::Idle);
    m_timer.start(m_budget->limits.idleTimeoutMs);
    if (!m_buffer.isEmpty() || (m_socket && m_socket->bytesAvailable() > 0))
        QTimer::singleShot(0, this, &HttpConnection::onReadyRead);
}

void HttpConnection::updateHeldBytes()
{
    const qint64 held = m_buffer.size() + (m_chunks ? m_chunks->decodedBytes() : 0) + m_dispatchedBodyBytes;
    m_budget->bufferedBytes += held - m_heldBytes;
    m_heldBytes = held;
}

void HttpConnection::onTimeout()
{
    if (m_busy || !m_socket)
        return;
    if (!m_haveHead && m_buffer.isEmpty()) {
        // Idle between requests: closed without a word, as keep-alive allows.
        m_socket->disconnectFromHost();
        return;
    }
    fail(408, "request timed out");
}

void HttpConnection::fail(int status, const QByteArray &message)
{
    m_keepAlive = false;
    m_busy = true;
    // What the refused request sent is dropped at once.
    m_buffer.clear();
    m_chunks.reset();
    updateHeldBytes();
    HttpReply reply = HttpReply::json(status, QJsonObject{{"message", QString::fromUtf8(message)}});
    writeReply(reply);
}

bool HttpConnection::keepsAlive()
{
    // A client that already holds its share of idle connections gets this one closed after the answer, rather
    // than the next client refused.
    if (m_keepAlive && m_slot && !m_slot->hasRoomFor(ConnectionSlot::Use::Idle))
        m_keepAlive = false;
    return m_keepAlive;
}

void HttpConnection::writeReply(const HttpReply &reply)
{
    if (!m_socket)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += keepsAlive() ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (m_request.method != "HEAD")
        out += reply.body;
    m_socket->write(out);
    finishRequest();
}

void HttpConnection::writeStreamHead(int status, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    if (!m_socket)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "Transfer-Encoding: chunked\r\n";
    out += keepsAlive() ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    m_socket->write(out);
    m_streamHeadSent = true;
}

void HttpConnection::writeStreamChunk(const QByteArray &bytes)
{
    if (m_socket)
        m_socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
}

void HttpConnection::writeStreamEnd()
{
    if (!m_socket)
        return;
    m_socket->write("0\r\n\r\n");
    m_streamHeadSent = false;
    finishRequest();
}

void HttpConnection::abort()
{
    // A head and the first byte of the body it announces first: HTTP clients silently resend a request
    // whose connection closed before any byte came back, which would hide the fault (and repeat the work)
    // instead of showing it. The client sees a 200 whose body stops short of its length, which it must take
    // for a reply cut short, never for an answer.
    // A stream already under way is simply cut: its body then ends without its last chunk.
    if (m_socket) {
        if (!m_streamHeadSent)
            m_socket->write("HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n{");
        m_socket->flush();
        m_socket->disconnectFromHost();
        if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
    }
}

} // namespace corvella::backend
