#pragma once

#include "core/recording_strip/recording_state.h"
#include "features/shell/screen/nudge_chain.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

namespace corvella {

class ShellNeighbours;

// A document shared into the app, waiting for its import page.
struct ShellSharedDocument
{
    std::optional<QString> path;
    std::optional<QString> name;
};

// The lists the shell refreshes when the network comes back: reloaded from scratch while in error, otherwise
// refreshed.
enum class ShellList { notes, folders };

// What the shell reads and does outside itself. The shell's model implements it over the app's providers;
// tests write the calls down. idleShellServices() stands in while there are none.
class ShellServices
{
public:
    virtual ~ShellServices() = default;

    virtual RecordingStatus recordingStatus() const = 0;
    virtual bool transcriptionBusy() const = 0;
    virtual int sheetCount() const = 0;
    virtual int currentBranch() const = 0;
    // Whether the shell is the top page of the root navigator, with its branch at the branch's root.
    virtual bool shellOnTop() const = 0;
    virtual bool branchAtRoot() const = 0;

    virtual void goBranch(int branch) = 0;
    virtual void go(const QString &location) = 0;
    virtual void push(const QString &location, const QVariant &extra) = 0;
    // The guarded pop of the router's top page.
    virtual void maybePop() = 0;
    virtual void logScreenView(const QString &screen) = 0;

    virtual void pauseRecording() = 0;
    virtual void resumeRecording() = 0;
    // The guarded record flow; answers whether a recording started.
    virtual QCoro::Task<bool> startRecordingFlow() = 0;
    virtual void setAppInBackground(bool inBackground) = 0;
    virtual void recoverOrphanChunkSession() = 0;

    virtual void trackSession() = 0;
    virtual void pingDevice() = 0;
    virtual void refreshConfigIfStale() = 0;
    // Fetches the configuration and, when that succeeds, has its readers read it again; failures are ignored.
    virtual void refreshConfig() = 0;
    virtual void drainOutbox() = 0;

    // Takes the shared document waiting for its import page (and clears it); none when nothing waits.
    virtual std::optional<ShellSharedDocument> takeSharedDocument() = 0;
    // Takes the request to open the audio import card: true when it was set (it is cleared).
    virtual bool takeImportTrigger() = 0;

    virtual bool listInError(ShellList list) const = 0;
    virtual void refreshList(ShellList list) = 0;
    virtual void reloadList(ShellList list) = 0;

    // The first-run prompt chain's surroundings; without them the shell asks nothing after sign-in.
    virtual std::optional<NudgeChainServices> nudges() = 0;
    // Takes the request for the what's-new sheet: true when it was set (it is cleared).
    virtual bool takeWhatsNewRequest() = 0;
    virtual void showWhatsNew() = 0;

    // Areas not built yet; may be null.
    virtual ShellNeighbours *neighbours() const = 0;
};

// Services that read as idle or nothing and do nothing, for a shell without the app's providers.
ShellServices &idleShellServices();

} // namespace corvella
