/*
 * Carries a thumb press from the view to the stored row. The new value is shown first, then logged
 * and written to chat_messages; a failed write restores the value held before the press. A stored
 * -1 leads on to the reason sheet and a second write. Scope and host are weak pointers tested
 * again after the awaits, since either can go while the coroutine is suspended.
 */
#include "domain/chat/actions/chat_answer_rating.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/chat/models/chat_answer_texts.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QVariantMap>

namespace corvella {

namespace {

const QString ratingTag = QStringLiteral("chatRating");

void recordFeedbackEvent(ProviderScope &scope, QVariantMap properties)
{
    // Not awaited, so the rating does not wait for the analytics call.
    QCoro::connect(scope.read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_feedback"), properties), &scope, [] { });
}

// The arguments are taken by value so that they live in the coroutine while the request is under
// way.
QCoro::Task<> updateMessageRow(QPointer<ProviderScope> scope, QString messageId, QJsonObject columns)
{
    // Thrown rather than skipped, so that a missing scope takes the same path as a refused update
    // and the shown value is put back.
    if (!scope)
        throw std::runtime_error("The rating has no backend to go to.");
    QCoro::Task<PostgrestResponse> updating = scope->read(supabaseClientProvider).from(QStringLiteral("chat_messages"))
                                                  .update(columns).eq(QStringLiteral("id"), messageId).execute();
    co_await std::move(updating);
}

QJsonValue feedbackValue(std::optional<int> value)
{
    // No rating is sent as JSON null, which clears the column; a 0 would be stored as a value.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

QCoro::Task<> chatRateMessage(QPointer<ProviderScope> scope, QPointer<ChatRatingHost> host,
                              std::function<void(std::optional<int>)> setLocal, std::optional<int> current,
                              QString messageId, int chosen)
{
    // With 1 shown, choosing 1 again gives none: the event then reports 0 and the column becomes
    // null.
    const std::optional<int> next = chatNextFeedback(current, chosen);
    if (setLocal)
        setLocal(next);
    if (scope)
        recordFeedbackEvent(*scope, {{QStringLiteral("value"), next.value_or(0)}});
    const QJsonObject columns{{QStringLiteral("feedback"), feedbackValue(next)},
                              {QStringLiteral("feedback_reason"), QJsonValue(QJsonValue::Null)}};
    std::exception_ptr failure;
    try {
        QCoro::Task<> storing = updateMessageRow(scope, messageId, columns);
        co_await std::move(storing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logLine(ratingTag, QStringLiteral("rating failed: ") + safeErrorText(failure));
        // The set-local callback belongs to the view; without the host it has gone too.
        if (host && setLocal)
            setLocal(current);
        // A view that is alive but hidden has its old value back already; just the toast depends
        // on being shown.
        if (host && host->isShown())
            host->showError(friendlyErrorMessage(failure));
        co_return;
    }
    // A withdrawn rating ends here, without a question or thanks.
    if (!host || !host->isShown() || !next)
        co_return;
    if (*next == -1) {
        QCoro::Task<std::optional<QString>> asking = host->askReason();
        const std::optional<QString> reason = co_await std::move(asking);
        if (reason && scope) {
            recordFeedbackEvent(*scope, {{QStringLiteral("value"), -1}, {QStringLiteral("reason"), *reason}});
            try {
                const QJsonObject reasonColumn{{QStringLiteral("feedback_reason"), *reason}};
                QCoro::Task<> storing = updateMessageRow(scope, messageId, reasonColumn);
                co_await std::move(storing);
            } catch (...) {
                // The -1 is already stored at this point, so it stays and the thanks still follow.
                logLine(ratingTag, QStringLiteral("reason not stored: ") + safeErrorText(std::current_exception()));
            }
        }
        if (!host || !host->isShown())
            co_return;
    }
    host->showSuccess(l10nText(QStringLiteral("Thanks for the feedback!"), QStringLiteral("အကြံပြုချက်အတွက် ကျေးဇူးတင်ပါတယ်!")));
}

} // namespace corvella
