#pragma once

#include "domain/settings/first_run/first_run.h"
#include "domain/settings/first_run/first_run_neighbours.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

class BackendClient;
class KeychainStore;

// "true" once the user answered the survey or was found not to need it.
QString postSignupAnsweredKey(const QString &userId);

// What the survey's gate needs.
struct PostSignupGate
{
    KeychainStore *keychain = nullptr;
    // The signed-in user, none when signed out.
    std::function<std::optional<QString>()> userId;
    std::function<QCoro::Task<std::optional<OnboardingProfile>>(int waitMs)> loadProfile;
    std::function<QCoro::Task<void>(int ms)> sleep;
    std::function<bool()> stillMounted;
    std::function<bool()> canInterrupt;
    // Shows the sheet; completes when it closes.
    std::function<QCoro::Task<void>()> showSheet;
};

// Shows the survey once per user, after a short pause and only when nothing else is going on, to users whose
// profile has no answers and who gave none on this computer. True when it showed. Any failure before the sheet
// shows nothing.
QCoro::Task<bool> maybeShowPostSignupPreferences(PostSignupGate gate);

// The survey's answers while it is open: use cases in the order they were chosen, one source.
class PostSignupChoices
{
public:
    // Adds the use case, or removes it when chosen; a use case chosen again goes to the end.
    void toggleUseCase(const QString &id);
    // Choosing the chosen source again keeps it.
    void chooseSource(const QString &id) { m_source = id; }

    const QStringList &useCases() const { return m_useCases; }
    const QString &source() const { return m_source; }
    bool canFinish() const { return !m_useCases.isEmpty() && !m_source.isEmpty(); }

private:
    QStringList m_useCases;
    QString m_source;
};

// What saving the answers needs.
struct PostSignupSave
{
    KeychainStore *keychain = nullptr;
    std::optional<QString> userId;
    // The profile as it was loaded; none when it was not loaded.
    std::optional<OnboardingProfile> profile;
    // Updates the user's profiles row with the columns.
    std::function<QCoro::Task<void>(QString userId, QJsonObject columns)> updateProfile;
    std::function<void()> reloadProfile;
    std::function<QCoro::Task<void>()> turnOnTabletopMode;
};

// The profile columns the answers set: the use cases in their order, and the source unless the profile has one.
QJsonObject postSignupProfileColumns(const QStringList &useCases, const QString &source,
                                     const std::optional<OnboardingProfile> &profile);

// Writes the answers' columns into the user's own profiles row.
QCoro::Task<void> updateProfileAnswers(QPointer<BackendClient> client, QString userId, QJsonObject columns);

// Stores the answers in the keychain and the profile, turns tabletop mode on for use cases recorded among
// speakers, and marks the survey answered. A failed save is logged and still marks it answered, so the user is
// not asked again on this computer; the keychain keeps the answers for the profile to read later.
QCoro::Task<void> savePostSignupPreferences(PostSignupSave save, QStringList useCases, QString source);

} // namespace corvella
