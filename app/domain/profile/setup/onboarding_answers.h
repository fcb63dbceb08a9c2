#pragma once

#include "domain/profile/models/profile.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace corvella {

class KeychainStore;

// What onboarding left in the keychain on this computer for the profile of a new account. Each item is
// none when it was never written (or could not be read).
class OnboardingAnswers
{
public:
    std::optional<QString> language;
    std::optional<QString> useCase;
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;
    std::optional<QString> skippedAtStep;
    std::optional<QString> acquisitionSource;
    std::optional<QString> appLocale;

    // Reads the items in a fixed order; a failed read is logged, and it and the items after it count as
    // missing.
    static QCoro::Task<OnboardingAnswers> read(KeychainStore &keychain);

    // The use cases of "onboarding_use_case": a JSON list gives its texts in order, other JSON nothing, and
    // text that is not JSON is one use case of its own.
    QStringList useCases() const;

    // The line that records what was read.
    QString logLine() const;

    // The columns the first-run setup writes; without a chosen interface language the platform's locale
    // gives `ui_locale`.
    QJsonObject setupColumns(const Profile &profile) const;

    // The properties of the backend's "onboarding_completed" event and of the analytics client's one.
    QVariantMap backendEventProperties() const;
    QVariantMap clientEventProperties() const;

    // The whole seconds from start to end of onboarding; none unless both times are there and parse.
    std::optional<qint64> durationSeconds() const;
    // Both times are there and one of them does not parse: no event is sent then.
    bool hasUnreadableTimes() const;
};

} // namespace corvella
