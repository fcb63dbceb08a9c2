/*
 * Puts the notification and reminder views into the slots that the settings page, the
 * transcription hint and the first-run chain offer. The first two are provider overrides, built by
 * their factories; the chain's functions are written straight into the neighbours object during
 * installation. Those functions outlast the call, so each holds the scope weakly and has an answer
 * ready for when it is gone.
 */
#include "main/notification_sheets_install.h"

#include "domain/reminders/reminder_store.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "domain/settings/providers/notification_page_blocks.h"
#include "features/notes/player_bar/transcribe_seams.h"
#include "features/notifications/qml/root_sheet.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

const QUrl kSettingsBanner(QStringLiteral("qrc:/qt/qml/Corvella/Notifications/SettingsPushPermissionBanner.qml"));
const QUrl kRemindersSection(QStringLiteral("qrc:/qt/qml/Corvella/Reminders/RecordingRemindersSection.qml"));
const QUrl kNudgeSheet(QStringLiteral("qrc:/qt/qml/Corvella/Notifications/PushPermissionSheet.qml"));
const QUrl kReminderIntro(QStringLiteral("qrc:/qt/qml/Corvella/Reminders/ReminderIntroSheet.qml"));
const QString kTranscriptionHint(QStringLiteral("qrc:/qt/qml/Corvella/Notifications/TranscriptionNotifyHint.qml"));

class AppNotificationPageBlocks final : public NotificationPageBlocks
{
public:
    QUrl permissionBanner() const override { return kSettingsBanner; }
    QUrl recordingReminders() const override { return kRemindersSection; }
};

// Finishes when the sheet's own task does, or at once without showing anything if the scope is
// gone. Both parameters are taken by value because the coroutine may outlive the caller's copies.
QCoro::Task<void> showOnRoot(QPointer<ProviderScope> scope, QUrl sheet)
{
    if (!scope)
        co_return;
    auto showing = showSheetOnRootNavigator(*scope, std::move(sheet));
    co_await std::move(showing);
}

QCoro::Task<int> storedReminderCount(QPointer<ProviderScope> scope)
{
    if (!scope)
        co_return 0;
    ReminderStore &store = scope->read(reminderStoreProvider);
    // The user is read before the wait, so the count belongs to whoever was signed in when it was
    // asked for, even if that changes during the load.
    const std::optional<QString> uid = store.currentUid();
    auto loading = store.load(uid);
    const RecordingReminders reminders = co_await std::move(loading);
    co_return int(reminders.size());
}

// The chain's reminders members, over the signed-in user's stored list and intro mark.
void fillReminderIntro(ProviderScope &scope)
{
    FirstRunNeighbours &neighbours = scope.read(firstRunNeighboursProvider);
    QPointer<ProviderScope> owner(&scope);
    neighbours.showPushPermissionSheet = [owner]() { return showOnRoot(owner, kNudgeSheet); };
    neighbours.reminderIntroShown = [owner]() -> QCoro::Task<bool> {
        // Without a scope the introduction counts as already shown, the count reads 0 and marking
        // does nothing.
        if (!owner)
            co_return true;
        // The captured owner is read before the first wait and not after it: a lambda coroutine
        // reaches its captures through the lambda object, which may be replaced or destroyed in
        // the meantime.
        auto asking = owner->read(reminderStoreProvider).introShown();
        co_return co_await std::move(asking);
    };
    neighbours.reminderCount = [owner]() { return storedReminderCount(owner); };
    neighbours.markReminderIntroShown = [owner]() -> QCoro::Task<void> {
        if (!owner)
            co_return;
        // As above, owner is used up before the wait; the task itself stays in a local until the
        // mark is written.
        auto marking = owner->read(reminderStoreProvider).markIntroShown();
        co_await std::move(marking);
    };
    neighbours.showReminderIntroSheet = [owner]() { return showOnRoot(owner, kReminderIntro); };
}

} // namespace

void installNotificationSheets(ProviderScope &scope)
{
    scope.overrideWith(notificationPageBlocksProvider, [](ProviderScope &) -> std::unique_ptr<NotificationPageBlocks> {
        return std::make_unique<AppNotificationPageBlocks>();
    });
    scope.overrideWith(transcriptionNotifyHintProvider, [](ProviderScope &) {
        auto slot = std::make_unique<TranscriptionNotifyHintSlot>();
        slot->setComponent(kTranscriptionHint);
        return slot;
    });
    // Runs now, unlike the factories above: it reads the neighbours object from the scope and
    // fills that very object.
    fillReminderIntro(scope);
}

} // namespace corvella
