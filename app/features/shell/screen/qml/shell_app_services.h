#pragma once

#include "features/shell/screen/shell_services.h"

#include <QPointer>

namespace corvella {

class AppConfigService;
class BottomSheetCountNotifier;
class FirstRunNeighbours;
class FirstRunPrompts;
class ProviderScope;
class RecordingFlowControl;
class RecordingStateNotifier;
class Router;
class TranscriptionNotifier;

// The shell's services over the app's providers: the router, the recording session and its flow, the
// session's heartbeat and the device, the configuration, the loaded lists, shared documents and the
// first-run prompts. Work it starts without waiting logs its failure. Every provider is read when it is made.
class ShellAppServices final : public ShellServices
{
public:
    explicit ShellAppServices(ProviderScope &scope);

    RecordingStatus recordingStatus() const override;
    bool transcriptionBusy() const override;
    int sheetCount() const override;
    int currentBranch() const override;
    bool shellOnTop() const override;
    bool branchAtRoot() const override;

    void goBranch(int branch) override;
    void go(const QString &location) override;
    void push(const QString &location, const QVariant &extra) override;
    void maybePop() override;
    void logScreenView(const QString &screen) override;

    void pauseRecording() override;
    void resumeRecording() override;
    QCoro::Task<bool> startRecordingFlow() override;
    void setAppInBackground(bool inBackground) override;
    void recoverOrphanChunkSession() override;

    void trackSession() override;
    void pingDevice() override;
    void refreshConfigIfStale() override;
    void refreshConfig() override;
    void drainOutbox() override;

    std::optional<ShellSharedDocument> takeSharedDocument() override;
    bool takeImportTrigger() override;

    bool listInError(ShellList list) const override;
    void refreshList(ShellList list) override;
    void reloadList(ShellList list) override;

    std::optional<NudgeChainServices> nudges() override;
    bool takeWhatsNewRequest() override;
    void showWhatsNew() override;

    ShellNeighbours *neighbours() const override;

private:
    QPointer<ProviderScope> m_scope;
    QPointer<Router> m_router;
    QPointer<RecordingStateNotifier> m_recording;
    QPointer<TranscriptionNotifier> m_transcription;
    QPointer<BottomSheetCountNotifier> m_sheets;
    QPointer<RecordingFlowControl> m_flow;
    QPointer<AppConfigService> m_configService;
    QPointer<ShellNeighbours> m_neighbours;
    QPointer<FirstRunNeighbours> m_firstRun;
    QPointer<FirstRunPrompts> m_prompts;
};

} // namespace corvella
