// One translate turn as a person waits for it: the translate screen in an offscreen window, its recorder fed
// a 5 s espeak-ng sentence from a file as if from the microphone, Space held until the sentence is in, then
// from the release to the first frame that shows the translated bubble (the stand-in backend on loopback).
// Beside it, in the same run, the stand-in's recogniser alone on the same clip: a "transcribe" call with
// the same bytes. The turn adds finishing the clip, the translate function and the drawing on top.
// Goal: the turn within 1.3x of the recogniser alone (medians of 20 each, the two taking turns at random).
#include "audio/file_audio_capture.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "bench_goals.h"
#include "bench_wait.h"
#include "bench_window.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "domain/translate/data/translate_prefs.h"
#include "features/translate/qml/translate_screen_model.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"
#include "speech_media.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace corvella;
namespace media = corvella::test::speech_media;
using bench::BenchWindow;
using bench::benchStage;

namespace {

constexpr int kClipSeconds = 5;

void turnWaitFor(int ms)
{
    bench::waitUntil([] { return false; }, ms);
}

QQuickItem *findTurnItem(QQuickItem *item, const QString &prefix)
{
    if (!item)
        return nullptr;
    if (item->objectName().startsWith(prefix) && item->isVisible())
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findTurnItem(child, prefix))
            return found;
    }
    return nullptr;
}

struct Stage
{
    BenchWindow stage{1200, 800};
    QTemporaryDir dir;
    test::BackendFixture backend;
    QString token;
    QString wavPath;
    QString clipPath;
    QByteArray clipBytes;
    std::unique_ptr<QQmlComponent> screenComponent;
    std::unique_ptr<QQuickItem> screen;
    TranslateScreenModel *model = nullptr;
    bool ready = false;

    Stage()
    {
        wavPath = dir.filePath(QStringLiteral("sentence.wav"));
        clipPath = dir.filePath(QStringLiteral("sentence.m4a"));
        if (!media::espeakSpeech(wavPath, kClipSeconds)
            || !media::convert(wavPath, clipPath, {"-c:a", "aac", "-b:a", "64k", "-ar", "32000", "-ac", "1"}))
            return;
        QFile clip(clipPath);
        if (!clip.open(QIODevice::ReadOnly))
            return;
        clipBytes = clip.readAll();
        if (!backend.start())
            return;
        QQmlEngine &engine = stage.engine();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto *scope = new ProviderScope(&engine);
        scope->attachTo(&engine);
        const BackendClientOptions options = test::standInClientOptions(backend);
        scope->overrideWith(supabaseClientProvider, [options](ProviderScope &) { return std::make_unique<BackendClient>(options); });
        BackendClient &client = scope->read(supabaseClientProvider);
        QEventLoop wait;
        bool started = false;
        [&]() -> QCoro::Task<> {
            co_await client.initialize();
            started = true;
            wait.quit();
        }();
        if (!started)
            wait.exec();
        if (test::signInWithEmailCode(client, backend, QStringLiteral("bench@example.com")).isEmpty())
            return;
        // The recogniser's own calls go straight to the stand-in with a session of their own.
        token = backend.signInWithCode(QStringLiteral("anchor@example.com"));
        if (token.isEmpty())
            return;
        TranslatePrefs prefs(&scope->read(preferencesProvider));
        prefs.setSpeaker(QStringLiteral("female"));
        prefs.setMyLang(QStringLiteral("my"));
        prefs.setTheirPick(QStringLiteral("th"));
        screenComponent = std::make_unique<QQmlComponent>(
            &engine, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Translate/TranslateScreen.qml")));
        if (!screenComponent->isReady()) {
            qWarning("%s", qPrintable(screenComponent->errorString()));
            return;
        }
        screen = stage.place(*screenComponent, {}, true);
        model = screen ? qobject_cast<TranslateScreenModel *>(screen->property("model").value<QObject *>()) : nullptr;
        if (!model)
            return;
        // The screen's own recorder, its input a file played in real time as a microphone would give it.
        auto runner = std::make_shared<const FfmpegRunner>();
        const QString wav = wavPath;
        model->attachTo(*scope, std::make_unique<CaptureRecorder>(runner, [runner, wav] {
            return std::make_unique<FileAudioCapture>(*runner, wav, FileAudioCapture::Pacing::RealTime);
        }));
        QObject::connect(model, &TranslateScreenModel::privacyWanted, model, [this] {
            QTimer::singleShot(0, model, [this] { model->answerPrivacy(true); });
        });
        ready = true;
    }

    // Holds Space for the clip, lets go, and answers the milliseconds from the release to the frame that
    // shows the new bubble; none when the turn did not come back.
    std::optional<double> oneTurn()
    {
        const int before = int(model->turns().size());
        model->key(Qt::Key_Space, true, false);
        if (!bench::waitUntil([this] { return model->holding(); }, 10000))
            return std::nullopt;
        turnWaitFor(kClipSeconds * 1000 + 300);
        QElapsedTimer clock;
        clock.start();
        model->key(Qt::Key_Space, false, false);
        if (!bench::waitUntil([&] { return int(model->turns().size()) > before; }, 60000))
            return std::nullopt;
        const QString name = QStringLiteral("translateBubble_")
            + model->turns().last().toMap().value(QStringLiteral("turnId")).toString();
        if (!bench::waitUntil([&] { return findTurnItem(screen.get(), name) != nullptr; }, 10000))
            return std::nullopt;
        stage.awaitSwap();
        return double(clock.nsecsElapsed()) / 1e6;
    }

    // The stand-in's recogniser on the same clip, through its "transcribe" function.
    std::optional<double> recogniserAlone()
    {
        const QJsonObject body{{"audioBase64", QString::fromLatin1(clipBytes.toBase64())}, {"mimeType", "audio/mp4"},
                               {"inputLanguage", "auto"}, {"durationSeconds", double(kClipSeconds)},
                               {"audioQuality", "good"}, {"source", "recording"}};
        QElapsedTimer clock;
        clock.start();
        const auto reply = backend.requestJson("POST", QStringLiteral("/functions/v1/transcribe"), body, token);
        if (reply.status != 200 || reply.object().value(QStringLiteral("transcript")).toString().isEmpty())
            return std::nullopt;
        return double(clock.nsecsElapsed()) / 1e6;
    }
};

void releaseToTranslatedBubble(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    bench::timeEachIteration(state, s.ready ? "" : "the translate screen or the stand-in could not be prepared",
                             [&s] { return s.oneTurn(); }, "the turn did not come back");
}

void recogniserOnTheClip(benchmark::State &state)
{
    Stage &s = benchStage<Stage>();
    bench::timeEachIteration(state, s.ready ? "" : "the stand-in could not be prepared", [&s] { return s.recogniserAlone(); },
                             "the recogniser did not answer");
}

} // namespace

BENCHMARK(releaseToTranslatedBubble)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(20);
BENCHMARK(recogniserOnTheClip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(20);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    const auto goals = [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("Translate turn, release of a 5 s hold to the translated bubble drawn, vs the stand-in's recogniser alone on the clip",
                               times.msPerIteration("releaseToTranslatedBubble"), times.msPerIteration("recogniserOnTheClip"),
                               "ms", 1.3);
    };
    // The turns and the recogniser's calls take turns at random: the recogniser's time moves with the machine's
    // load by as much as the goal's margin within a run, and in two series one after the other that change fell
    // on one side only.
    return bench::runOffscreenBenchmarks<Stage>(
        argc, argv, goals, [] { QQuickStyle::setStyle(QStringLiteral("Material")); }, true);
}
