#include "app_folders/app_folders.h"
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "domain/translate/data/translate_prefs.h"
#include "features/translate/qml/translate_screen_model.h"
#include "private_sound_server.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"
#include "speech_media.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

using namespace corvella;

namespace {

namespace media = test::speech_media;

constexpr int kCaptureRate = 16000;

// Keeps the sound server's pipe source flowing in real time: silence, and the speech once when asked.
class CaptureFeeder
{
public:
    explicit CaptureFeeder(QString fifo) : m_fifo(std::move(fifo)) {}
    ~CaptureFeeder()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    void start()
    {
        m_running = true;
        m_thread = std::thread([this] { run(); });
    }
    void say(QByteArray pcm)
    {
        std::lock_guard lock(m_mutex);
        m_speech = std::move(pcm);
        m_spoken = 0;
    }
    bool speaking() const
    {
        std::lock_guard lock(m_mutex);
        return m_spoken < m_speech.size();
    }

private:
    void run()
    {
        const int fd = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        const qsizetype blockBytes = kCaptureRate / 20 * 2;
        auto next = std::chrono::steady_clock::now();
        while (m_running) {
            QByteArray block(blockBytes, '\0');
            {
                std::lock_guard lock(m_mutex);
                const qsizetype take = std::min(m_speech.size() - m_spoken, blockBytes);
                if (take > 0) {
                    std::memcpy(block.data(), m_speech.constData() + m_spoken, size_t(take));
                    m_spoken += take;
                }
            }
            qsizetype written = 0;
            while (written < block.size() && m_running) {
                const ssize_t n = ::write(fd, block.constData() + written, size_t(block.size() - written));
                if (n > 0)
                    written += n;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            next += std::chrono::milliseconds(50);
            std::this_thread::sleep_until(next);
        }
        ::close(fd);
    }

    QString m_fifo;
    std::atomic_bool m_running = false;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QByteArray m_speech;
    qsizetype m_spoken = 0;
};

} // namespace

// The translate screen with the app's own recorder on a real sound input: a private PulseAudio server whose
// default source is fed an espeak-ng sentence while Space is held; the turn goes to the stand-in, which hears
// it and translates it, and with voice on the translation is spoken into the server's sink.
class TestTranslateScreenCapture : public QObject
{
    Q_OBJECT

    // The app's folders of this run alone: the check that no clip is left behind must not see one that another
    // run, or one stopped midway, left in a shared folder.
    QTemporaryDir m_folders;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folders.isValid());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, m_folders.filePath(QString::fromLatin1(name)).toLocal8Bit());
        setCurrentAppLocale(QStringLiteral("en"));
    }

    void aSentenceSpokenIntoTheInputIsTranslated()
    {
        if (!media::hasProgram("espeak-ng") || !media::hasProgram("ffmpeg"))
            QSKIP("espeak-ng and ffmpeg are needed: run scripts/install-deps.sh");
        PrivateSoundServer server(SoundServerSetup{.rate = kCaptureRate});
        if (const QString why = server.start(); !why.isEmpty())
            QSKIP(qPrintable(why + ": run scripts/install-deps.sh"));
        QTemporaryDir dir;
        const QString wav = dir.filePath("sentence.wav");
        const QString raw = dir.filePath("sentence.s16");
        QVERIFY(media::espeakSpeech(wav, 3));
        QVERIFY(media::convert(wav, raw, {"-f", "s16le", "-ac", "1", "-ar", QString::number(kCaptureRate)}));
        QFile pcmFile(raw);
        QVERIFY(pcmFile.open(QIODevice::ReadOnly));
        const QByteArray pcm = pcmFile.readAll();
        CaptureFeeder feeder(server.sourceFifo());
        feeder.start();

        // GIVEN Ada signed in, who speaks to someone of Thai
        test::BackendFixture backend;
        QVERIFY(backend.start());
        ProviderScope scope;
        const BackendClientOptions options = test::standInClientOptions(backend);
        scope.overrideWith(supabaseClientProvider, [options](ProviderScope &) { return std::make_unique<BackendClient>(options); });
        BackendClient &client = scope.read(supabaseClientProvider);
        awaitTask(client.initialize());
        QVERIFY(!test::signInWithEmailCode(client, backend, QStringLiteral("ada@example.com")).isEmpty());
        TranslatePrefs prefs(&scope.read(preferencesProvider));
        prefs.setSpeaker(QStringLiteral("female"));
        prefs.setMyLang(QStringLiteral("my"));
        prefs.setTheirPick(QStringLiteral("th"));
        TranslateScreenModel model;
        // Voice on, as from the home row's start sheet: the translation is spoken as it arrives.
        model.setVoiceFromRoute(true);
        model.attachTo(scope);
        connect(&model, &TranslateScreenModel::privacyWanted, &model,
                [&] { QTimer::singleShot(0, &model, [&] { model.answerPrivacy(true); }); });

        // WHEN she holds Space while the sentence plays into the input
        model.key(Qt::Key_Space, true, false);
        QVERIFY(QTest::qWaitFor([&] { return model.holding(); }, 10000));
        feeder.say(pcm);
        QVERIFY(QTest::qWaitFor([&] { return !feeder.speaking(); }, 10000));
        QTest::qWait(400);
        model.key(Qt::Key_Space, false, false);
        QCOMPARE(model.buttonState(), QStringLiteral("busy"));
        // THEN the turn comes back on her side with the words heard and their translation
        QVERIFY(QTest::qWaitFor([&] { return model.buttonState() == "idle"; }, 60000));
        QCOMPARE(model.turns().size(), 1);
        const QVariantMap turn = model.turns().first().toMap();
        const QString heard = turn.value("heard").toString();
        QVERIFY2(!heard.isEmpty(), "nothing heard");
        QCOMPARE(turn.value("translation").toString(), "[th] " + heard);
        QVERIFY(turn.value("mine").toBool());
        // AND its voice is made, played into the server's sink, and done once it has played to its end
        const QString turnId = turn.value("turnId").toString();
        QVERIFY(QTest::qWaitFor([&] { return model.playingId() == turnId; }, 30000));
        QVERIFY(model.turns().first().toMap().value("hasVoice").toBool());
        QVERIFY(QTest::qWaitFor([&] { return model.playingId().isEmpty(); }, 30000));
        QCOMPARE(QDir(AppFolders::standard().temporaryFolder()).entryList({"translate_*.m4a"}, QDir::Files).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTranslateScreenCapture)
#include "tst_translate_screen_capture.moc"
