// One dictation take as a person waits for it, on an X server of the benchmark's own (Xvfb): Right Alt held
// through XTest while 15 s of recorded speech (the librivox recordings of pocketsphinx-testdata) are played
// into the take's microphone from a file in real time, then from the key's release to the paste confirmed in
// another program's text field (the controller reads the field again through the accessibility bus), through
// the host's take controller, the app's hand-off and the stand-in backend on loopback. Beside it, in the same
// run, the stand-in's recogniser alone on the same 16 kHz clip: a "transcribe" call with the file's bytes. The
// take adds finishing and encoding the clip, the hand-off, the paste and its confirmation on top.
// Goal: the take within 1.2x of the recogniser alone.
#include "backend_fixture.h"
#include "bench_goals.h"
#include "bench_wait.h"
#include "channel_dictation_shell.h"
#include "dictation_handoff_scope.h"
#include "fake_host_channels.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "audio/file_audio_capture.h"
#include "host/dictation/dictation.h"
#include "host/platform/atspi_accessible_tree.h"
#include "host/platform/fake_global_hot_keys.h"
#include "host/platform/fake_ready_sound.h"
#include "host/platform/fake_settings_pages.h"
#include "host/platform/xcb_keymap.h"
#include "host/platform/xinput_key_watch.h"
#include "host/platform/xtest_synthetic_paste.h"
#include "private_session_bus.h"
#include "private_x_server.h"
#include "signed_in_client.h"
#include "speech_media.h"
#include "text_boxes_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QTemporaryDir>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvella;
using corvella::test::TextBoxesProcess;
namespace media = corvella::test::speech_media;

namespace {

using PhaseKind = DictationPhase::Kind;
constexpr double kSpeechSeconds = 15;
constexpr unsigned int kRightAltKeysym = 0xffea;

xcb_connection_t *takeX11Connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

bool pressKey(unsigned int keysym, bool press)
{
    xcb_connection_t *connection = takeX11Connection();
    const QList<unsigned char> codes = xcb_keymap::keyCodesOf(connection, keysym);
    if (codes.isEmpty())
        return false;
    xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes.constFirst(), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    return true;
}

struct Stage
{
    QTemporaryDir dir;
    test::BackendFixture backend;
    QString token;
    QString wavPath;
    QByteArray wavBytes;
    std::unique_ptr<ProviderScope> scope;
    std::unique_ptr<test::FakeHostChannels> host;
    std::unique_ptr<test::ChannelDictationShell> shell;
    test::PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> session;
    std::unique_ptr<XTestSyntheticPaste> paste;
    std::unique_ptr<XInputKeyWatch> keys;
    std::unique_ptr<AtspiAccessibleTree> tree;
    TextBoxesProcess helper;
    FakeSettingsPages pages;
    FakeGlobalHotKeys hotKeys;
    FakeReadySound readySound;
    std::shared_ptr<const FfmpegRunner> runner = std::make_shared<const FfmpegRunner>();
    std::unique_ptr<Dictation> dictation;
    QString why;
    bool ready = false;

    Stage()
    {
        wavPath = dir.filePath(QStringLiteral("speech.wav"));
        if (!media::joinedRecordings(wavPath, kSpeechSeconds)) {
            why = QStringLiteral("no test speech (pocketsphinx-testdata and ffmpeg; scripts/install-deps.sh installs them)");
            return;
        }
        QFile wav(wavPath);
        if (!wav.open(QIODevice::ReadOnly))
            return;
        wavBytes = wav.readAll();
        if (!startApp() || !startDesktop())
            return;
        const QString file = wavPath;
        dictation = std::make_unique<Dictation>(
            *shell, DictationDesktop{*tree, *paste, pages, *keys, hotKeys, QGuiApplication::clipboard(), false, &readySound},
            [runner = runner, file] { return std::make_unique<FileAudioCapture>(*runner, file, FileAudioCapture::Pacing::RealTime); },
            &test::ChannelDictationShell::clockMs);
        host->answerShell(QStringLiteral("dictationText"), [this](const QVariant &argument) {
            const QVariantMap map = argument.toMap();
            dictation->received(map.value("text").toString(), map.value("take").toLongLong());
            return QVariant();
        });
        host->answerShell(QStringLiteral("dictationFailed"), [this](const QVariant &argument) {
            dictation->failed(argument.toMap().value("reason").toString(), argument.toMap().value("take").toLongLong());
            return QVariant();
        });
        dictation->startWatching();
        if (!dictation->isWatching()) {
            why = QStringLiteral("the dictation key is not watched");
            return;
        }
        if (!focusField()) {
            why = QStringLiteral("the accessibility bus did not report the field's focus");
            return;
        }
        ready = true;
    }

    // The app's side: the hand-off over a signed-in client of the stand-in backend.
    bool startApp()
    {
        if (!backend.start()) {
            why = QStringLiteral("the stand-in backend did not start");
            return false;
        }
        QString userId;
        std::unique_ptr<BackendClient> client = test::signedInClient(backend, QStringLiteral("dictation-bench@example.com"), userId);
        token = backend.signInWithCode(QStringLiteral("dictation-anchor@example.com"));
        if (userId.isEmpty() || token.isEmpty()) {
            why = QStringLiteral("no session at the stand-in");
            return false;
        }
        host = std::make_unique<test::FakeHostChannels>();
        scope = test::dictationHandoffScope(std::move(client), host->channels(), dir.path());
        shell = std::make_unique<test::ChannelDictationShell>(*host);
        return true;
    }

    // The desktop's side: the accessibility bus, the key watch and the other program with its field.
    bool startDesktop()
    {
        if (!test::PrivateSessionBus::available() || !bus.start()) {
            why = QStringLiteral("no D-Bus session of the benchmark's own (dbus-daemon; scripts/install-deps.sh installs it)");
            return false;
        }
        session = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "dictation-bench-session"));
        paste = std::make_unique<XTestSyntheticPaste>(takeX11Connection());
        keys = std::make_unique<XInputKeyWatch>(takeX11Connection());
        if (!paste->available() || !keys->canWatchKey(kRightAltKeysym)) {
            why = QStringLiteral("the X server has no XTest or shows no raw Right Alt");
            return false;
        }
        tree = std::make_unique<AtspiAccessibleTree>(*session);
        bool treeReady = false;
        QObject::connect(tree.get(), &AtspiAccessibleTree::ready, tree.get(), [&treeReady] { treeReady = true; });
        if (!bench::waitUntil([&] { return treeReady; }, 10000) || !tree->available()) {
            why = QStringLiteral("no accessibility bus (at-spi2-core; scripts/install-deps.sh installs it)");
            return false;
        }
        if (!helper.start(bus.address())) {
            why = QStringLiteral("the program with the text field did not start");
            return false;
        }
        return true;
    }

    // Gives the field the focus and waits for the accessibility bus to say so. The bus hands focus events on
    // only once the other program has registered with it, and a request for them made while its registry was
    // still starting is lost, so the request is made again and the focus moved away and back until one is
    // reported.
    bool focusField()
    {
        bool reported = false;
        const QMetaObject::Connection seen =
            QObject::connect(tree.get(), &AtspiAccessibleTree::focusReported, tree.get(), [&reported] { reported = true; });
        tree->follow();
        for (int attempt = 0; attempt < 6 && !reported; ++attempt) {
            if (attempt > 0) {
                tree->stopFollowing();
                tree->follow();
                helper.command(QStringLiteral("focus button"));
            }
            if (helper.command(QStringLiteral("focus text")) != QLatin1String("focused"))
                break;
            bench::waitUntil([&] { return reported; }, 5000);
        }
        QObject::disconnect(seen);
        // A report of the button's focus would do as well: the field is focused last, and the controller
        // follows the focus from here on.
        return reported;
    }

    // Holds Right Alt over the speech, lets go, and answers the milliseconds from the release to the paste
    // confirmed in the field; none when the take did not land there.
    std::optional<double> oneTake()
    {
        // Each take adds to what the field holds.
        const QString before = helper.command(QStringLiteral("show text"));
        if (!pressKey(kRightAltKeysym, true)
            || !bench::waitUntil([this] { return dictation->phase().is(PhaseKind::listening); }, 5000))
            return std::nullopt;
        bench::waitUntil([] { return false; }, int(kSpeechSeconds * 1000) + 300);
        QElapsedTimer clock;
        clock.start();
        pressKey(kRightAltKeysym, false);
        // A take that ends any other way (no audio, refused, unheard) fails at once rather than after the wait.
        const auto ended = [this] {
            return !dictation->phase().is(PhaseKind::listening) && !dictation->phase().is(PhaseKind::writing);
        };
        if (!bench::waitUntil(ended, 120000) || !dictation->phase().is(PhaseKind::inserted)) {
            qWarning("the take ended in phase %d, not with the paste", int(dictation->phase().kind));
            return std::nullopt;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        const QString shown = helper.command(QStringLiteral("show text"));
        if (shown == before || !shown.startsWith(QLatin1String("text=")))
            return std::nullopt;
        if (!bench::waitUntil([this] { return dictation->phase().is(PhaseKind::idle); }, 10000))
            return std::nullopt;
        return ms;
    }

    // The stand-in's recogniser on the same clip, through its "transcribe" function.
    std::optional<double> recogniserAlone()
    {
        const QJsonObject body{{"audioBase64", QString::fromLatin1(wavBytes.toBase64())}, {"mimeType", "audio/wav"},
                               {"inputLanguage", "auto"}, {"durationSeconds", kSpeechSeconds}, {"audioQuality", "good"},
                               {"source", "dictation"}, {"outputLanguage", "ORIGINAL"}};
        QElapsedTimer clock;
        clock.start();
        const auto reply = backend.requestJson("POST", QStringLiteral("/functions/v1/transcribe"), body, token);
        if (reply.status != 200 || reply.object().value(QStringLiteral("transcript")).toString().isEmpty())
            return std::nullopt;
        return double(clock.nsecsElapsed()) / 1e6;
    }
};

Stage *g_stage = nullptr;

std::string notReady() { return g_stage->ready ? std::string() : g_stage->why.toStdString(); }

void releaseToConfirmedPaste(benchmark::State &state)
{
    bench::timeEachIteration(state, notReady(), [] { return g_stage->oneTake(); }, "the take did not land in the field");
}

void recogniserOnTheClip(benchmark::State &state)
{
    bench::timeEachIteration(state, notReady(), [] { return g_stage->recogniserAlone(); }, "the recogniser did not answer");
}

} // namespace

BENCHMARK(releaseToConfirmedPaste)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(recogniserOnTheClip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    // The X server first: the platform is chosen when the application object is made.
    test::PrivateXServer server("1280x800x24");
    if (!server.running())
        qWarning("%s", qPrintable(server.reason()));
    QGuiApplication app(argc, argv);
    Stage stage;
    g_stage = &stage;
    if (!stage.ready)
        qWarning("%s", qPrintable(stage.why));
    const int status = bench::runInterleavedWithGoals(argc, argv, [](const bench::RecordingReporter &times) {
        bench::reportRatioGoal("Dictation take, release of a 15 s hold to the paste confirmed in another program's field, vs the "
                               "stand-in's recogniser alone on the clip",
                               times.msPerIteration("releaseToConfirmedPaste"), times.msPerIteration("recogniserOnTheClip"), "ms",
                               1.2);
    });
    g_stage = nullptr;
    return status;
}
