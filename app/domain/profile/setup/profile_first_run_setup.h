#pragma once

#include "domain/profile/models/profile.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>


namespace corvella {

// The steps the profile takes for a new account on its first load, and for older rows that lack the
// onboarding use cases. Everything is read from the scope at the time of the call.
class ProfileFirstRunSetup
{
public:
    ProfileFirstRunSetup(ProviderScope &scope, QString userId);

    // A row that was never set up: onboarding not completed and no default style.
    static bool needsSetup(const Profile &profile);

    // Seeds the styles, writes the onboarding answers onto the row, asks for the welcome note and reports the
    // onboarding. Never throws: each failure is logged, and a failed row update ends the setup.
    QCoro::Task<> setupNewUser(Profile profile);
    // Writes the use cases answered on this computer into a row without any, unless onboarding was skipped;
    // true when it wrote. Errors reach the caller.
    QCoro::Task<bool> maybeBackfillUseCases();

private:
    QCoro::Task<> seedStyles();
    QCoro::Task<> seedWelcomeNote();
    void reportOnboarding(const class OnboardingAnswers &answers);

    QPointer<ProviderScope> m_scope;
    QString m_userId;
};

} // namespace corvella
