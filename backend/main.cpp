#include "core/api_router.h"
#include "core/backend_context.h"
#include "core/registries.h"
#include "hooks/fault_hooks.h"
#include "http/http_server.h"
#include "logging/log.h"
#include "realtime/realtime_hub.h"
#include "speech/transcription_jobs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QWebSocket>

#include <cstdio>
#include <limits>
#include <memory>

using namespace corvella;
using namespace corvella::backend;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "corvella-backend: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvella-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in backend: auth, REST, functions, storage and realtime on loopback."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("DIR"));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to bind (default 127.0.0.1)."),
                                        QStringLiteral("HOST"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0 = any free port)."), QStringLiteral("N"),
                                        QStringLiteral("0"));
    const QCommandLineOption relayPortOption(QStringLiteral("relay-port"), QStringLiteral("Port of the /sbr relay origin (0 = any)."),
                                             QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption hooksOption(QStringLiteral("test-hooks"), QStringLiteral("Serve the test hooks under /__hooks/."));
    const QCommandLineOption expiryOption(QStringLiteral("jwt-expiry"), QStringLiteral("Access token lifetime in seconds."),
                                          QStringLiteral("SECONDS"), QStringLiteral("3600"));
    const QCommandLineOption speechModelOption(QStringLiteral("speech-model"),
                                               QStringLiteral("Folder of the English speech model (default: the one found when built)."),
                                               QStringLiteral("DIR"), SpeechModel::defaultFolder());
    const QCommandLineOption speechWorkersOption(QStringLiteral("speech-workers"),
                                                 QStringLiteral("Threads that decode speech, each with its own model (default 2)."),
                                                 QStringLiteral("N"), QStringLiteral("2"));
    const HttpLimits httpDefaults;
    const QCommandLineOption idleTimeoutOption(QStringLiteral("http-idle-timeout-ms"),
                                               QStringLiteral("Close a connection idle between requests this long."),
                                               QStringLiteral("MS"), QString::number(httpDefaults.idleTimeoutMs));
    const QCommandLineOption requestTimeoutOption(QStringLiteral("http-request-timeout-ms"),
                                                  QStringLiteral("Answer 408 to a request head slower or a body stalled this long."),
                                                  QStringLiteral("MS"), QString::number(httpDefaults.requestTimeoutMs));
    const QCommandLineOption maxConnectionsOption(QStringLiteral("http-max-connections"),
                                                  QStringLiteral("Refuse connections beyond this many open ones."),
                                                  QStringLiteral("N"), QString::number(httpDefaults.maxConnections));
    const QCommandLineOption maxBufferedOption(QStringLiteral("http-max-buffered-bytes"),
                                               QStringLiteral("Refuse requests while this many request bytes are held."),
                                               QStringLiteral("BYTES"), QString::number(httpDefaults.maxBufferedBytes));
    parser.addOptions({dataOption, hostOption, portOption, relayPortOption, hooksOption, expiryOption, speechModelOption,
                       speechWorkersOption, idleTimeoutOption, requestTimeoutOption, maxConnectionsOption,
                       maxBufferedOption});
    parser.process(app);

    if (!parser.isSet(dataOption))
        return fail(QStringLiteral("--data DIR is required"));
    BackendContext context;
    BackendOptions &options = context.options;
    options.dataDir = QDir(parser.value(dataOption)).absolutePath();
    options.host = parser.value(hostOption);
    bool ok = false;
    options.port = parser.value(portOption).toUShort(&ok);
    if (!ok)
        return fail(QStringLiteral("--port must be a number from 0 to 65535"));
    options.relayPort = parser.value(relayPortOption).toUShort(&ok);
    if (!ok)
        return fail(QStringLiteral("--relay-port must be a number from 0 to 65535"));
    options.accessTokenSeconds = parser.value(expiryOption).toInt(&ok);
    if (!ok || options.accessTokenSeconds < 1)
        return fail(QStringLiteral("--jwt-expiry must be a positive number"));
    options.testHooks = parser.isSet(hooksOption);
    const int speechWorkers = parser.value(speechWorkersOption).toInt(&ok);
    if (!ok || speechWorkers < 1 || speechWorkers > 64)
        return fail(QStringLiteral("--speech-workers must be a number from 1 to 64"));
    auto httpBudget = std::make_shared<HttpBudget>();
    const auto positive = [&parser](const QCommandLineOption &option, qint64 *value) {
        bool valid = false;
        *value = parser.value(option).toLongLong(&valid);
        return valid && *value > 0 && *value <= std::numeric_limits<int>::max();
    };
    qint64 number = 0;
    if (!positive(idleTimeoutOption, &number))
        return fail(QStringLiteral("--http-idle-timeout-ms must be a positive number"));
    httpBudget->limits.idleTimeoutMs = int(number);
    if (!positive(requestTimeoutOption, &number))
        return fail(QStringLiteral("--http-request-timeout-ms must be a positive number"));
    httpBudget->limits.requestTimeoutMs = int(number);
    if (!positive(maxConnectionsOption, &number))
        return fail(QStringLiteral("--http-max-connections must be a positive number"));
    httpBudget->limits.maxConnections = int(number);
    httpBudget->limits.maxBufferedBytes = parser.value(maxBufferedOption).toLongLong(&ok);
    if (!ok || httpBudget->limits.maxBufferedBytes < 1)
        return fail(QStringLiteral("--http-max-buffered-bytes must be a positive number"));
    const QHostAddress address(options.host);
    if (address.isNull())
        return fail(QStringLiteral("--host must be an IP address"));

    if (!QDir().mkpath(options.dataDir))
        return fail(QStringLiteral("cannot create the data folder"));
    QFile::setPermissions(options.dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString error;
    if (!context.keys.load(options.dataDir, &error))
        return fail(error);
    context.mailer.setDataDir(options.dataDir);
    if (!context.db.open(QDir(options.dataDir).filePath(QStringLiteral("backend.sqlite3")), &error)
        || !context.db.migrate(allMigrations(), &error))
        return fail(error);

    FaultHooks faults;
    RpcRegistry rpc;
    FunctionRegistry functions;
    context.faults = &faults;
    context.rpc = &rpc;
    context.functions = &functions;
    for (const Migration &migration : allMigrations()) {
        if (migration.registerHandlers)
            migration.registerHandlers(context);
    }

    TranscriptionJobs speech(&context, SpeechModel::inFolder(parser.value(speechModelOption)), speechWorkers);
    context.speech = &speech;

    ApiRouter router(&context);
    RealtimeHub realtime(&context);
    HttpServer server;
    HttpServer relay;
    server.setHandler([&router](const HttpRequest &request, ExchangePtr exchange) { router.handle(request, exchange, false); });
    relay.setHandler([&router](const HttpRequest &request, ExchangePtr exchange) { router.handle(request, exchange, true); });
    for (HttpServer *each : {&server, &relay}) {
        each->setBudget(httpBudget);
        each->setWebSocketPaths([each, &relay](const QString &path) {
            return path == (each == &relay ? QLatin1String("/sbr/realtime/v1/websocket") : QLatin1String("/realtime/v1/websocket"));
        });
        QObject::connect(each, &HttpServer::webSocketConnected, &realtime, &RealtimeHub::accept);
    }
    if (!server.listen(address, options.port))
        return fail(QStringLiteral("cannot listen on %1:%2").arg(options.host).arg(options.port));
    if (!relay.listen(address, options.relayPort))
        return fail(QStringLiteral("cannot listen on the relay port"));

    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + options.host + QLatin1Char(']') : options.host;
    const QString relayOrigin = QStringLiteral("http://%1:%2").arg(host).arg(relay.port());
    options.siteOrigins = {QStringLiteral("http://%1:%2").arg(host).arg(server.port()), relayOrigin};
    QSaveFile relayFile(QDir(options.dataDir).filePath(QStringLiteral("relay_origin")));
    if (relayFile.open(QIODevice::WriteOnly)) {
        relayFile.write(relayOrigin.toUtf8() + '\n');
        relayFile.commit();
    }
    logLine(QStringLiteral("backend"), QStringLiteral("relay under %1/sbr, probes at /generate_204").arg(relayOrigin));
    speech.resumeUnfinished();
    std::printf("listening on http://%s:%u\n", qPrintable(host), unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
