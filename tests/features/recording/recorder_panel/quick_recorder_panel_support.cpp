#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/recording_panel_saver.h"
#include "features/recording/panel/recording_panel_provider.h"
#include "providers/provider_scope.h"
#include "domain/transcription/recording/transcription_notifier.h"

#include "await_task.h"
#include "staged_transcription.h"

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

// Test support for the recorder panel's views: panels in a given mode over a transcription the test sets,
// with no recording running.
namespace {

class RecorderPanelTestSupport : public QObject
{
    Q_OBJECT

public:
    // A panel showing a note just made.
    Q_INVOKABLE QObject *completedPanel()
    {
        reset();
        m_transcription->setStep(corvella::TranscriptionStep::completed, QStringLiteral("note-1"));
        return makePanel();
    }

    // A panel holding a take left on disk, which Dismiss would lose.
    Q_INVOKABLE QObject *panelHoldingATake()
    {
        reset();
        makePanel();
        corvella::ChunkSessionEnvironment environment;
        environment.temporaryFolder = [path = m_dir->path()] { return path; };
        auto session = std::make_shared<corvella::ChunkManager>(environment);
        awaitTask(session->startSession());
        awaitTask(session->commitChunk(QByteArray(3000, 'a')));
        m_folder = session->sessionFolder();
        m_panel->saver().holdUnsavedSession(session);
        return m_panel.get();
    }

    // A panel showing a failure that holds nothing.
    Q_INVOKABLE QObject *failedPanel()
    {
        reset();
        makePanel();
        m_transcription->showError(QStringLiteral("The server is not answering."));
        return m_panel.get();
    }

    // Makes the app's panel one over a set transcription, and gives it.
    Q_INVOKABLE QObject *installAppPanel(QObject *anyQmlObject)
    {
        corvella::ProviderScope *scope = corvella::ProviderScope::of(anyQmlObject);
        if (!scope)
            return nullptr;
        scope->overrideWith(corvella::recordingPanelControllerProvider,
                            [this](corvella::ProviderScope &) -> std::unique_ptr<corvella::RecordingPanelController> {
                                corvella::RecordingPanelServices services;
                                services.transcription = &m_appTranscription;
                                auto panel = std::make_unique<corvella::RecordingPanelController>(services);
                                m_appPanel = panel.get();
                                return panel;
                            });
        QObject *panel = &scope->read(corvella::recordingPanelControllerProvider);
        // The scope owns it; handed to QML it must not become the garbage collector's.
        QQmlEngine::setObjectOwnership(panel, QQmlEngine::CppOwnership);
        return panel;
    }

    Q_INVOKABLE bool heldFolderExists() const { return !m_folder.isEmpty() && QDir(m_folder).exists(); }

private:
    void reset()
    {
        m_panel.reset();
        m_transcription = std::make_unique<corvella::test::StagedTranscription>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder.clear();
    }

    QObject *makePanel()
    {
        corvella::RecordingPanelServices services;
        services.transcription = m_transcription.get();
        services.chunks = &m_chunks;
        m_panel = std::make_unique<corvella::RecordingPanelController>(services);
        QQmlEngine::setObjectOwnership(m_panel.get(), QQmlEngine::CppOwnership);
        return m_panel.get();
    }

    std::unique_ptr<corvella::test::StagedTranscription> m_transcription;
    corvella::ChunkManagerState m_chunks;
    std::unique_ptr<corvella::RecordingPanelController> m_panel;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    corvella::test::StagedTranscription m_appTranscription;
    QPointer<corvella::RecordingPanelController> m_appPanel;
};

void installRecorderPanelSupport()
{
    // Owned by the application, so that its temporary folder goes when the test ends.
    auto *support = new RecorderPanelTestSupport;
    support->setParent(QCoreApplication::instance());
    qmlRegisterSingletonInstance("RecorderPanelTest", 1, 0, "RecorderPanelTestSupport", support);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installRecorderPanelSupport)

#include "quick_recorder_panel_support.moc"
