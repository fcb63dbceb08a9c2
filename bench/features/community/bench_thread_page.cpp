// A community thread of 2,000 replies by 20 members, a quarter of them voted for by the reader, opened from
// the stand-in backend: from placing the thread page in an offscreen window to its first frame with every
// reply in its list (the thread, ten pages of replies, their authors and the reader's votes read through the
// community service, the rows turned into the page's model). Beside it, in the same run, the same reads made
// bare by the same backend client, one after another as the service makes them, the rows left as JSON.
// The openings and the bare reads are interleaved at random. Goal: the page within 1.3x of the bare reads.
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "bench_goals.h"
#include "bench_wait.h"
#include "bench_window.h"
#include "core/session/session_providers.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvella;
using bench::BenchWindow;
using bench::benchStage;

namespace {

constexpr int kReplies = 2000;
constexpr int kMembers = 20;
// As the community service reads them.
constexpr int kReplyPage = 200;
constexpr int kIdChunk = 100;

// Runs a task to its end on the event loop.
template<class T>
std::optional<T> pageAwait(QCoro::Task<T> task)
{
    std::optional<T> result;
    bool done = false;
    [](QCoro::Task<T> running, std::optional<T> &into, bool &finished) -> QCoro::Task<> {
        try {
            into = co_await std::move(running);
        } catch (const std::exception &) {
        }
        finished = true;
    }(std::move(task), result, done);
    if (!bench::waitUntil([&done] { return done; }, 120000))
        return std::nullopt;
    return result;
}

OrderOptions pageOrder(bool ascending)
{
    OrderOptions options;
    options.ascending = ascending;
    options.nullsFirst = false;
    return options;
}

QJsonArray paragraphOf(const QString &text) { return QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", text}}}; }

struct Stage
{
    BenchWindow stage{720, 900};
    test::BackendFixture backend;
    BackendClient *client = nullptr;
    QString readerId;
    QString threadId;
    std::unique_ptr<QQmlComponent> pageComponent;
    bool ready = false;

    Stage()
    {
        if (!backend.start())
            return;
        QQmlEngine &engine = stage.engine();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto *scope = new ProviderScope(&engine);
        scope->attachTo(&engine);
        std::unique_ptr<BackendClient> signedIn = test::signedInClient(backend, QStringLiteral("reader@example.com"), readerId);
        if (readerId.isEmpty() || !signedIn->auth().currentSession())
            return;
        const QString readerToken = signedIn->auth().currentSession()->accessToken;
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(signedIn));
        scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
        client = &scope->read(supabaseClientProvider);
        if (!seed(readerToken))
            return;
        pageComponent = std::make_unique<QQmlComponent>(
            &engine, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Community/CommunityThreadScreen.qml")));
        if (!pageComponent->isReady()) {
            qWarning("%s", qPrintable(pageComponent->errorString()));
            return;
        }
        ready = true;
    }

    // The reader's question, 2,000 replies by 20 other members (each member's in one request), and the
    // reader's votes on every fourth reply.
    bool seed(const QString &readerToken)
    {
        threadId = insert(QStringLiteral("community_threads"),
                          QJsonArray{QJsonObject{{"type", "question"},
                                                 {"title", "How do I keep a long meeting's transcript tidy?"},
                                                 {"body", paragraphOf(QStringLiteral("What works for you?"))}}},
                          readerToken)
                       .value(0);
        if (threadId.isEmpty())
            return false;
        QStringList replyIds;
        for (int member = 0; member < kMembers; ++member) {
            const QString token = backend.signInWithCode(QStringLiteral("member%1@example.com").arg(member));
            QJsonArray rows;
            for (int i = member; i < kReplies; i += kMembers) {
                rows.append(QJsonObject{
                    {"thread_id", threadId},
                    {"body", paragraphOf(QStringLiteral("Reply %1: I split it by speaker first, then fold each topic under "
                                                        "a heading, and keep the actions at the end.")
                                             .arg(i))}});
            }
            const QStringList ids = insert(QStringLiteral("community_replies"), rows, token);
            if (ids.size() != rows.size())
                return false;
            replyIds << ids;
        }
        QJsonArray votes;
        for (int i = 0; i < replyIds.size(); i += 4)
            votes.append(QJsonObject{{"user_id", readerId}, {"target_type", "reply"}, {"target_id", replyIds.at(i)}});
        return insert(QStringLiteral("community_votes"), votes, readerToken).size() == votes.size();
    }

    QStringList insert(const QString &table, const QJsonArray &rows, const QString &token)
    {
        const auto reply = backend.requestJson("POST", QStringLiteral("/rest/v1/%1?select=id").arg(table), rows, token,
                                               {{"Prefer", "return=representation"}});
        QStringList ids;
        for (const QJsonValue &row : reply.array())
            ids << row.toObject().value(QStringLiteral("id")).toVariant().toString();
        return ids;
    }

    // Places the page and answers the milliseconds to its first frame with every reply in its list.
    std::optional<double> openPage()
    {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QQuickItem> page = stage.place(*pageComponent, {{QStringLiteral("threadId"), threadId}}, true);
        if (!page)
            return std::nullopt;
        auto *model = page->property("model").value<QObject *>();
        auto *list = page->property("list").value<QObject *>();
        const bool loaded = model && list && bench::waitUntil([&] {
            return !model->property("loading").toBool() && model->property("found").toBool()
                && list->property("count").toInt() == kReplies;
        }, 120000);
        if (!loaded)
            return std::nullopt;
        stage.awaitSwap();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The view the page counted on opening goes out after it; let it go before the next measure.
        bench::waitUntil([] { return false; }, 200);
        return ms;
    }

    QCoro::Task<int> bareReads()
    {
        int rows = 0;
        PostgrestQuery thread = client->from(QStringLiteral("community_threads"));
        thread.select().eq(QStringLiteral("id"), threadId).maybeSingle();
        const PostgrestResponse threadRow = co_await thread.execute();
        rows += threadRow.data.isObject() ? 1 : 0;
        QStringList authors{threadRow.data.toObject().value(QStringLiteral("author_id")).toString()};
        QStringList targets{threadId};
        for (int page = 0;; ++page) {
            PostgrestQuery replies = client->from(QStringLiteral("community_replies"));
            replies.select().eq(QStringLiteral("thread_id"), threadId);
            replies.order(QStringLiteral("is_answer"), pageOrder(false)).order(QStringLiteral("created_at"), pageOrder(true));
            replies.order(QStringLiteral("id"), pageOrder(true)).range(page * kReplyPage, page * kReplyPage + kReplyPage - 1);
            const PostgrestResponse response = co_await replies.execute();
            const QJsonArray pageRows = response.rows();
            for (const QJsonValue &row : pageRows) {
                const QString author = row.toObject().value(QStringLiteral("author_id")).toString();
                if (!authors.contains(author))
                    authors << author;
                targets << row.toObject().value(QStringLiteral("id")).toString();
            }
            rows += int(pageRows.size());
            if (pageRows.size() < kReplyPage)
                break;
        }
        for (qsizetype start = 0; start < authors.size(); start += kIdChunk) {
            PostgrestQuery profiles = client->from(QStringLiteral("community_profiles"));
            profiles.select(QStringLiteral("id,display_name,avatar_url")).in(QStringLiteral("id"), authors.mid(start, kIdChunk));
            rows += int((co_await profiles.execute()).rows().size());
        }
        for (qsizetype start = 0; start < targets.size(); start += kIdChunk) {
            PostgrestQuery votes = client->from(QStringLiteral("community_votes"));
            votes.select(QStringLiteral("target_id")).eq(QStringLiteral("user_id"), readerId);
            votes.in(QStringLiteral("target_id"), targets.mid(start, kIdChunk));
            rows += int((co_await votes.execute()).rows().size());
        }
        co_return rows;
    }

    std::optional<double> readBare()
    {
        QElapsedTimer clock;
        clock.start();
        const std::optional<int> rows = pageAwait(bareReads());
        if (!rows || *rows < 1 + kReplies)
            return std::nullopt;
        return double(clock.nsecsElapsed()) / 1e6;
    }
};

void openToFirstFrame(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    bench::timeEachIteration(state, s.ready ? "" : "the thread or the page could not be prepared", [&s] { return s.openPage(); },
                             "the page did not show every reply");
}

void bareReads(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    bench::timeEachIteration(state, s.ready ? "" : "the thread could not be prepared", [&s] { return s.readBare(); },
                             "the bare reads did not come back whole");
}

} // namespace

BENCHMARK(openToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9);
BENCHMARK(bareReads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    return bench::runOffscreenBenchmarks<Stage>(
        argc, argv,
        [](const bench::RecordingReporter &times) {
            bench::reportRatioGoal("A thread of 2,000 replies opened from the stand-in to the page's first frame, vs the same reads made bare",
                                   times.msPerIteration("openToFirstFrame"), times.msPerIteration("bareReads"), "ms", 1.3);
        },
        [] { QQuickStyle::setStyle(QStringLiteral("Material")); },
        // Both sides wait on the stand-in, which shares the benchmark's processors: openings and bare reads
        // take turns at random, so that the machine's load moving between two series falls on both alike.
        true);
}
