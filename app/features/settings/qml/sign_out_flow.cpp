/*
 * Runs a sign-out as a chain of coroutines: runSignOutFlow asks for confirmation, lets
 * askBeforeSigningOut look for unsent recordings and unsynced notes, and then calls signOut(). The
 * flow object can go away during a wait, so it is held through a QPointer, while the checks are
 * shared. A failed check ends as stopped without reaching signOut(); a failure of signOut() itself
 * ends as failed.
 */
#include "features/settings/qml/sign_out_flow.h"

#include "core/errors/log_safe_text.h"
#include "core/l10n/app_localizations.h"
#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kSignOutTag = QStringLiteral("Account");

// The checks before the sign-out; none when the flow ends there.
QCoro::Task<std::optional<SignOutOutcome>> askBeforeSigningOut(QPointer<SignOutFlow> flow,
                                                               std::shared_ptr<SignOutChecks> shared,
                                                               SignOutQuestions &questions)
{
    // The shared pointer is a by-value parameter kept in the coroutine frame, so this reference
    // outlasts the waits even when the flow is destroyed.
    SignOutChecks &checks = *shared;
    const std::optional<QString> userId = checks.userId();
    // Without a user there is nothing to look up, and the caller goes straight on to signOut().
    if (!userId)
        co_return std::nullopt;
    QCoro::Task<QStringList> recordingsCheck = checks.unsentRecordings(*userId);
    const QStringList recordings = co_await std::move(recordingsCheck);
    if (!recordings.isEmpty()) {
        // The page may have closed during the lookup; with nobody left to ask about unsent work,
        // the run ends here.
        if (!flow)
            co_return SignOutOutcome::pageClosed;
        QCoro::Task<bool> asking = questions.ask(SignOutQuestion::recordings, int(recordings.size()));
        const bool anyway = co_await std::move(asking);
        // Agreeing falls through to the notes check, so a user with both kinds of unsent work is
        // asked twice.
        if (!anyway) {
            checks.sendAllUnsent(*userId);
            co_return SignOutOutcome::uploading;
        }
    }
    QCoro::Task<int> notesCheck = checks.unsyncedNotes(*userId);
    const int notes = co_await std::move(notesCheck);
    if (notes >= 1) {
        if (!flow)
            co_return SignOutOutcome::pageClosed;
        QCoro::Task<bool> asking = questions.ask(SignOutQuestion::notes, notes);
        const bool anyway = co_await std::move(asking);
        if (!anyway)
            co_return SignOutOutcome::refused;
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<SignOutOutcome> runSignOutFlow(QPointer<SignOutFlow> flow)
{
    // Taken before the first wait, because flow may be null after it.
    const std::shared_ptr<SignOutChecks> checks = flow->m_checks;
    SignOutQuestions &questions = flow->m_questions;
    QCoro::Task<bool> confirming = questions.ask(SignOutQuestion::confirm, 0);
    const bool confirmed = co_await std::move(confirming);
    if (!confirmed)
        co_return SignOutOutcome::refused;
    try {
        QCoro::Task<std::optional<SignOutOutcome>> asking = askBeforeSigningOut(flow, checks, questions);
        const std::optional<SignOutOutcome> ended = co_await std::move(asking);
        if (ended)
            co_return *ended;
    } catch (...) {
        logLine(kSignOutTag, QStringLiteral("sign-out check failed: ") + logSafeText(currentExceptionText()));
        co_return SignOutOutcome::stopped;
    }
    if (flow)
        flow->setSigningOut(true);
    try {
        QCoro::Task<> signingOut = checks->signOut();
        co_await std::move(signingOut);
    } catch (...) {
        // The session here is gone whatever the server heard; the page says so while it is shown.
        logLine(kSignOutTag, QStringLiteral("sign-out failed: ") + logSafeText(currentExceptionText()));
        if (!flow)
            co_return SignOutOutcome::failed;
        // The flag falls before the signal goes out, so a slot on failed() already reads
        // signingOut() as false.
        flow->setSigningOut(false);
        emit flow->failed(l10nText("Couldn't finish signing out. Please try again.",
                                   "အကောင့်ထွက်တာ မပြီးဆုံးနိုင်ပါ။ ထပ်စမ်းကြည့်ပါ။"));
        co_return SignOutOutcome::failed;
    }
    if (flow)
        flow->setSigningOut(false);
    co_return SignOutOutcome::signedOut;
}

SignOutFlow::SignOutFlow(std::shared_ptr<SignOutChecks> checks, SignOutQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_checks(std::move(checks))
    , m_questions(questions)
{
}

QCoro::Task<SignOutOutcome> SignOutFlow::run()
{
    // The lambda captures nothing, since its closure is gone once the returned task is handed
    // back.
    if (m_signingOut)
        return []() -> QCoro::Task<SignOutOutcome> { co_return SignOutOutcome::stopped; }();
    return runSignOutFlow(QPointer<SignOutFlow>(this));
}

void SignOutFlow::setSigningOut(bool on)
{
    if (m_signingOut == on)
        return;
    m_signingOut = on;
    emit signingOutChanged();
}

} // namespace corvella
