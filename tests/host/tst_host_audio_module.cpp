#include "await_task.h"
#include "host/platform/host_audio_module.h"
#include "host/platform/module_input_devices.h"
#include "host/platform/module_ready_sound.h"
#include "host/platform/module_sound_server.h"
#include "logging/log.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace corvella;

namespace {

// The step of the sound server error the task ends with, or none when it ends without one.
template<typename T>
std::optional<SoundServerError::Step> failedStep(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const SoundServerError &failure) {
        return failure.step();
    }
    return std::nullopt;
}

// A second of a 440 Hz tone at the rate.
std::vector<qint16> toneAt(int rate)
{
    std::vector<qint16> samples(std::size_t(rate), 0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate));
    return samples;
}

// Points libpulse at a socket nobody listens on while it lives.
class NoSoundServer
{
public:
    NoSoundServer()
        : m_before(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_empty.filePath(QStringLiteral("none"))));
    }
    ~NoSoundServer() { qputenv("PULSE_SERVER", m_before); }

private:
    QTemporaryDir m_empty;
    QByteArray m_before;
};

} // namespace

// The host's audio parts come from a module loaded on first use: without it each part says so and the program
// goes on; with it, the parts it makes work across the module's edge, its sound server's errors included.
class TestHostAudioModule : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setLogSink({}); }

    void withoutTheModuleEveryPartGoesWithoutAndTheReasonIsLoggedOnce()
    {
        // GIVEN a module path where nothing lies
        QTemporaryDir empty;
        HostAudioModule module(empty.filePath(QString::fromLatin1(kHostAudioModuleName)));
        QStringList logged;
        setLogSink([&logged](const QString &line) { logged.append(line); });
        // WHEN every part is asked for, twice
        ModuleSoundServer server(module);
        ModuleReadySound sound(module);
        ModuleInputDevices inputs(module);
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(failedStep(server.findOutputMonitor()), SoundServerError::Step::server);
            QCOMPARE(failedStep(server.recordingStreams()), SoundServerError::Step::server);
            QCOMPARE(failedStep(server.record("source", [](const float *, qsizetype) {})), SoundServerError::Step::server);
            sound.prepare();
            sound.play();
            QCOMPARE(inputs.defaultInputName(), std::nullopt);
        }
        // THEN there are no parts, and one line says why
        QCOMPARE(module.audio(), nullptr);
        QVERIFY(!module.failure().isEmpty());
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains(QStringLiteral("audio module could not be loaded")), qPrintable(logged.first()));
        QVERIFY2(logged.first().contains(module.failure()), qPrintable(logged.first()));
    }

    void theBuiltModuleMakesWorkingParts()
    {
        // Every name the module takes from the program is there: a missing one fails this load, where a lazy
        // load would fail only at the first call that needs it.
        QLibrary strict(QStringLiteral(CORVELLA_HOST_AUDIO_MODULE));
        strict.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
        QVERIFY2(strict.load(), qPrintable(strict.errorString()));
        HostAudioModule module(QStringLiteral(CORVELLA_HOST_AUDIO_MODULE));
        HostAudio *audio = module.audio();
        QVERIFY2(audio, qPrintable(module.failure()));
        QVERIFY(module.failure().isEmpty());
        // A second at 48 kHz is about a second at 16 kHz, less what the converter still holds.
        const std::unique_ptr<MonoResampler> resampler = audio->makeResamplerTo16k(48000);
        QCOMPARE(resampler->inputRate(), 48000);
        const std::vector<qint16> tone = toneAt(48000);
        std::vector<qint16> converted;
        resampler->convert(tone.data(), qsizetype(tone.size()), converted);
        QVERIFY2(converted.size() > 15800 && converted.size() <= 16000, qPrintable(QString::number(converted.size())));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, audio->makeResamplerTo16k(0));
        const std::optional<QByteArray> flac = audio->encodeFlac(toneAt(16000));
        QVERIFY(flac);
        QCOMPARE(flac->left(4), QByteArray("fLaC"));
        QCOMPARE(audio->encodeFlac({}), std::nullopt);
    }

    void theModulesSoundServerThrowsTheProgramsErrorType()
    {
        // GIVEN no sound server to reach, and the server of the built module
        NoSoundServer none;
        HostAudioModule module(QStringLiteral(CORVELLA_HOST_AUDIO_MODULE));
        ModuleSoundServer server(module);
        // THEN its failure is caught as this program's SoundServerError
        QCOMPARE(failedStep(server.recordingStreams()), SoundServerError::Step::server);
        QVERIFY(module.audio());
    }
};

QTEST_MAIN(TestHostAudioModule)
#include "tst_host_audio_module.moc"
