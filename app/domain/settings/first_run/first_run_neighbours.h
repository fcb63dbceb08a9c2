#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

// Whether the system lets the app show notifications.
enum class PushPermissionStatus { unknown, enabled, disabled };

// What the first-run prompts read of the signed-in user's profile.
struct OnboardingProfile
{
    QStringList useCases;
    std::optional<QString> acquisitionSource;
};

// The first-run prompts of areas that are not built yet: the desktop set-up, the keep-recordings prompt, the
// notification permission and its sheet, the reminders and their intro, and the profile. Every member does
// nothing by default and answers "nothing shown"; each area's own work fills its members, and tests set them.
class FirstRunNeighbours : public QObject
{
    Q_OBJECT
public:
    using CanInterrupt = std::function<bool()>;

    explicit FirstRunNeighbours(QObject *parent = nullptr);

    // The desktop set-up sheet, once per machine; true when it showed.
    std::function<QCoro::Task<bool>(CanInterrupt)> maybeShowMacSetup;
    // The keep-recordings prompt, once per user; true when it showed.
    std::function<QCoro::Task<bool>(CanInterrupt)> maybeShowRetentionPrompt;

    // Reads the system's permission again and publishes it.
    std::function<QCoro::Task<void>()> refreshPushPermission;
    std::function<PushPermissionStatus()> pushPermission;
    // The "turn on notifications" sheet; completes when it closes.
    std::function<QCoro::Task<void>()> showPushPermissionSheet;

    // The reminders intro of the current user: whether it was shown (true when unknown), how many reminders
    // the user has, recording it, and the sheet itself.
    std::function<QCoro::Task<bool>()> reminderIntroShown;
    std::function<QCoro::Task<int>()> reminderCount;
    std::function<QCoro::Task<void>()> markReminderIntroShown;
    std::function<QCoro::Task<void>()> showReminderIntroSheet;

    // The signed-in user's profile once it has loaded, waiting at most the given time; none without a user,
    // on failure or when the time runs out.
    std::function<QCoro::Task<std::optional<OnboardingProfile>>(int waitMs)> loadProfile;
    // The profile changed on the server: it loads again.
    std::function<void()> reloadProfile;
};

extern const Provider<FirstRunNeighbours> firstRunNeighboursProvider;

} // namespace corvella
