#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvella {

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
