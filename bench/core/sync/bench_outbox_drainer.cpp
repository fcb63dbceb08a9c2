// Replaying 1,000 queued note edits through the outbox drainer against the stand-in backend, beside the same
// 1,000 conditional updates sent as plain HTTP requests (Qt's network access manager, none of our client's
// code), one after another as the drainer sends them, each reply read whole. The drainer adds our client, its
// outbox reads and one durable commit per acknowledged edit (row removal and cache write) on top of them.
// Goals: the drainer within 1.5x of the bare requests, and at least 500 edits a second.
#include "backend_client/backend_client.h"
#include "bench_goals.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/outbox_drainer.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <memory>

using namespace corvella;

namespace {

constexpr int kEdits = 1000;

struct Backend
{
    test::BackendFixture fixture;
    std::unique_ptr<BackendClient> client;
    QString userId;
    QList<QString> noteIds;

    Backend()
    {
        if (!fixture.start())
            qFatal("the stand-in backend did not start");
        BackendClientOptions options;
        options.url = fixture.url();
        options.publicKey = fixture.anonKey();
        options.auth.autoRefreshToken = false;
        client = std::make_unique<BackendClient>(std::move(options));
        QCoro::waitFor(client->initialize());
        const QString email = QStringLiteral("bench@example.com");
        QCoro::waitFor(client->auth().signInWithOtp(email));
        const AuthResponse signedIn = QCoro::waitFor(client->auth().verifyOtp(email, fixture.latestCode(email), OtpType::email));
        userId = signedIn.session->user.id;
        QJsonArray rows;
        for (int i = 0; i < kEdits; ++i)
            rows.append(QJsonObject{{QStringLiteral("title"), QStringLiteral("Note %1").arg(i)}, {QStringLiteral("refined_text"), QStringLiteral("text")}});
        const PostgrestResponse stored = QCoro::waitFor(client->from(QStringLiteral("notes")).insert(rows).select(QStringLiteral("id")).execute());
        for (const QJsonValue &row : stored.rows())
            noteIds.append(row.toObject().value(QStringLiteral("id")).toString());
    }

    // Each note's current updated_at, the base an offline edit of it would carry.
    QHash<QString, QString> bases()
    {
        QHash<QString, QString> result;
        const PostgrestResponse rows = QCoro::waitFor(client->from(QStringLiteral("notes")).select(QStringLiteral("id,updated_at")).execute());
        for (const QJsonValue &row : rows.rows())
            result.insert(row.toObject().value(QStringLiteral("id")).toString(), row.toObject().value(QStringLiteral("updated_at")).toString());
        return result;
    }
};

// Started in main, inside the application's lifetime, and stopped before it ends.
Backend *g_backend = nullptr;

Backend &backend()
{
    return *g_backend;
}

QJsonObject editColumns(int round, int i)
{
    return QJsonObject{{QStringLiteral("title"), QStringLiteral("Edited %1.%2").arg(round).arg(i)}};
}

void drainerReplay(benchmark::State &state)
{
    Backend &b = backend();
    QTemporaryDir dir;
    LocalCacheDb cache(dir.path());
    OutboxDrainer drainer(b.client.get(), &cache, OutboxReplayers{registerNotesOutboxReplayers});
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QHash<QString, QString> bases = b.bases();
        for (int i = 0; i < kEdits; ++i) {
            const QString id = b.noteIds.at(i);
            QCoro::waitFor(cache.outbox().enqueueOp(id, QStringLiteral("update"),
                                           QJsonObject{{QStringLiteral("columns"), editColumns(round, i)}, {QStringLiteral("base"), bases.value(id)}},
                                           b.userId));
        }
        ++round;
        state.ResumeTiming();
        if (!QCoro::waitFor(drainer.drain()))
            state.SkipWithError("the drain left rows behind");
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

// One conditional update as the drainer's replay sends it (the row back in the reply), by hand.
QNetworkRequest bareUpdate(const Backend &b, const QString &id, const QString &base)
{
    QUrl url = b.fixture.url();
    url.setPath(QStringLiteral("/rest/v1/notes"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QStringLiteral("eq.") + id);
    query.addQueryItem(QStringLiteral("updated_at"), QStringLiteral("eq.") + QString::fromLatin1(QUrl::toPercentEncoding(base)));
    query.addQueryItem(QStringLiteral("select"), QStringLiteral("*"));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("apikey", b.fixture.anonKey().toUtf8());
    request.setRawHeader("Authorization", "Bearer " + b.client->auth().currentSession()->accessToken.toUtf8());
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Prefer", "return=representation");
    return request;
}

void bareRequests(benchmark::State &state)
{
    Backend &b = backend();
    QNetworkAccessManager network;
    int round = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        const QHash<QString, QString> bases = b.bases();
        ++round;
        state.ResumeTiming();
        for (int i = 0; i < kEdits; ++i) {
            const QString id = b.noteIds.at(i);
            const QByteArray body = QJsonDocument(editColumns(round, i)).toJson(QJsonDocument::Compact);
            QNetworkReply *reply = network.sendCustomRequest(bareUpdate(b, id, bases.value(id)), "PATCH", body);
            QEventLoop wait;
            QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
            if (!reply->isFinished())
                wait.exec();
            const QByteArray answer = reply->readAll();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            reply->deleteLater();
            // The edit applied: the row comes back (a base that no longer matched would give none).
            const QJsonDocument rows = QJsonDocument::fromJson(answer);
            if (status != 200 || !rows.isArray() || rows.array().size() != 1) {
                state.SkipWithError("a bare update was not applied");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

} // namespace

// Both sides wait on the same stand-in, which shares the benchmark's processors: their runs are interleaved, so
// that a change in the machine's load falls on both.
BENCHMARK(drainerReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(bareRequests)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    // Requests and the cache answer through the event loop.
    QCoreApplication app(argc, argv);
    auto started = std::make_unique<Backend>();
    g_backend = started.get();
    const int exitCode = bench::runInterleavedWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        const std::optional<double> drainer = times.msPerIteration("drainerReplay");
        const std::optional<double> bare = times.msPerIteration("bareRequests");
        bench::reportRatioGoal("Replay of 1,000 queued edits by the drainer vs the same requests sent as plain HTTP",
                               drainer, bare, "ms", 1.5);
        const auto perSecond = [](std::optional<double> ms) {
            return ms && *ms > 0 ? std::optional<double>(kEdits * 1000.0 / *ms) : std::nullopt;
        };
        bench::reportGoal("Replay of 1,000 queued edits by the drainer, edits a second (anchor: plain HTTP requests)",
                          perSecond(drainer), perSecond(bare), "edits/s", bench::Goal::valueAtLeast(500));
    });
    g_backend = nullptr;
    return exitCode;
}
