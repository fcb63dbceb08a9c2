/*
 * Runs a backend process for tests and drives it in two ways: HTTP calls, which all pass through
 * request(), and settings files written into its data folder. launch() fills in the address and
 * anon key that later requests use, so a start must succeed before any helper is called. stop()
 * forgets the address but keeps the folder, which lets restart() and restartOnSamePort() carry on
 * with the same data, while start() replaces it. The sign-in and seeding helpers check the status
 * and turn failure into false, -1 or an empty value, so one failed step passes through a chain of
 * them without throwing.
 */
#include "backend_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QTimer>
#include <QUuid>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace corvella::test {
namespace {

// launch() applies this limit twice: once to starting the process and once to the wait for its
// address line.
constexpr int kStartTimeoutMs = 15000;
// Covers one whole request including its body; a reply still unfinished by then is reported as
// status 0.
constexpr int kRequestTimeoutMs = 30000;

// A missing file and a blank one both give an empty array, so callers test for emptiness rather
// than for a file error. Trimming drops the line break that may end a one-line file.
QByteArray readTrimmed(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The unpadded URL alphabet that JWT parts use: the bytes FB FF give "-_8", where plain base64
// gives "+/8=".
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

QByteArray BackendFixture::Reply::header(const QByteArray &name) const
{
    // The first match wins when a header name occurs more than once; an absent header and an empty
    // one look the same to the caller.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

BackendFixture::BackendFixture(QStringList extraArgs) : m_extraArgs(std::move(extraArgs)) {}

BackendFixture::~BackendFixture()
{
    stop();
}

bool BackendFixture::start()
{
    // The old server has to end before m_dir is replaced, since replacing it deletes the folder
    // that server works in.
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    return m_dir->isValid() && launch();
}

bool BackendFixture::restart()
{
    // Fails before a first start(), when there is no folder to return to. The server gets port 0
    // again, so the address may change and url() has to be read anew.
    stop();
    return m_dir && m_dir->isValid() && launch();
}

bool BackendFixture::restartOnSamePort()
{
    // Read before stop(), which clears m_url. Without an address QUrl::port() gives -1, so the
    // port > 0 test below turns down a fixture that isn't started instead of launching on a random
    // port.
    const int port = m_url.port();
    stop();
    return m_dir && m_dir->isValid() && port > 0 && launch(port);
}

// Port 0 lets the system pick a free port, which is why the real address is taken from the
// server's output. Success means that the address line was read and the anon key file was not
// empty.
bool BackendFixture::launch(int port)
{
    const QString binary = qEnvironmentVariable("CORVELLA_BACKEND_BIN");
    if (binary.isEmpty()) {
        qWarning("CORVELLA_BACKEND_BIN is not set");
        return false;
    }
    m_process = std::make_unique<QProcess>();
    // Keeps error output out of the text searched for the address, and available for the warning
    // on failure.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
#ifdef Q_OS_LINUX
    // A test that crashes or is killed on a time-out never reaches stop(); the server must not outlive it,
    // or it keeps the test runner's output pipes (and any lock a caller holds) open for good.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    m_process->start(binary, QStringList{QStringLiteral("--data"), m_dir->path(), QStringLiteral("--host"),
                                         QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port),
                                         QStringLiteral("--test-hooks")}
                                 + m_extraArgs);
    if (!m_process->waitForStarted(kStartTimeoutMs))
        return false;
    QByteArray output;
    // One deadline for the whole loop: each wait gets only the time that remains, so a server that
    // keeps printing other lines can't extend it.
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (!m_process->waitForReadyRead(int(deadline.remainingTime())))
            break;
        // Gathered across reads because the line may arrive in pieces; it counts only once its
        // line break is there, or a port could be cut short.
        output += m_process->readAllStandardOutput();
        const qsizetype at = output.indexOf("listening on ");
        const qsizetype end = output.indexOf('\n', at);
        if (at >= 0 && end > at) {
            m_url = QUrl(QString::fromUtf8(output.mid(at + 13, end - at - 13).trimmed()));
            m_anonKey = QString::fromUtf8(readTrimmed(QDir(m_dir->path()).filePath(QStringLiteral("anon_key"))));
            return m_url.isValid() && !m_anonKey.isEmpty();
        }
    }
    // Reached on time-out, or when a wait ends without output, as when the server exits early. The
    // error text must be read before stop() destroys the process object.
    qWarning("corvella-backend did not start: %s", m_process->readAllStandardError().constData());
    stop();
    return false;
}

// Asks the server to end, then kills it if it hasn't within 5 seconds. Harmless when nothing runs,
// so the start methods and the destructor call it without checking. The data folder stays.
void BackendFixture::stop()
{
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(5000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        m_process.reset();
    }
    m_url.clear();
}

bool BackendFixture::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

// Read from the data folder at each call rather than kept, so it follows whatever the current
// server wrote there.
QUrl BackendFixture::relayOrigin() const
{
    return QUrl(QString::fromUtf8(readTrimmed(QDir(dataDir()).filePath(QStringLiteral("relay_origin")))));
}

QString BackendFixture::serviceKey() const
{
    return QString::fromUtf8(readTrimmed(QDir(dataDir()).filePath(QStringLiteral("service_role_key"))));
}

QString BackendFixture::dataDir() const
{
    return m_dir ? m_dir->path() : QString();
}

bool BackendFixture::storeVideoCaptions(const QString &videoId, const QByteArray &text)
{
    const QDir folder(QDir(dataDir()).filePath(QStringLiteral("youtube")));
    // An empty path means the working directory to QDir, so without the first test a call before
    // start() would create the folder there. mkpath(".") makes the folder itself and also succeeds
    // when it exists.
    if (dataDir().isEmpty() || !folder.mkpath(QStringLiteral(".")))
        return false;
    QFile file(folder.filePath(videoId + QStringLiteral(".txt")));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Blocks until the reply finishes or the time limit passes. HTTP errors are ordinary results here:
// a 404 comes back with status 404, its headers and its body.
BackendFixture::Reply BackendFixture::request(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body,
                                              const QString &token, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    Reply result;
    // A fresh manager per request: a reused connection that the server drops on purpose would otherwise be
    // retried by the manager and the request sent twice.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    // A full address is used as it stands, which lets tests reach another origin such as
    // relayOrigin(); other values are appended to the server's address and so need their leading
    // slash.
    const QUrl target = pathAndQuery.startsWith(QLatin1String("http")) ? QUrl(pathAndQuery)
                                                                        : QUrl(m_url.toString() + pathAndQuery);
    QNetworkRequest request(target);
    // Redirects are handed back as 3xx replies, so a test can check the status and the Location
    // header.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("apikey", m_anonKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + (token.isEmpty() ? m_anonKey : token).toUtf8());
    // Trimmed only to find the first character; the body goes out unchanged.
    const QByteArray trimmed = body.trimmed();
    if (trimmed.startsWith('{') || trimmed.startsWith('['))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Set last, so a caller's header replaces a default of the same name, such as Authorization or
    // the content type.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // With the loop as context, the timer dies with it when the reply comes first.
    QTimer::singleShot(kRequestTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished()) {
        // Leaves the result at status 0, so a time-out looks like a dropped connection.
        reply->abort();
    } else if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ProxyConnectionRefusedError) {
        result.status = 0; // no HTTP answer: refused, dropped or cut short
    } else {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.headers = reply->rawHeaderPairs();
        result.body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

BackendFixture::Reply BackendFixture::requestJson(const QByteArray &method, const QString &pathAndQuery, const QJsonValue &body,
                                                  const QString &token, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    // A value that is neither array nor object, such as a number or null, becomes an empty object
    // and is sent as {}.
    const QByteArray bytes = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    return request(method, pathAndQuery, bytes, token, headers);
}

QJsonArray BackendFixture::outbox()
{
    return request("GET", QStringLiteral("/__hooks/outbox")).array();
}

QString BackendFixture::latestCode(const QString &email)
{
    const QJsonArray lines = outbox();
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QJsonObject line = lines.at(i).toObject();
        if (line.value(QStringLiteral("to")).toString() == email.toLower())
            return line.value(QStringLiteral("code")).toString();
    }
    return {};
}

QJsonObject BackendFixture::signInSession(const QString &email)
{
    const Reply sent = requestJson("POST", QStringLiteral("/auth/v1/otp"), QJsonObject{{"email", email}, {"create_user", true}});
    if (sent.status != 200)
        return {};
    // latestCode() fetches the outbox while this body is built, so the code request above must
    // have been answered first.
    const Reply verified = requestJson("POST", QStringLiteral("/auth/v1/verify"),
                                       QJsonObject{{"type", "email"}, {"email", email}, {"token", latestCode(email)}});
    return verified.status == 200 ? verified.object() : QJsonObject{};
}

QString BackendFixture::signInWithCode(const QString &email)
{
    // A failed sign-in gives an empty object, whose missing key reads as an empty string.
    return signInSession(email).value(QStringLiteral("access_token")).toString();
}

QJsonObject BackendFixture::signInAnonymously()
{
    const Reply reply = requestJson("POST", QStringLiteral("/auth/v1/signup"), QJsonObject{{"data", QJsonObject{}}});
    return reply.status == 200 ? reply.object() : QJsonObject{};
}

QString BackendFixture::userIdOf(const QJsonObject &session)
{
    return session.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toString();
}

bool BackendFixture::injectFault(const QJsonObject &rule)
{
    return requestJson("POST", QStringLiteral("/__hooks/faults"), rule).status == 200;
}

bool BackendFixture::clearFaults()
{
    // This hook and reset() answer success with 204, unlike the hooks that take a JSON body, which
    // are checked for 200.
    return request("DELETE", QStringLiteral("/__hooks/faults")).status == 204;
}

bool BackendFixture::reset()
{
    return request("POST", QStringLiteral("/__hooks/reset")).status == 204;
}

bool BackendFixture::advanceClock(qint64 seconds)
{
    return requestJson("POST", QStringLiteral("/__hooks/clock"), QJsonObject{{"advance_seconds", seconds}}).status == 200;
}

bool BackendFixture::configureRewards(const QJsonObject &settings)
{
    // Whole or not at all: the stand-in reads the file at every call.
    QSaveFile file(QDir(dataDir()).filePath(QStringLiteral("rewards.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(settings).toJson());
    // The result of write() needs no check of its own: after a write error commit() returns false
    // and leaves the previous file in place.
    return file.commit();
}

QString BackendFixture::addReferral(const QString &referrerId, const QString &refereeId, const QJsonObject &fields)
{
    QJsonObject body = fields;
    // Inserted after the caller's fields, so the ids given as arguments win over the same keys in
    // fields.
    body.insert(QStringLiteral("referrer_id"), referrerId);
    body.insert(QStringLiteral("referee_id"), refereeId);
    const Reply reply = requestJson("POST", QStringLiteral("/__hooks/referrals"), body);
    return reply.status == 200 ? reply.object().value(QStringLiteral("id")).toString() : QString();
}

QString BackendFixture::addRewardEntry(const QString &userId, const QJsonObject &entry)
{
    QJsonObject body = entry;
    body.insert(QStringLiteral("user_id"), userId);
    const Reply reply = requestJson("POST", QStringLiteral("/__hooks/reward-entries"), body);
    return reply.status == 200 ? reply.object().value(QStringLiteral("id")).toString() : QString();
}

bool BackendFixture::settleCashout(const QString &cashoutId, const QString &status, const QString &reason)
{
    QJsonObject body{{"id", cashoutId}, {"status", status}};
    // The key is left out rather than sent as an empty string.
    if (!reason.isEmpty())
        body.insert(QStringLiteral("reason"), reason);
    return requestJson("POST", QStringLiteral("/__hooks/reward-cashouts"), body).status == 200;
}

bool BackendFixture::setAppConfig(const QJsonObject &config)
{
    return requestJson("PUT", QStringLiteral("/__hooks/app-config"), config).status == 200;
}

int BackendFixture::sendPush(const QString &userId, const QJsonObject &notification, const QJsonObject &data)
{
    const Reply reply = requestJson("POST", QStringLiteral("/__hooks/push"),
                                    QJsonObject{{"user_id", userId}, {"notification", notification}, {"data", data}});
    // Keeps "no device" apart from failure: 0 is a valid count, while an answer without a number
    // under "sent" gives -1.
    return reply.status == 200 ? reply.object().value(QStringLiteral("sent")).toInt(-1) : -1;
}

QJsonObject BackendFixture::addNotification(const QString &userId, const QJsonObject &fields)
{
    QJsonObject body = fields;
    body.insert(QStringLiteral("user_id"), userId);
    const Reply reply = requestJson("POST", QStringLiteral("/__hooks/notification"), body);
    return reply.status == 200 ? reply.object() : QJsonObject();
}

void BackendFixture::configureGoogleIssuer(const QString &issuer, const QString &audience)
{
    m_issuer = issuer;
    m_audience = audience;
    // A new random secret at each call, so ID tokens made before a second call no longer match the
    // file. The file lives in the data folder: after another start() it has to be written again,
    // though the members keep their values.
    m_issuerSecret = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    writeGoogleIssuer();
}

void BackendFixture::configureGoogleClient(const QString &clientSecret)
{
    m_clientSecret = clientSecret;
    writeGoogleIssuer();
}

// Writes the whole file from the members, so either configure method keeps what the other has set.
// The client keys appear only once a client secret is set.
void BackendFixture::writeGoogleIssuer()
{
    QJsonObject config{{"issuer", m_issuer}, {"audience", m_audience}, {"hs256_secret", QString::fromUtf8(m_issuerSecret)}};
    if (!m_clientSecret.isEmpty()) {
        config.insert("client_id", m_audience);
        config.insert("client_secret", m_clientSecret);
    }
    QFile file(QDir(dataDir()).filePath(QStringLiteral("google_issuer.json")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(config).toJson());
}

void BackendFixture::configureReviewSignIn(const QMap<QString, QString> &codes, int maxAttemptsPerMinute)
{
    QJsonArray accounts;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        accounts.append(QJsonObject{{"email", it.key()}, {"code", it.value()}});
    QFile file(QDir(dataDir()).filePath(QStringLiteral("review_sign_in.json")));
    if (file.open(QIODevice::WriteOnly)) {
        // An empty map still writes the file, with enabled false and no accounts, replacing the
        // earlier list.
        file.write(QJsonDocument(QJsonObject{{"enabled", !codes.isEmpty()}, {"accounts", accounts},
                                             {"max_attempts_per_minute", maxAttemptsPerMinute}})
                       .toJson());
    }
}

bool BackendFixture::configureAppUpdates(const QJsonObject &catalogue)
{
    // Whole or not at all: the stand-in reads the file at every check.
    QSaveFile file(QDir(dataDir()).filePath(QStringLiteral("app_updates.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(catalogue).toJson());
    return file.commit();
}

QString BackendFixture::makeGoogleIdToken(const QString &subject, const QString &email, qint64 lifetimeSeconds) const
{
    // This computer's clock, which advanceClock() doesn't move. A negative lifetime makes an
    // expired token: -60 puts exp a minute before iat.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject claims{{"iss", m_issuer}, {"aud", m_audience}, {"sub", subject}, {"email", email},
                             {"email_verified", true}, {"iat", now}, {"exp", now + lifetimeSeconds}};
    // The signature covers exactly these bytes, header and claims joined by a dot, so the same
    // array is signed and sent. The key is the one from the latest configureGoogleIssuer().
    const QByteArray input = base64Url(R"({"alg":"HS256","typ":"JWT"})") + '.'
                             + base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(input + '.' + base64Url(QMessageAuthenticationCode::hash(input, m_issuerSecret, QCryptographicHash::Sha256)));
}

} // namespace corvella::test
