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
    // The bounds one client meets (see http/http_limits.h), each with an option of its own.
    auto httpBudget = std::make_shared<HttpBudget>();
    HttpLimits &limits = httpBudget->limits;
    struct LimitOption {
        QCommandLineOption option;
        qint64 *value;
    };
    qint64 idleTimeoutMs = limits.idleTimeoutMs;
    qint64 requestTimeoutMs = limits.requestTimeoutMs;
    qint64 maxConnections = limits.maxConnections;
    const auto limitOption = [](const char *name, const char *description, const char *valueName, qint64 *value) {
        return LimitOption{QCommandLineOption(QLatin1String(name), QLatin1String(description), QLatin1String(valueName),
                                              QString::number(*value)),
                           value};
    };
    const QList<LimitOption> limitOptions{
        limitOption("http-idle-timeout-ms", "Close a connection idle between requests this long.", "MS", &idleTimeoutMs),
        limitOption("http-request-timeout-ms", "Answer 408 to a request head slower or a body stalled this long.", "MS",
                    &requestTimeoutMs),
        limitOption("http-max-connections", "Refuse connections beyond this many open ones.", "N", &maxConnections),
        limitOption("http-max-buffered-bytes", "Refuse requests while this many request bytes are held.", "BYTES",
                    &limits.maxBufferedBytes),
    };
    for (const LimitOption &each : limitOptions)
        parser.addOption(each.option);
    parser.addOptions({dataOption, hostOption, portOption, relayPortOption, hooksOption, expiryOption, speechModelOption,
                       speechWorkersOption});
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
    for (const LimitOption &each : limitOptions) {
        *each.value = parser.value(each.option).toLongLong(&ok);
        if (!ok || *each.value < 1 || (each.value != &limits.maxBufferedBytes && *each.value > std::numeric_limits<int>::max()))
            return fail(QStringLiteral("--%1 must be a positive number").arg(each.option.names().constFirst()));
    }
    limits.idleTimeoutMs = int(idleTimeoutMs);
    limits.requestTimeoutMs = int(requestTimeoutMs);
    limits.maxConnections = int(maxConnections);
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
