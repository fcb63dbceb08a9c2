// Drives the recording tips sheet from a Qt Quick test: a scripted microphone in place of the check's
// recorder, the microphone permission and keychain in memory, the recorder's state and the motion setting.
#include "core/motion/motion_preference.h"
#include "core/providers/platform_providers.h"
#include "core/recording_strip/recording_state.h"
#include "core/services/app_config_service.h"
#include "features/recording/mic_prime/mic_permission.h"
#include "features/recording/mic_prime/mic_privacy_prime.h"
#include "keychain/in_memory_keychain_store.h"
#include "providers/provider_scope.h"

#include "scripted_mic_check_recorder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

#include <stdexcept>

using namespace corvella;
using namespace corvella::test;

// Each override notes the fake it builds, so the QML test and the sheet work on the same objects.
// The scope owns the fakes; the driver only points at them.
class TipsDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int startRequests READ startRequests NOTIFY changed)
    Q_PROPERTY(bool recorderLive READ recorderLive NOTIFY changed)
    Q_PROPERTY(int recorderStarts READ recorderStarts NOTIFY changed)
    Q_PROPERTY(bool handBackDone MEMBER m_handBackDone NOTIFY changed)
public:
    explicit TipsDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        // After reset() invalidates the provider, the next read runs this factory again and points
        // m_recorder at the new fake.
        scope->overrideWith(micCheckRecorderProvider, [this](ProviderScope &) -> std::unique_ptr<MicCheckRecorder> {
            auto made = std::make_unique<ScriptedMicCheckRecorder>();
            m_recorder = made.get();
            return made;
        });
        scope->overrideWith(micPermissionProvider, [this](ProviderScope &) -> std::unique_ptr<MicPermission> {
            auto made = std::make_unique<FixedMicPermission>(MicPermissionStatus::granted);
            m_permission = made.get();
            return made;
        });
        scope->overrideWith(keychainStoreProvider, [this](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto made = std::make_unique<InMemoryKeychainStore>();
            m_keychain = made.get();
            return made;
        });
        // The built-in configuration, with nothing to fetch.
        scope->overrideWith(appConfigServiceProvider, [](ProviderScope &) {
            // The unreachable co_return makes this lambda a coroutine, so the exception is kept in
            // the task and comes out where it is awaited. Without it the throw would leave the
            // call itself.
            return std::make_unique<AppConfigService>([]() -> QCoro::Task<QByteArray> {
                throw std::runtime_error("no backend in this test");
                co_return QByteArray();
            }, nullptr);
        });
        connect(&scope->read(startRecordingRequestProvider), &RequestCounter::valueChanged, this, &TipsDriver::changed);
        // The recorder's live and starts are read as plain values with no signal behind them, so a
        // 20 ms tick makes the QML bindings read them again.
        connect(&m_poll, &QTimer::timeout, this, &TipsDriver::changed);
        m_poll.start(20);
    }

    int startRequests() const { return m_scope->read(startRecordingRequestProvider).value(); }
    bool recorderLive() const { return m_recorder && m_recorder->live; }
    int recorderStarts() const { return m_recorder ? m_recorder->starts : 0; }

    // Levels in dBFS the microphone delivers once a check starts, one every paceMs.
    Q_INVOKABLE void script(const QList<double> &levels, int paceMs)
    {
        // Reading the provider builds the recorder if there is none yet, so a script can be set
        // before the sheet opens. The cast holds because the constructor's override makes no other
        // type.
        auto &recorder = static_cast<ScriptedMicCheckRecorder &>(m_scope->read(micCheckRecorderProvider));
        recorder.levels = levels;
        recorder.pace = std::chrono::milliseconds(paceMs);
    }
    // The next start of the microphone fails: "refused" or "busy"; anything else captures.
    Q_INVOKABLE void failNextStarts(const QString &how)
    {
        auto &recorder = static_cast<ScriptedMicCheckRecorder &>(m_scope->read(micCheckRecorderProvider));
        recorder.outcome = how == QStringLiteral("refused") ? ScriptedMicCheckRecorder::StartOutcome::refused
            : how == QStringLiteral("busy")                 ? ScriptedMicCheckRecorder::StartOutcome::busy
                                                            : ScriptedMicCheckRecorder::StartOutcome::capture;
    }
    // Call it before scripting a test, as the recorder goes and takes its script along.
    // startRequests is left alone and counts on, so compare it with an earlier value.
    Q_INVOKABLE void reset()
    {
        m_scope->invalidate(micCheckRecorderProvider);
        m_scope->invalidate(micPermissionProvider);
        m_scope->invalidate(keychainStoreProvider);
        m_scope->read(recordingStateProvider).setState({});
        m_scope->read(motionPreferenceProvider).setReduced(false);
        m_handBackDone = false;
    }
    // The system has not decided on the microphone yet, so the privacy sheet is due.
    Q_INVOKABLE void permissionUndetermined()
    {
        static_cast<FixedMicPermission &>(m_scope->read(micPermissionProvider)).setStatus(MicPermissionStatus::undetermined);
    }
    Q_INVOKABLE QString storedAcceptance()
    {
        // This read comes first because it refreshes m_keychain after a reset(); a key that was
        // never stored gives an empty string.
        m_scope->read(keychainStoreProvider);
        return m_keychain ? m_keychain->items().value(QString::fromLatin1(kMicPrimeAcceptedKey)) : QString();
    }
    Q_INVOKABLE void setRecording(bool recording)
    {
        m_scope->read(recordingStateProvider).setState({.status = recording ? RecordingStatus::recording : RecordingStatus::idle});
    }
    Q_INVOKABLE void setReducedMotion(bool reduced) { m_scope->read(motionPreferenceProvider).setReduced(reduced); }
    // A recording asks for the microphone the check holds; handBackDone turns true once it is free.
    Q_INVOKABLE void handBack()
    {
        // Cleared first, so that a true left by an earlier hand-back cannot satisfy the wait for
        // this one.
        m_handBackDone = false;
        QPointer<TipsDriver> self = this;
        // Parameters are copied into the coroutine's frame, while captures would die with the
        // temporary lambda at the end of this statement. The dropped task runs on by itself, and
        // the QPointer covers a driver destroyed meanwhile.
        [](QPointer<TipsDriver> self, MicCheckRecorder *recorder) -> QCoro::Task<void> {
            auto handed = recorder->handBack();
            co_await std::move(handed);
            if (self) {
                // Only now may a recording start: the check's capture must have ended.
                self->m_handBackDone = !self->recorderLive();
                emit self->changed();
            }
        }(self, &m_scope->read(micCheckRecorderProvider));
    }

signals:
    void changed();

private:
    ProviderScope *m_scope;
    // Turns null when the scope destroys the recorder, so recorderLive reads false and
    // recorderStarts 0 until a new one is built.
    QPointer<ScriptedMicCheckRecorder> m_recorder;
    FixedMicPermission *m_permission = nullptr;
    InMemoryKeychainStore *m_keychain = nullptr;
    bool m_handBackDone = false;
    QTimer m_poll;
};

static void registerTipsDriver()
{
    // The engine builds the singleton at first use, and the overrides hold only from then on, in
    // that engine's own scope.
    qmlRegisterSingletonType<TipsDriver>("TipsTest", 1, 0, "TipsDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new TipsDriver(ProviderScope::ofEngine(engine));
    });
}
// Runs when the application object is constructed, before a test's QML can import TipsTest.
Q_COREAPP_STARTUP_FUNCTION(registerTipsDriver)

#include "tips_driver.moc"
