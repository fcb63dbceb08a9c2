/*
 * Carries the signed-in user's profile to the first-run chain, the side navigation and the home
 * screen, and installs the desktop photo picker. Each link makes a ProfileFollower whose callback
 * copies the profile into its target, or, for the first run, serves just to reach the current
 * notifier. Reloads go the other way: the target calls a stored function, which starts a refresh
 * nobody waits for. The home link is a separate call because it needs the HomeSources object.
 */
#include "main/profile_seam_links.h"

#include "domain/profile/state/profile_notifier.h"
#include "domain/profile/state/profile_photo_picker.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "features/home/home_sources.h"
#include "features/profile/desktop_photo_picker.h"
#include "features/profile/profile_follower.h"
#include "features/shell/side_nav/side_nav_profile_notifier.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlEngine>

#include <QCoroSignal>

namespace corvella {

namespace {

// A refresh nobody waits for: a failed load keeps the profile there was and is only logged.
QCoro::Task<> refreshLinkedProfile(QPointer<ProfileNotifier> profiles)
{
    try {
        if (profiles)
            co_await profiles->refreshProfile();
    } catch (...) {
        // Nothing awaits this task to receive an exception, so every failure ends here in the log.
        logLine(QStringLiteral("Profile"), QStringLiteral("refresh failed: ") + currentExceptionText());
    }
}

// The profile once the notifier is done loading, waiting at most waitMs; none without one.
QCoro::Task<std::optional<OnboardingProfile>> loadedOnboardingProfile(QPointer<ProfileFollower> follower, int waitMs)
{
    // One deadline covers all rounds of the loop. With waitMs 3000 and a state change after 1000
    // that still leaves it loading, the next wait lasts at most 2000.
    const QDeadlineTimer deadline(waitMs);
    QPointer<ProfileNotifier> profiles(follower ? follower->notifier() : nullptr);
    // Each state change only wakes the loop, which then looks again, since a change need not mean
    // the load is done. The weak pointer is tested each time because the notifier may go during a
    // wait.
    while (profiles && profiles->state().isLoading() && !deadline.hasExpired()) {
        co_await qCoro(profiles.data(), &ProfileNotifier::stateChanged, std::chrono::milliseconds(deadline.remainingTime()));
    }
    // A load that outlasts the deadline gives none, even if the notifier still holds an earlier
    // profile.
    if (!profiles || profiles->state().isLoading())
        co_return std::nullopt;
    const std::optional<Profile> profile = profiles->profile();
    if (!profile)
        co_return std::nullopt;
    co_return OnboardingProfile{profile->useCases, profile->acquisitionSource};
}

void linkFirstRun(ProviderScope &scope)
{
    FirstRunNeighbours &neighbours = scope.read(firstRunNeighboursProvider);
    // The callback is empty because the chain asks for the profile when it needs it; the follower
    // is kept for its notifier().
    QPointer<ProfileFollower> follower(new ProfileFollower(scope, [](const ProfileNotifier &) {}, &neighbours));
    neighbours.loadProfile = [follower](int waitMs) { return loadedOnboardingProfile(follower, waitMs); };
    neighbours.reloadProfile = [follower] {
        // The notifier is looked up at the time of the call, so the refresh reaches the one
        // followed then; without one the request is dropped.
        if (ProfileNotifier *profiles = follower ? follower->notifier() : nullptr)
            QCoro::connect(refreshLinkedProfile(profiles), profiles, [] {});
    };
}

void linkSideNav(ProviderScope &scope)
{
    SideNavProfileNotifier &shown = scope.read(sideNavProfileProvider);
    QPointer<SideNavProfileNotifier> target(&shown);
    new ProfileFollower(scope, [target](const ProfileNotifier &profiles) {
        if (!target)
            return;
        const std::optional<Profile> profile = profiles.profile();
        // No profile clears both name and picture, so those of a previous user do not stay. A
        // profile without a picture passes an empty string.
        if (!profile)
            target->set(std::nullopt, QString());
        else
            target->set(profile->displayName, profile->avatarUrl.value_or(QString()));
    }, &shown);
}

} // namespace

void installProfileLinks(ProviderScope &scope, QQmlEngine &engine)
{
    QPointer<QQmlEngine> qml(&engine);
    // The engine is held weakly because the factory may run long after installation; the picker
    // then gets null if the engine is gone.
    scope.overrideWith(profilePhotoPickerProvider, [qml](ProviderScope &) -> std::unique_ptr<ProfilePhotoPicker> {
        return std::make_unique<DesktopPhotoPicker>(qml.data());
    });
    linkFirstRun(scope);
    linkSideNav(scope);
}

void linkHomeProfile(ProviderScope &scope, HomeSources &sources)
{
    QPointer<HomeSources> home(&sources);
    auto *follower = new ProfileFollower(scope, [home](const ProfileNotifier &profiles) {
        if (!home)
            return;
        const std::optional<Profile> profile = profiles.profile();
        // None is passed on as well, which clears the home screen's profile. Here the picture
        // stays optional, unlike in the side navigation.
        if (!profile)
            home->setProfile(std::nullopt);
        else
            home->setProfile(HomeProfile{profile->displayName, profile->avatarUrl, profile->useCases});
    }, &sources);
    // The function is stored in sources and may be called after the follower is gone; it then does
    // nothing.
    QPointer<ProfileFollower> guarded(follower);
    sources.reloadProfile = [guarded] {
        if (ProfileNotifier *profiles = guarded ? guarded->notifier() : nullptr)
            QCoro::connect(refreshLinkedProfile(profiles), profiles, [] {});
    };
}

} // namespace corvella
