#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvella {

// What the shell asks of neighbouring areas. The provider's own reads the audio import and the to-dos, and
// otherwise does nothing and answers "nothing there"; an area that is built installs its own.
class ShellNeighbours : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Recording reminders: reschedules the stored reminders with the texts of the language.
    virtual void resyncReminders(const QString &languageCode) = 0;
    // Push messages: sets up the registration of the signed-in user.
    virtual void initPush() = 0;

    // The signed-in user's profile.
    virtual bool profileLoaded() const = 0;
    virtual bool profileInError() const = 0;
    virtual void refreshProfile() = 0;
    // Loads the profile again from scratch.
    virtual void reloadProfile() = 0;

    // The to-dos.
    virtual bool tasksInError() const = 0;
    virtual void refreshTasks() = 0;
    virtual void reloadTasks() = 0;

    // Audio imports: whether one is under way or shows its result, and its recovery calls.
    virtual bool importBusy() const = 0;
    virtual void attachOrphanImport() = 0;
    virtual void pollImport() = 0;

    // Note maps.
    virtual void showAllNotesMap() = 0;
    virtual void sendMapCommand(const QString &id) = 0;
    // Whether a map is open, and whether the newest open one folds its topics (true with none open).
    virtual bool mapOpen() const = 0;
    virtual bool mapFold() const = 0;

    // The update information: whether an update waits ("available" or "grace") and its version.
    virtual bool updateWaiting() const = 0;
    virtual QString latestVersion() const = 0;

    // Tells the shell that what one of the functions above answers has changed.
    void notifyChanged() { emit changed(); }
    // The profile changed (loaded, reloaded or edited).
    void notifyProfileChanged() { emit profileChanged(); }

signals:
    void changed();
    void profileChanged();
};

extern const Provider<ShellNeighbours> shellNeighboursProvider;

} // namespace corvella
