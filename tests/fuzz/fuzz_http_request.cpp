// The stand-in's HTTP request reader, fed raw bytes as one connection: the request line, headers,
// Content-Length and chunked bodies, pipelined requests and WebSocket upgrades.

#include "fuzz_support.h"
#include "http/http_server.h"

#include <QTcpSocket>
#include <QWebSocket>

using namespace corvella::backend;

namespace {

struct Server
{
    HttpServer http;

    Server()
    {
        // Short waits, so that a request left unfinished ends as soon as the client has gone.
        http.budget().limits.requestTimeoutMs = 200;
        http.budget().limits.idleTimeoutMs = 200;
        http.setMaxBodyBytes(64 * 1024);
        http.setHandler([](const HttpRequest &request, ExchangePtr exchange) {
            HttpReply reply;
            reply.status = 200;
            reply.body = QByteArray::number(request.body.size());
            exchange->reply(reply);
        });
        http.setWebSocketPaths([](const QString &path) { return path == QLatin1String("/realtime/v1/websocket"); });
        QObject::connect(&http, &HttpServer::webSocketConnected, &http, [](QWebSocket *socket) {
            socket->close();
            socket->deleteLater();
        });
        corvella::fuzz::require(http.listen(QHostAddress::LocalHost, 0), "the server listens");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    corvella::fuzz::application<QCoreApplication>();
    static Server *server = new Server;

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server->http.port());
    corvella::fuzz::runUntil([&] { return client.state() == QAbstractSocket::ConnectedState; });
    corvella::fuzz::runUntil([&] { return server->http.budget().connections == 1; });
    client.write(corvella::fuzz::bytes(data, size));
    client.disconnectFromHost();
    // The server's side of the connection goes once it has read what came and seen the client leave; one
    // that stays would hold a connection slot for ever.
    corvella::fuzz::runUntil([&] {
        return client.state() == QAbstractSocket::UnconnectedState && server->http.budget().connections == 0;
    });
    corvella::fuzz::require(server->http.budget().bufferedBytes == 0, "no request bytes held after the connection");
    return 0;
}
