/*
 * Fills every first-run callback with a default that finishes at once, so callers can invoke and
 * await them before an area sets its own.
 */
#include "domain/settings/first_run/first_run_neighbours.h"

namespace corvella {

// reminderIntroShown is the one flag that defaults to true: true means the intro is already done,
// so false would make it look due.
FirstRunNeighbours::FirstRunNeighbours(QObject *parent)
    : QObject(parent)
    , maybeShowMacSetup([](CanInterrupt) -> QCoro::Task<bool> { co_return false; })
    , maybeShowRetentionPrompt([](CanInterrupt) -> QCoro::Task<bool> { co_return false; })
    , refreshPushPermission([]() -> QCoro::Task<void> { co_return; })
    , pushPermission([] { return PushPermissionStatus::unknown; })
    , showPushPermissionSheet([]() -> QCoro::Task<void> { co_return; })
    , reminderIntroShown([]() -> QCoro::Task<bool> { co_return true; })
    , reminderCount([]() -> QCoro::Task<int> { co_return 0; })
    , markReminderIntroShown([]() -> QCoro::Task<void> { co_return; })
    , showReminderIntroSheet([]() -> QCoro::Task<void> { co_return; })
    , loadProfile([](int) -> QCoro::Task<std::optional<OnboardingProfile>> { co_return std::nullopt; })
    , reloadProfile([] {})
{
}

// Created without a parent, so the returned pointer alone owns the object.
const Provider<FirstRunNeighbours> firstRunNeighboursProvider{"firstRunNeighboursProvider", [](ProviderScope &) {
    return std::make_unique<FirstRunNeighbours>();
}};

} // namespace corvella
