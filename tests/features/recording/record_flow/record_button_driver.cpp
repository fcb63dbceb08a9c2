// Drives the record button from a Qt Quick test: the recording state, the transcription and the import are
// set by the test, the motion setting too.
#include "core/motion/motion_preference.h"
#include "core/recording_strip/recording_state.h"
#include "features/recording/panel/recorder_import_source.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

using namespace corvella;

namespace {

// Base notifier on default-constructed services: states get in through set(), which makes the
// base's setState callable from the driver.
class DrivenTranscription : public TranscriptionNotifier
{
public:
    DrivenTranscription() : TranscriptionNotifier(TranscriptionServices{}) {}
    void set(TranscriptionState state) { setState(std::move(state)); }
};

// Writing current or percent tells nobody; listeners hear of a change only through publish(), so
// fill both fields first. The time passed to progressPercent is ignored, which keeps the estimate
// fixed.
class DrivenImports : public RecorderImportSource
{
public:
    RecorderImportState current;
    std::optional<double> percent;

    RecorderImportState state() const override { return current; }
    std::optional<double> progressPercent(const QDateTime &) const override { return percent; }
    void reset() override {}
    void clearFile() override {}
    void startImport(QString, std::optional<QString>, QString) override {}
    void publish() { emit stateChanged(); }
};

} // namespace

class RecordButtonDriver : public QObject
{
    Q_OBJECT
public:
    explicit RecordButtonDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        // The factory keeps a plain view of the notifier before handing ownership to the scope. It
        // captures this, so the driver has to be alive whenever the scope runs it.
        m_scope->overrideWith(transcriptionProvider, [this](ProviderScope &) -> std::unique_ptr<TranscriptionNotifier> {
            auto transcription = std::make_unique<DrivenTranscription>();
            m_transcription = transcription.get();
            return transcription;
        });
        m_scope->overrideWith(recorderImportSourceProvider, [this](ProviderScope &) -> std::unique_ptr<RecorderImportSource> {
            auto imports = std::make_unique<DrivenImports>();
            m_imports = imports.get();
            return imports;
        });
    }

    // status is a RecordingStatus (0 idle, 1 recording, 2 paused, 3 stopping).
    Q_INVOKABLE void setRecording(int status, int seconds, bool stalled)
    {
        // Starts from a fresh state, so nothing from an earlier call carries over.
        RecordingState state;
        state.status = RecordingStatus(status);
        state.elapsed = std::chrono::seconds(seconds);
        state.captureStalled = stalled;
        m_scope->read(recordingStateProvider).setState(state);
    }

    // step is a TranscriptionStep (0 idle, 1 transcribing, 2 refining, 3 completed, 4 error).
    Q_INVOKABLE void setTranscription(int step, int completed, int total)
    {
        // Read for its side effect: m_transcription is filled by the factory above, so the
        // provider has to be created before the pointer is used.
        m_scope->read(transcriptionProvider);
        TranscriptionState state;
        state.step = TranscriptionStep(step);
        // With total 0 both counts stay unset, whatever completed says: (1, 2, 4) gives 2 of 4
        // parts, (1, 2, 0) gives a transcription without parts.
        if (total > 0) {
            state.completedChunks = completed;
            state.totalChunks = total;
        }
        m_transcription->set(state);
    }

    // step is a PanelImportStep; a negative percent means no estimate.
    Q_INVOKABLE void setImport(int step, double percent)
    {
        m_scope->read(recorderImportSourceProvider);
        m_imports->current.step = PanelImportStep(step);
        // -1 becomes no estimate, while 0 is a real estimate of 0 percent.
        m_imports->percent = percent < 0 ? std::nullopt : std::optional<double>(percent);
        m_imports->publish();
    }

    Q_INVOKABLE void setReducedMotion(bool reduced) { m_scope->read(motionPreferenceProvider).setReduced(reduced); }

    Q_INVOKABLE void reset()
    {
        // Goes through the setters rather than the fields, so bindings in the scene are notified
        // of the return to idle.
        setRecording(0, 0, false);
        setTranscription(0, 0, 0);
        setImport(0, -1);
        setReducedMotion(false);
    }

private:
    ProviderScope *m_scope;
    // Both objects belong to the scope; QPointer turns null when the scope destroys them.
    QPointer<DrivenTranscription> m_transcription;
    QPointer<DrivenImports> m_imports;
};

static void registerRecordButtonDriver()
{
    // The engine builds the singleton on first use, so the overrides take effect from a test's
    // first touch of RecordButtonDriver, in that engine's own scope.
    qmlRegisterSingletonType<RecordButtonDriver>("RecordButtonTest", 1, 0, "RecordButtonDriver",
                                                 [](QQmlEngine *engine, QJSEngine *) -> QObject * {
                                                     return new RecordButtonDriver(ProviderScope::ofEngine(engine));
                                                 });
}
// Runs as the QCoreApplication is constructed, so the type is known before any QML that imports it
// is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerRecordButtonDriver)

#include "record_button_driver.moc"
