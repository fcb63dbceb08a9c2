#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace corvella {

// The views the shell places but other areas draw: the record button of narrow windows, the record slot of
// the sidebar, the recorder panel of narrow windows and the recording dock of wide ones. Each is the address
// of a QML component; the defaults are plain stand-ins (a record button, an empty panel) until the recorder's
// own views take their place.
//
// What the shell gives each component, as properties when it has them: `shell` (the shell's state, with
// `expanded`, `busy`, `recordTap()` and `togglePanel()`), `rail` (the record slot in the sidebar's rail). A
// panel or dock may offer the functions `minimise()`, `collapseForBack()` (answers true when it collapsed),
// `openFromLiveButton()` and `enterImportMode()`; the shell calls them when they are there.
class ShellSlots : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl recordButton MEMBER recordButton NOTIFY changed)
    Q_PROPERTY(QUrl recordSlot MEMBER recordSlot NOTIFY changed)
    Q_PROPERTY(QUrl recorderPanel MEMBER recorderPanel NOTIFY changed)
    Q_PROPERTY(QUrl dock MEMBER dock NOTIFY changed)
    // An invisible view that lives as long as the shell, for what the record button, the record slot and the
    // record command share (the record flow with its sheets and prompts); none by default.
    Q_PROPERTY(QUrl recordFlowHost MEMBER recordFlowHost NOTIFY changed)
public:
    explicit ShellSlots(QObject *parent = nullptr);

    QUrl recordButton;
    QUrl recordSlot;
    QUrl recorderPanel;
    QUrl dock;
    QUrl recordFlowHost;

signals:
    void changed();
};

extern const Provider<ShellSlots> shellSlotsProvider;

// The guarded start of a recording that the shell runs for its record button, its record slot, the "record"
// command and every start request. Answers whether a recording started, so that the shell can open its
// recorder on narrow windows. The default starts the recording session at once and logs a failure; the record
// flow with its checks and dialogs replaces it.
class ShellRecordFlow : public QObject
{
    Q_OBJECT
public:
    using Start = std::function<QCoro::Task<bool>()>;

    explicit ShellRecordFlow(Start start, QObject *parent = nullptr);
    QCoro::Task<bool> start() const;

private:
    Start m_start;
};

extern const Provider<ShellRecordFlow> shellRecordFlowProvider;

// What the shell asks of areas that are not built yet. Every member does nothing (or answers "nothing there")
// by default; each area's own work fills its members, and tests set them.
class ShellNeighbours : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Recording reminders: reschedules the stored reminders with the texts of the language.
    std::function<void(const QString &languageCode)> resyncReminders;
    // Push messages: sets up the registration of the signed-in user.
    std::function<void()> initPush;

    // The signed-in user's profile.
    std::function<bool()> profileLoaded;
    std::function<bool()> profileInError;
    std::function<void()> refreshProfile;
    // Loads the profile again from scratch.
    std::function<void()> reloadProfile;

    // The to-dos.
    std::function<bool()> tasksInError;
    std::function<void()> refreshTasks;
    std::function<void()> reloadTasks;

    // Audio imports: whether one is under way or shows its result, and its recovery calls.
    std::function<bool()> importBusy;
    std::function<void()> attachOrphanImport;
    std::function<void()> pollImport;

    // Note maps.
    std::function<void()> showAllNotesMap;
    std::function<void(const QString &id)> sendMapCommand;
    std::function<bool()> mapOpen;

    // The update information: whether an update waits ("available" or "grace") and its version.
    std::function<bool()> updateWaiting;
    std::function<QString()> latestVersion;

    // The first-run prompts, given the test of whether a prompt may open now.
    std::function<void(std::function<bool()> canInterrupt)> runFirstRunChain;

    // Tells the shell that what one of the members above answers has changed.
    void notifyChanged() { emit changed(); }
    // The profile changed (loaded, reloaded or edited).
    void notifyProfileChanged() { emit profileChanged(); }

signals:
    void changed();
    void profileChanged();
};

extern const Provider<ShellNeighbours> shellNeighboursProvider;

} // namespace corvella
