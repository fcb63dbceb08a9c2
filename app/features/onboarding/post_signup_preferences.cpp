/*
 * Decides whether a user is shown the preferences survey, and stores the answers once given. The
 * gate looks at the keychain flag, the profile and the answers kept on this computer in that
 * order, then pauses and shows the sheet. Saving writes the keychain first, the profile row second
 * and the per-user flag last. Both paths share that flag, so whichever sets it keeps later gate
 * runs for the same user from getting past their first read.
 */
#include "features/onboarding/post_signup_preferences.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "features/onboarding/onboarding_options.h"
#include "keychain/keychain_store.h"
#include "logging/log.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("PostSignupPrefs");
const QString kPreferenceTrue = QStringLiteral("true");
constexpr int kProfileWaitMs = 6000;
constexpr int kPreferencesSettleMs = 2000;

// Call it only inside a catch block: elsewhere std::current_exception() is null and there is no
// error to describe.
void logFailure(const QString &what)
{
    logLine(kTag, what + QStringLiteral(": ") + safeErrorText(std::current_exception()));
}

} // namespace

QString postSignupAnsweredKey(const QString &userId)
{
    // The user id is part of the key, so accounts on one computer keep separate flags; "u1" gives
    // "post_signup_prefs_shown_u1".
    return QStringLiteral("post_signup_prefs_shown_") + userId;
}

QCoro::Task<bool> maybeShowPostSignupPreferences(PostSignupGate gate)
{
    // An unset callback counts as signed out. The id is read once, so the flag key stays the same
    // through the waits below.
    const std::optional<QString> userId = gate.userId ? gate.userId() : std::nullopt;
    if (!userId || userId->isEmpty())
        co_return false;
    const QString answeredKey = postSignupAnsweredKey(*userId);
    try {
        auto readingAnswered = gate.keychain->read(answeredKey);
        const std::optional<QString> answered = co_await std::move(readingAnswered);
        // Only the exact text "true" ends the check here; a missing entry or other text goes on to
        // the profile.
        if (answered == kPreferenceTrue)
            co_return false;
        auto loading = gate.loadProfile(kProfileWaitMs);
        const std::optional<OnboardingProfile> profile = co_await std::move(loading);
        // The flag stays unwritten here, so a later call checks again.
        if (!profile)
            co_return false;
        if (!profile->useCases.isEmpty()) {
            // Remembering the result lets the next run stop at the keychain read without loading
            // the profile.
            auto markingFromProfile = gate.keychain->write(answeredKey, kPreferenceTrue);
            co_await std::move(markingFromProfile);
            co_return false;
        }
        // Answers given here before any account existed stand for every account on this computer.
        auto readingEarlier = gate.keychain->read(QString::fromLatin1(kOnboardingUseCaseKey));
        const std::optional<QString> earlier = co_await std::move(readingEarlier);
        // The stored text is not parsed: being non-empty is enough.
        if (earlier && !earlier->isEmpty()) {
            auto markingFromEarlier = gate.keychain->write(answeredKey, kPreferenceTrue);
            co_await std::move(markingFromEarlier);
            co_return false;
        }
    } catch (...) {
        logFailure(QStringLiteral("gate failed"));
        co_return false;
    }
    // The pause and the sheet lie outside the try, so an exception from either reaches the
    // awaiting caller instead of the log.
    auto settling = gate.sleep(kPreferencesSettleMs);
    co_await std::move(settling);
    // Asked only after the pause, since both answers can change during it. An unmounted view ends
    // the test before canInterrupt is called.
    if (!gate.stillMounted() || !gate.canInterrupt())
        co_return false;
    auto showing = gate.showSheet();
    co_await std::move(showing);
    co_return true;
}

void PostSignupChoices::toggleUseCase(const QString &id)
{
    // removeOne tells whether the id was there, so one call both tests and removes: toggling "a"
    // in [a, b] gives [b], and toggling it again gives [b, a].
    if (!m_useCases.removeOne(id))
        m_useCases.append(id);
}

QJsonObject postSignupProfileColumns(const QStringList &useCases, const QString &source,
                                     const std::optional<OnboardingProfile> &profile)
{
    QJsonObject columns;
    // An empty list is left out rather than sent, so it cannot overwrite use cases already in the
    // row.
    if (!useCases.isEmpty())
        columns.insert(QStringLiteral("use_cases"), QJsonArray::fromStringList(useCases));
    // An empty stored source counts as none, and so does a missing profile; in both cases the new
    // source is sent.
    const bool profileHasSource = profile && profile->acquisitionSource && !profile->acquisitionSource->isEmpty();
    if (!source.isEmpty() && !profileHasSource)
        columns.insert(QStringLiteral("acquisition_source"), source);
    return columns;
}

QCoro::Task<void> updateProfileAnswers(QPointer<BackendClient> client, QString userId, QJsonObject columns)
{
    if (!client)
        co_return;
    PostgrestQuery query = client->from(QStringLiteral("profiles"));
    // The id filter limits the update to this user's row; without it the update would not be tied
    // to one user.
    query.update(columns).eq(QStringLiteral("id"), userId);
    auto updating = query.execute();
    co_await std::move(updating);
}

QCoro::Task<void> savePostSignupPreferences(PostSignupSave save, QStringList useCases, QString source)
{
    try {
        if (!useCases.isEmpty()) {
            // Compact JSON such as ["a","b"], under the same key the gate reads for earlier
            // answers.
            const QString array = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(useCases)).toJson(QJsonDocument::Compact));
            auto writingUseCases = save.keychain->write(QString::fromLatin1(kOnboardingUseCaseKey), array);
            co_await std::move(writingUseCases);
        }
        if (!source.isEmpty()) {
            auto writingSource = save.keychain->write(QString::fromLatin1(kOnboardingSourceKey), source);
            co_await std::move(writingSource);
        }
        if (save.userId) {
            const QJsonObject columns = postSignupProfileColumns(useCases, source, save.profile);
            if (!columns.isEmpty() && save.updateProfile) {
                auto updating = save.updateProfile(*save.userId, columns);
                co_await std::move(updating);
                // Reloading waits for the update to complete, otherwise it could fetch the row as
                // it was before.
                if (save.reloadProfile)
                    save.reloadProfile();
            }
        }
        if (std::any_of(useCases.cbegin(), useCases.cend(), useCaseWantsTabletopMode) && save.turnOnTabletopMode) {
            auto turningOn = save.turnOnTabletopMode();
            co_await std::move(turningOn);
        }
    } catch (...) {
        logFailure(QStringLiteral("save failed"));
    }
    if (!save.userId)
        co_return;
    // A separate try, so the flag is attempted even after a failed save, and its own failure is
    // logged rather than thrown.
    try {
        auto markingAnswered = save.keychain->write(postSignupAnsweredKey(*save.userId), kPreferenceTrue);
        co_await std::move(markingAnswered);
    } catch (...) {
        logFailure(QStringLiteral("answered flag write failed"));
    }
}

} // namespace corvella
