#pragma once

#include "domain/reminders/recording_reminder.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class Box;
class BoxStore;

// The recording reminders of each user of this computer, in the box "recording_reminders" under keys that end
// in "_" and the user's id; they never reach the backend. Values kept under the bare legacy keys are taken
// over by the first signed-in user whose reminders are read. No call throws: failures are logged.
class ReminderStore
{
public:
    static constexpr const char *boxName = "recording_reminders";
    using CurrentUid = std::function<std::optional<QString>()>;

    ReminderStore(BoxStore &boxes, CurrentUid currentUid);

    std::optional<QString> currentUid() const;

    // The user's reminders (the current user's without an id); empty for nobody. A stored reminder that cannot
    // be read is skipped and logged, the others load.
    QCoro::Task<RecordingReminders> load(std::optional<QString> uid);
    // False when nobody is signed in or the write failed.
    QCoro::Task<bool> save(RecordingReminders reminders, std::optional<QString> uid);
    // The box holds anything at all (true when it cannot be opened, so that a cancel is never skipped).
    QCoro::Task<bool> everUsed();
    // The reminders introduction was shown to the current user; true for nobody and on failure.
    QCoro::Task<bool> introShown();
    QCoro::Task<void> markIntroShown();

private:
    QCoro::Task<Box *> open();
    QCoro::Task<void> adoptLegacy(Box *box, QString uid);

    BoxStore &m_boxes;
    CurrentUid m_currentUid;
};

// The store over the app's boxes and the signed-in user.
extern const Provider<ReminderStore> reminderStoreProvider;

} // namespace corvella
