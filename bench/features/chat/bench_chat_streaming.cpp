// A streamed answer on screen: a 10,000-word answer (English and Burmese paragraphs, lists and a table) from the
// stand-in in pieces of 1 to 64 bytes at 1,000 words a second, read by the send controller and shown in the
// streamed answer of an offscreen window, while a 1 ms probe timer measures how late the event loop answers.
// The anchor is a bare network read of the same scripted reply in the same run (Qt's network access manager,
// none of our code): its first and last byte.
// Once the reply has ended, the stored answer is shown as a thread shows it when it lists the stored answer in
// the copy's place: in the same step the streamed text goes and the stored answer's bubble is made beside the
// streamed copy, offered to take the copy's bubble over, until it is made and drawn.
// Goals: first text on screen within 33 ms of the bare read's first byte; no frame while streaming and no stall
// of the event loop from the first piece until the stored answer shows over 16 ms; last text on screen within
// 100 ms of the bare read's last byte. Beside them, without a goal: the time from the last text until the
// stored answer is made and drawn.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "bench_window.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/chat/send/chat_send_controller.h"
#include "features/chat/chat_live_text.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace corvella;
using bench::BenchWindow;
using bench::benchStage;

namespace {

constexpr int kWords = 10000;
constexpr int kWordsPerSecond = 1000;

QCoro::Task<QString> benchDeviceId()
{
    co_return QStringLiteral("device-bench-chat");
}

// Paragraphs of both scripts, bullet lists and a table, until the answer holds kWords words.
QString longAnswer()
{
    const QStringList english{QStringLiteral("the"), QStringLiteral("budget"), QStringLiteral("review"), QStringLiteral("moves"),
                              QStringLiteral("to"), QStringLiteral("Friday"), QStringLiteral("after"), QStringLiteral("the"),
                              QStringLiteral("board"), QStringLiteral("meets")};
    const QStringList burmese{QStringLiteral("အစည်းအဝေး"), QStringLiteral("ကို"), QStringLiteral("သောကြာနေ့"), QStringLiteral("သို့"),
                              QStringLiteral("ရွှေ့"), QStringLiteral("ပါမယ်")};
    QString text;
    int words = 0;
    int block = 0;
    while (words < kWords) {
        QStringList line;
        const QStringList &source = block % 2 == 0 ? english : burmese;
        switch (block % 4) {
        case 0:
        case 1:
            for (int i = 0; i < 40; ++i)
                line.append(source.at((block + i) % source.size()));
            text += line.join(u' ') + QStringLiteral(".\n\n");
            words += 40;
            break;
        case 2:
            for (int item = 0; item < 5; ++item)
                text += QStringLiteral("- **Point %1** ").arg(item + 1) + english.mid(0, 6).join(u' ') + u'\n';
            text += u'\n';
            words += 5 * 8;
            break;
        default:
            text += QStringLiteral("| Owner | Task | Due |\n|---|---|---|\n");
            for (int row = 0; row < 4; ++row)
                text += QStringLiteral("| Ana | send the budget | 2025-05-0%1 |\n").arg(row + 1);
            text += u'\n';
            words += 4 * 5 + 3;
        }
        ++block;
    }
    return text;
}

// Pieces of 1 to 64 bytes (in a fixed pseudo-random order), never splitting a character.
QStringList piecesOf(const QString &text)
{
    QStringList pieces;
    quint32 seed = 12345;
    int at = 0;
    while (at < text.size()) {
        seed = seed * 1103515245u + 12345u;
        const int wanted = 1 + int((seed >> 16) % 64);
        int end = at;
        int bytes = 0;
        while (end < text.size()) {
            const int width = text.at(end).isHighSurrogate() ? 2 : 1;
            const int size = text.mid(end, width).toUtf8().size();
            if (bytes > 0 && bytes + size > wanted)
                break;
            bytes += size;
            end += width;
        }
        pieces.append(text.mid(at, end - at));
        at = end;
    }
    return pieces;
}

// What one run measured, in milliseconds from the start of its request.
struct Run
{
    double firstText = -1;
    double lastText = -1;
    double worstFrame = 0;
    double worstStall = 0;
    // From the last text on screen until the stored answer is made and drawn, and the longest stall meanwhile.
    double storedShown = -1;
    double storedStall = 0;
};

struct Stage
{
    QTemporaryDir dir;
    test::BackendFixture backend;
    BenchWindow window{420, 800};
    ProviderScope *scope = nullptr;
    BackendClient *client = nullptr;
    std::unique_ptr<QQmlComponent> bubble;
    std::unique_ptr<QQmlComponent> storedBubble;
    QString userId;
    QString sessionId;
    QString answer;
    QStringList pieces;
    int intervalMs = 1;
    bool ready = false;

    Stage()
    {
        QQmlEngine &engine = window.engine();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        scope = new ProviderScope(&engine);
        scope->attachTo(&engine);
        const QString folder = dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        if (!backend.start())
            return;
        std::unique_ptr<BackendClient> made = test::signedInClient(backend, QStringLiteral("bench@example.com"), userId);
        client = made.get();
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(made));
        scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
        scope->overrideWith(apiClientProvider, [](ProviderScope &owner) {
            ApiClientOptions options;
            options.deviceId = benchDeviceId;
            return std::make_unique<ApiClient>(owner.read(supabaseClientProvider), options);
        });
        const QJsonObject row{{"title", "Streaming"}, {"scope", "all"}, {"user_id", userId}};
        const QJsonArray stored = awaitTask(scope->read(supabaseClientProvider).from("chat_sessions").insert(QJsonArray{row}).select().execute()).rows();
        if (stored.isEmpty())
            return;
        sessionId = stored.first().toObject().value("id").toString();
        answer = longAnswer();
        pieces = piecesOf(answer);
        intervalMs = std::max(1, int(1000.0 * kWords / kWordsPerSecond / pieces.size()));
        // With a live text of its own, which the run sets from C++ as a host does.
        bubble = std::make_unique<QQmlComponent>(&engine);
        bubble->setData("import Corvella.Chat\nChatStreamedAnswer { liveText: ChatLiveText {} }\n", QUrl());
        storedBubble = std::make_unique<QQmlComponent>(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Chat/ChatStoredAnswerBubble.qml")));
        ready = !userId.isEmpty() && bubble->isReady() && storedBubble->isReady();
        if (!bubble->isReady())
            qWarning("%s", qPrintable(bubble->errorString()));
        if (!storedBubble->isReady())
            qWarning("%s", qPrintable(storedBubble->errorString()));
    }

    bool script()
    {
        return backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"status", 200},
                                               {"chunks", QJsonArray::fromStringList(pieces)}, {"interval_ms", intervalMs}});
    }
};

// The longest wait of a 1 ms timer beyond its interval, while it runs.
class StallProbe
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = m_clock.nsecsElapsed() / 1e6;
            m_worst = std::max(m_worst, now - m_last - 1);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double worst() const { return m_worst; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_worst = 0;
};

Run bareRead(Stage &s)
{
    Run run;
    if (!s.script())
        return run;
    QNetworkAccessManager network;
    QUrl url = s.backend.url();
    url.setPath(QStringLiteral("/functions/v1/chat-messages"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("apikey", s.backend.anonKey().toUtf8());
    const auto &session = s.client->auth().currentSession();
    request.setRawHeader("Authorization", "Bearer " + (session ? session->accessToken.toUtf8() : QByteArray()));
    const QByteArray body = QJsonDocument(QJsonObject{{"sessionId", s.sessionId}, {"message", "Tell me everything"}}).toJson();
    StallProbe probe;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = network.post(request, body);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (run.firstText < 0)
            run.firstText = clock.nsecsElapsed() / 1e6;
        reply->readAll();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    run.lastText = clock.nsecsElapsed() / 1e6;
    run.worstStall = probe.worst();
    reply->deleteLater();
    return run;
}

// The stored answer that takes the streamed copy's place once the thread is read again, made beside it while
// the probe runs on: until it says it is made and a frame shows it.
void showStoredAnswer(Stage &s, QQuickItem &streamed, ChatLiveText &live, Run &run, const QElapsedTimer &clock)
{
    const QVariantMap message{{QStringLiteral("id"), QStringLiteral("stored")}, {QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), s.answer.trimmed()}, {QStringLiteral("createdAt"), QDateTime::currentDateTime()}};
    StallProbe probe;
    // The thread lists the stored answer and the streamed text goes, in one step.
    streamed.setProperty("messages", QVariantList{message});
    live.setText(QString());
    // Made in the window, as a thread's row is made in its list.
    std::unique_ptr<QQuickItem> stored(qobject_cast<QQuickItem *>(s.storedBubble->beginCreate(s.window.engine().rootContext())));
    if (!stored)
        return;
    stored->setParentItem(s.window.window().contentItem());
    stored->setSize(s.window.window().contentItem()->size());
    s.storedBubble->setInitialProperties(stored.get(), {{QStringLiteral("message"), message},
                                                        {QStringLiteral("streamed"), QVariant::fromValue<QObject *>(&streamed)}});
    s.storedBubble->completeCreate();
    // Hidden while it is made, as the thread's row is.
    if (!stored->property("ready").toBool())
        stored->setVisible(false);
    QElapsedTimer waiting;
    waiting.start();
    while (!stored->property("ready").toBool() && waiting.elapsed() < 20000)
        s.window.awaitSwap();
    stored->setVisible(true);
    s.window.awaitSwap();
    if (stored->property("ready").toBool())
        run.storedShown = clock.nsecsElapsed() / 1e6 - run.lastText;
    run.storedStall = probe.worst();
}

Run shownRun(Stage &s)
{
    Run run;
    if (!s.script())
        return run;
    std::unique_ptr<QQuickItem> bubble = s.window.place(*s.bubble, {}, true);
    // The live text as a host gives it: the controller's shown text, set in C++ at each change.
    auto *liveText = qobject_cast<ChatLiveText *>(bubble ? bubble->property("liveText").value<QObject *>() : nullptr);
    if (!liveText)
        return run;
    ChatLiveText &live = *liveText;
    s.window.awaitSwap();
    ChatSendController controller(s.scope);
    controller.setThreadSessionId(s.sessionId);
    QQuickWindow &window = s.window.window();
    QElapsedTimer clock;
    int syncedLength = 0;
    double syncStart = 0;
    const int finalLength = int(s.answer.trimmed().size());
    QObject::connect(&controller, &ChatSendController::sendStateChanged, bubble.get(), [&] {
        if (!controller.shownText().isEmpty())
            live.setText(controller.shownText());
    });
    // The text the streamed answer's bubble shows, as the frame takes it.
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, bubble.get(), [&] {
        const QObject *shown = bubble->property("bubble").value<QObject *>();
        syncedLength = shown ? int(shown->property("text").toString().size()) : 0;
        syncStart = clock.nsecsElapsed() / 1e6;
    }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, bubble.get(), [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        run.worstFrame = std::max(run.worstFrame, now - syncStart);
        if (syncedLength > 0 && run.firstText < 0)
            run.firstText = now;
        if (syncedLength >= finalLength && run.lastText < 0)
            run.lastText = now;
    }, Qt::DirectConnection);
    StallProbe probe;
    clock.start();
    awaitTask(controller.runChatSend(s.sessionId, ChatSendController::CreateSession(), QStringLiteral("Tell me everything"), true,
                                     ChatSendController::IsCurrent()));
    // The last text set by the end of the reply reaches the screen in the next frame.
    QElapsedTimer waiting;
    waiting.start();
    while (run.lastText < 0 && waiting.elapsed() < 2000)
        s.window.awaitSwap();
    const double streamStall = probe.worst();
    // The frame row stays the streaming's; the stall row goes on until the stored answer shows.
    const double streamFrame = run.worstFrame;
    if (run.lastText >= 0)
        showStoredAnswer(s, *bubble, live, run, clock);
    run.worstFrame = streamFrame;
    run.worstStall = std::max(streamStall, run.storedStall);
    bubble.reset();
    s.window.settle();
    return run;
}

Run g_bare;
Run g_shown;

void streamAnswer(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    if (!s.ready) {
        state.SkipWithError("the stand-in or the streaming bubble could not be set up");
        return;
    }
    for (auto _ : state) {
        g_bare = bareRead(s);
        g_shown = shownRun(s);
    }
    if (g_bare.firstText < 0 || g_shown.firstText < 0 || g_shown.lastText < 0)
        state.SkipWithError("the answer did not reach the screen");
}

std::optional<double> measured(double value)
{
    return value < 0 ? std::nullopt : std::optional(value);
}

} // namespace

BENCHMARK(streamAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    const auto goals = [](const bench::RecordingReporter &) {
        const bool shown = g_shown.firstText >= 0 && g_bare.firstText >= 0;
        bench::reportGoal("Streamed 10,000-word answer: first text on screen after the bare read's first byte",
                          shown ? measured(g_shown.firstText - g_bare.firstText) : std::nullopt, measured(g_bare.firstText),
                          "ms", bench::Goal::valueAtMost(33));
        bench::reportGoal("Streamed 10,000-word answer: longest frame while streaming, vs the bare read's longest stall",
                          measured(g_shown.lastText < 0 ? -1 : g_shown.worstFrame), measured(g_bare.lastText < 0 ? -1 : g_bare.worstStall),
                          "ms", bench::Goal::valueAtMost(16));
        bench::reportGoal("Streamed 10,000-word answer: longest event-loop stall (1 ms probe) until the stored answer shows, vs the bare read's",
                          measured(g_shown.lastText < 0 ? -1 : g_shown.worstStall), measured(g_bare.lastText < 0 ? -1 : g_bare.worstStall),
                          "ms", bench::Goal::valueAtMost(16));
        const bool ended = g_shown.lastText >= 0 && g_bare.lastText >= 0;
        bench::reportGoal("Streamed 10,000-word answer: last text on screen after the bare read's last byte",
                          ended ? measured(g_shown.lastText - g_bare.lastText) : std::nullopt, measured(g_bare.lastText),
                          "ms", bench::Goal::valueAtMost(100));
        if (ended) {
            std::printf("total time on screen %.0f ms, bare read %.0f ms, ratio %.3f\n", g_shown.lastText, g_bare.lastText,
                        g_shown.lastText / g_bare.lastText);
        }
        if (g_shown.storedShown >= 0) {
            std::printf("the stored answer made and drawn %.0f ms after the last text, the longest stall meanwhile %.1f ms\n",
                        g_shown.storedShown, g_shown.storedStall);
        }
    };
    return bench::runOffscreenBenchmarks<Stage>(argc, argv, goals,
                                                [] { QQuickStyle::setStyle(QStringLiteral("Material")); });
}
