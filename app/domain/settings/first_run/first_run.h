#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>

namespace corvella {

class KeychainStore;

// Keychain items of the first run on this computer, written before anyone signs in; a new account's profile
// is set up from them later.
inline constexpr const char *kOnboardingSeenKey = "onboarding_seen";
inline constexpr const char *kOnboardingStartedAtKey = "onboarding_started_at";
inline constexpr const char *kOnboardingCompletedAtKey = "onboarding_completed_at";
inline constexpr const char *kOnboardingLanguageKey = "onboarding_language";
inline constexpr const char *kLanguageWelcomeShownKey = "language_welcome_shown";
// Answers given on this computer, kept for the profile of a new account.
inline constexpr const char *kOnboardingUseCaseKey = "onboarding_use_case";
inline constexpr const char *kOnboardingSourceKey = "onboarding_acquisition_source";
// Read and logged with the answers; nothing on this desktop writes it.
inline constexpr const char *kOnboardingSkippedAtStepKey = "onboarding_skipped_at_step";

// The first-run record as the sign-in screen keeps it.
class FirstRun
{
public:
    // The app language in use: "en" or "my".
    using AppLanguage = std::function<QString()>;
    using Clock = std::function<QDateTime()>;

    // Without a clock the local time is used.
    FirstRun(KeychainStore &keychain, AppLanguage appLanguage, Clock now = {});

    // Records the first run once: its time, the notes' language and that the language welcome is not needed
    // (the sign-in screen let the user choose). Stops at the first failing write and logs it; onboarding_seen
    // is written last, so an interrupted record is written again next time.
    QCoro::Task<void> ensure();
    // The language new notes are written in, from the app language: Burmese notes keep their own language.
    // Throws when the write fails.
    QCoro::Task<void> writeNoteLanguage();

private:
    KeychainStore &m_keychain;
    AppLanguage m_appLanguage;
    Clock m_now;
};

// A local time as the first-run record keeps it, without a zone: "2026-03-07T09:15:02.381", with three more
// digits when the time has microseconds beyond its milliseconds (0 to 999): "2026-03-07T09:15:02.381250".
QString firstRunTimestampText(const QDateTime &time, int extraMicroseconds = 0);

} // namespace corvella
