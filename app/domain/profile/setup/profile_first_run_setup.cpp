/*
 * Takes a new account through its first-run steps and can fill in use cases on an older row.
 * setupNewUser runs in order: styles, keychain answers, row update, welcome note, events; only a
 * failed row update stops the later steps. The scope is held weakly and may go away during any
 * wait, so the steps test it again before using it. maybeBackfillUseCases stands apart and lets
 * its errors through.
 */
#include "domain/profile/setup/profile_first_run_setup.h"

#include "backend_client/backend_client.h"
#include "core/analytics/analytics.h"
#include "core/analytics/analytics_service.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/profile/setup/onboarding_answers.h"
#include "domain/profile/setup/profile_style_seeder.h"
#include "domain/settings/first_run/first_run.h"
#include "keychain/keychain_store.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QJsonArray>

namespace corvella {

namespace {

const QString kOnboardingTag = QStringLiteral("Onboarding");

// The id and columns are taken by value so that the coroutine owns them while it waits. The update
// touches only the given columns of the row whose id matches.
QCoro::Task<> updateOwnRow(BackendClient &client, QString userId, QJsonObject columns)
{
    PostgrestQuery query = client.from(QStringLiteral("profiles"));
    query.update(columns).eq(QStringLiteral("id"), userId);
    co_await query.execute();
}

// Built outside the coroutines that send them.
QJsonObject useCasesColumn(const QStringList &cases)
{
    QJsonObject columns;
    columns.insert(QStringLiteral("use_cases"), QJsonArray::fromStringList(cases));
    return columns;
}

QString backfillLine(const QStringList &cases)
{
    return QStringLiteral("backfilled use_cases=[%1]").arg(cases.join(QStringLiteral(", ")));
}

} // namespace

ProfileFirstRunSetup::ProfileFirstRunSetup(ProviderScope &scope, QString userId)
    : m_scope(&scope)
    , m_userId(std::move(userId))
{
}

bool ProfileFirstRunSetup::needsSetup(const Profile &profile)
{
    // Both must hold: a row with a default style counts as set up even when its onboarding flag is
    // false.
    return !profile.onboardingCompleted && !profile.defaultStyleId;
}

QCoro::Task<> ProfileFirstRunSetup::seedStyles()
{
    // Swallowing the error lets the setup go on without styles; the row update does not depend on
    // them.
    try {
        if (m_scope)
            co_await m_scope->read(profileStyleSeederProvider).seedDefaults();
    } catch (...) {
        logLine(kOnboardingTag, QStringLiteral("seedDefaults failed: ") + currentExceptionText());
    }
}

QCoro::Task<> ProfileFirstRunSetup::setupNewUser(Profile profile)
{
    if (!m_scope || m_userId.isEmpty())
        co_return;
    co_await seedStyles();
    if (!m_scope)
        co_return;
    OnboardingAnswers answers;
    // Stays null when the provider throws. The answers are then all missing, yet the row is still
    // marked completed, with ui_locale from the platform's locale.
    KeychainStore *keychain = nullptr;
    try {
        keychain = &m_scope->read(keychainStoreProvider);
    } catch (...) {
        logLine(kOnboardingTag, QStringLiteral("Failed to read local storage: ") + currentExceptionText());
    }
    if (keychain)
        answers = co_await OnboardingAnswers::read(*keychain);
    logLine(kOnboardingTag, answers.logLine());
    if (!m_scope)
        co_return;
    try {
        const QJsonObject columns = answers.setupColumns(profile);
        co_await updateOwnRow(m_scope->read(supabaseClientProvider), m_userId, columns);
    } catch (...) {
        logLine(kOnboardingTag, QStringLiteral("Profile update failed: ") + currentExceptionText());
        // Ending here keeps the note and the events from following a setup that was not recorded.
        // A row left unchanged still passes needsSetup, so the setup can run again.
        co_return;
    }
    co_await seedWelcomeNote();
    reportOnboarding(answers);
}

QCoro::Task<> ProfileFirstRunSetup::seedWelcomeNote()
{
    try {
        if (!m_scope)
            co_return;
        // Straight through the client's invoker: a retried call would only be answered with the same note.
        BackendClient &client = m_scope->read(supabaseClientProvider);
        FunctionInvokeOptions options;
        const QString name = QStringLiteral("seed-welcome-note");
        co_await client.functions().invoke(name, options);
        if (!m_scope)
            co_return;
        // The list every view already holds takes the note in, in the background. It is refreshed, not made
        // anew: the sidebar, the home screen and the open pages keep the notifier they were given, so a new
        // one would be a list none of them shows, and the one they show would be disposed under them.
        NotesNotifier &notes = m_scope->read(notesProvider);
        const bool deep = false;
        // Not awaited, so a slow refresh does not hold up the setup; the notifier is the context
        // that bounds the callback's life.
        QCoro::connect(notes.refreshNotes(deep), &notes, [](bool) {});
    } catch (...) {
        logLine(kOnboardingTag, QStringLiteral("seed-welcome-note failed: ") + currentExceptionText());
    }
}

void ProfileFirstRunSetup::reportOnboarding(const OnboardingAnswers &answers)
{
    // Time texts that do not parse suppress both events, not just the duration.
    if (!m_scope || answers.hasUnreadableTimes())
        return;
    // Neither event is waited for, and neither may stop the setup.
    try {
        BackendClient &client = m_scope->read(supabaseClientProvider);
        QCoro::connect(AnalyticsService::track(client, m_userId, QStringLiteral("onboarding_completed"),
                                               answers.backendEventProperties()),
                       m_scope.data(), [] {});
    } catch (...) {
    }
    // A try of its own, so that a failure in starting the backend event does not cost the
    // analytics one.
    try {
        m_scope->read(analyticsProvider).trackDetached(QStringLiteral("onboarding_completed"), answers.clientEventProperties());
    } catch (...) {
    }
}

// Does not look at the row: the update replaces whatever use_cases it holds, so the caller must
// first know that the column is empty.
QCoro::Task<bool> ProfileFirstRunSetup::maybeBackfillUseCases()
{
    if (!m_scope || m_userId.isEmpty())
        co_return false;
    KeychainStore &keychain = m_scope->read(keychainStoreProvider);
    const std::optional<QString> skipped = co_await keychain.read(QString::fromLatin1(kOnboardingSkippedAtStepKey));
    // An empty text counts as not skipped.
    if (skipped && !skipped->isEmpty())
        co_return false;
    OnboardingAnswers answers;
    // Only this item is read, since useCases needs no other field.
    answers.useCase = co_await keychain.read(QString::fromLatin1(kOnboardingUseCaseKey));
    const QStringList cases = answers.useCases();
    // Returning before the write keeps an empty list off the row; the scope is tested again
    // because it may have gone during the reads.
    if (cases.isEmpty() || !m_scope)
        co_return false;
    const QJsonObject columns = useCasesColumn(cases);
    co_await updateOwnRow(m_scope->read(supabaseClientProvider), m_userId, columns);
    logLine(kOnboardingTag, backfillLine(cases));
    co_return true;
}

} // namespace corvella
