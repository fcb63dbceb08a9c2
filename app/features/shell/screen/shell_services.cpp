/*
 * Gives a shell something to call when there are no app providers: a stateless implementation of
 * the services interface, reached through one accessor that hands out a single shared object.
 * Queries answer idle, zero, false or nothing, except the two page-position questions, which
 * answer true, and commands return without effect. Nothing is remembered between calls, so their
 * order does not matter.
 */
#include "features/shell/screen/shell_services.h"

namespace corvella {

namespace {

class IdleShellServices final : public ShellServices
{
public:
    RecordingStatus recordingStatus() const override { return RecordingStatus::idle; }
    bool transcriptionBusy() const override { return false; }
    int sheetCount() const override { return 0; }
    int currentBranch() const override { return 0; }
    bool shellOnTop() const override { return true; }
    bool branchAtRoot() const override { return true; }
    void goBranch(int) override {}
    void go(const QString &) override {}
    void push(const QString &, const QVariant &) override {}
    void maybePop() override {}
    void logScreenView(const QString &) override {}
    void pauseRecording() override {}
    void resumeRecording() override {}
    // Without a record flow nothing starts, and the record button stays free.
    QCoro::Task<bool> startRecordingFlow() override { co_return false; }
    void setAppInBackground(bool) override {}
    void recoverOrphanChunkSession() override {}
    void trackSession() override {}
    void pingDevice() override {}
    void refreshConfigIfStale() override {}
    void refreshConfig() override {}
    void drainOutbox() override {}
    // Nothing ever waits here, so repeated takes give the same answer and there is no state to
    // clear.
    std::optional<ShellSharedDocument> takeSharedDocument() override { return std::nullopt; }
    bool takeImportTrigger() override { return false; }
    bool listInError(ShellList) const override { return false; }
    void refreshList(ShellList) override {}
    void reloadList(ShellList) override {}
    std::optional<NudgeChainServices> nudges() override { return std::nullopt; }
    bool takeWhatsNewRequest() override { return false; }
    void showWhatsNew() override {}
    ShellNeighbours *neighbours() const override { return nullptr; }
};

} // namespace

ShellServices &idleShellServices()
{
    // A function-local static is built on the first call and lives until the program exits;
    // callers share it by reference and must not delete it.
    static IdleShellServices idle;
    return idle;
}

} // namespace corvella
