/*
 * Works out whether the home screen shows its tour line, from the account's creation time, the
 * clock and the machine's tour flag. The notifier computes it at creation, on each change of user
 * and whenever reload() is called, and signals only when the answer flips. Nothing here watches
 * the clock or the flag, so a change in either shows only at the next reload.
 */
#include "domain/settings/tour/tour_home_line.h"

#include "core/models/timestamp.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/settings/tour/tour_preferences.h"

#include <QJsonValue>

namespace corvella {

namespace {

// 24 hours of 3,600 seconds, in microseconds to match usecsSinceEpoch.
constexpr qint64 kUsecsPerDay = 86'400'000'000LL;
constexpr qint64 kNewAccountDays = 7;

} // namespace

bool tourHomeLineShown(const std::optional<QString> &accountCreatedAt, const QDateTime &now, bool tourOpened)
{
    if (tourOpened || !accountCreatedAt)
        return false;
    const std::optional<Timestamp> created = Timestamp::tryParse(*accountCreatedAt);
    if (!created)
        return false;
    // Whole days only: an account six days and twenty-three hours old is still six days old.
    const qint64 elapsed = Timestamp::fromDateTime(now).usecsSinceEpoch() - created->usecsSinceEpoch();
    // The division drops the fraction: 6 days 23 hours gives 6 and shows the line, exactly 7 days
    // gives 7 and hides it. A creation time ahead of the clock gives zero or less and shows it.
    return elapsed / kUsecsPerDay < kNewAccountDays;
}

TourHomeLineNotifier::TourHomeLineNotifier(CurrentUserNotifier &user, Preferences &preferences,
                                           std::function<QDateTime()> now, QObject *parent)
    : QObject(parent)
    , m_user(user)
    , m_preferences(preferences)
    , m_now(std::move(now))
{
    connect(&user, &CurrentUserNotifier::userChanged, this, &TourHomeLineNotifier::reload);
    reload();
}

void TourHomeLineNotifier::reload()
{
    bool shown = false;
    if (const std::optional<User> &user = m_user.user()) {
        const QJsonValue created = user->raw.value(QStringLiteral("created_at"));
        // A created_at that is missing or not a string is passed as none, which hides the line.
        shown = tourHomeLineShown(created.isString() ? std::optional<QString>(created.toString()) : std::nullopt,
                                  m_now(), tourWasOpened(m_preferences));
    }
    if (shown == m_value)
        return;
    m_value = shown;
    emit valueChanged();
}

const Provider<TourHomeLineNotifier> tourHomeLineProvider{"tourHomeLineProvider", [](ProviderScope &scope) {
    return std::make_unique<TourHomeLineNotifier>(scope.read(currentUserProvider), scope.read(preferencesProvider));
}};

} // namespace corvella
