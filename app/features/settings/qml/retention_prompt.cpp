/*
 * Decides whether the keep-recordings prompt may show, and shows it. The checks that need no
 * waiting come first, then the stored flag, then a delay; conditions that can change during a wait
 * are read again after it. The steps must not be null, and the shared pointer keeps them alive
 * across the waits.
 */
#include "features/settings/qml/retention_prompt.h"

#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

QString retentionPromptKey(const QString &userId)
{
    return QStringLiteral("retention_prompt_shown_") + userId;
}

QCoro::Task<bool> maybeShowRetentionPrompt(std::shared_ptr<RetentionPromptSteps> steps, std::function<bool()> canInterrupt)
{
    const std::optional<QString> user = steps->userId();
    if (!user)
        co_return false;
    const std::optional<bool> sweep = steps->sweepOn();
    if (!sweep || !*sweep)
        co_return false;
    if (!steps->profileLoaded())
        co_return false;
    const QString key = retentionPromptKey(*user);
    const RetentionPromptDecision decision =
        retentionPromptDecision(steps->profileCreatedAt(), steps->profileRetention(), steps->hasRecordedAudio());
    if (decision == RetentionPromptDecision::skipForever) {
        // Settled for good without a prompt; the stored flag is not read first.
        co_await steps->writeFlag(key);
        co_return false;
    }
    // Nothing is written, so a later call decides anew.
    if (decision == RetentionPromptDecision::notYet)
        co_return false;
    try {
        const std::optional<QString> stored = co_await steps->readFlag(key);
        if (stored == QStringLiteral("true"))
            co_return false;
    } catch (...) {
        // An unreadable flag counts as no permission to ask: no prompt now, and no flag written.
        logLine(QStringLiteral("Retention"), QStringLiteral("prompt flag unreadable: ") + currentExceptionText());
        co_return false;
    }
    if (!steps->viewShown())
        co_return false;
    co_await steps->wait(kRetentionPromptDelay);
    // An empty canInterrupt counts as a no.
    if (!steps->viewShown() || !canInterrupt || !canInterrupt())
        co_return false;
    co_await steps->writeFlag(key);
    // Writing the flag can suspend, so the view may have gone meanwhile.
    if (!steps->viewShown())
        co_return false;
    const bool shown = co_await steps->show();
    co_return shown;
}

} // namespace corvella
