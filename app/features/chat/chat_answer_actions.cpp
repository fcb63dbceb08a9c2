/*
 * Carries out the copy, share, PDF and rating actions of one screen's answers. Each action first
 * finds the provider scope through the context item and does nothing without one. Ratings go
 * through a local table that overrides the stored values and bumps a revision, which makes
 * bindings read them again. PDF making and rating are asynchronous and can outlast this object, so
 * what they use later is held by value or through guarded pointers.
 */
#include "features/chat/chat_answer_actions.h"

#include "core/config/env.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/utils/pdf_export.h"
#include "core/widgets/app_toast.h"
#include "domain/chat/actions/chat_answer_rating.h"
#include "domain/chat/models/chat_answer_texts.h"
#include "domain/chat/models/chat_plain_text.h"
#include "features/chat/quick_chat_rating_host.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "share_target/share_target.h"

namespace corvella {

namespace {

const QString answerActionsTag = QStringLiteral("chatAnswerActions");

// Gives an empty base when the configuration read throws, so sharing and PDF export still go on.
QString configuredWebBase()
{
    try {
        return Env::webBaseUrl();
    } catch (...) {
        return {};
    }
}

void recordShared(ProviderScope &scope, const QString &source)
{
    QCoro::connect(scope.read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_shared"), {{QStringLiteral("source"), source}}),
                   &scope, [] { });
}

} // namespace

ChatAnswerActions::ChatAnswerActions(QObject *parent)
    : QObject(parent)
{
}

ProviderScope *ChatAnswerActions::scope() const
{
    // The context is a guarded pointer that becomes null when the item is destroyed, so callers
    // must expect a null scope.
    return m_context ? ProviderScope::of(m_context) : nullptr;
}

QVariant ChatAnswerActions::feedbackOf(const QString &messageId, const QVariant &stored) const
{
    // Three cases: no entry means the stored rating counts, an entry with a value overrides it,
    // and an entry holding nullopt means the rating was cleared here, which must hide the stored
    // one.
    const auto local = m_ratings.constFind(messageId);
    if (local == m_ratings.cend())
        return stored.isValid() && !stored.isNull() ? QVariant(stored.toInt()) : QVariant();
    return *local ? QVariant(**local) : QVariant();
}

void ChatAnswerActions::setLocal(const QString &messageId, std::optional<int> value)
{
    // The table and revision change before the signal, so a binding that runs on it already reads
    // the new rating.
    m_ratings.insert(messageId, value);
    ++m_revision;
    emit ratingsChanged();
}

void ChatAnswerActions::rate(const QString &messageId, const QVariant &shown, int chosen)
{
    ProviderScope *providers = scope();
    // Only 1 and -1 are ratings, and messages whose id is empty or starts with "local-" are not
    // rated.
    if (!providers || messageId.isEmpty() || messageId.startsWith(QLatin1String("local-")) || (chosen != 1 && chosen != -1))
        return;
    // An invalid or null variant means no rating yet; without this test toInt() would turn it into
    // 0.
    const std::optional<int> current = shown.isValid() && !shown.isNull() ? std::optional<int>(shown.toInt()) : std::nullopt;
    // The host lives as long as this object; the rating itself runs to its end without it.
    auto *host = new QuickChatRatingHost(m_context, m_askReason, this);
    // The callback may run after this object is gone, so it captures a guarded pointer instead of
    // this.
    QPointer<ChatAnswerActions> self(this);
    auto setLocalValue = [self, messageId](std::optional<int> value) {
        if (self)
            self->setLocal(messageId, value);
    };
    QCoro::Task<> rating = chatRateMessage(providers, host, setLocalValue, current, messageId, chosen);
    // The provider scope is the context here, so the host is released after the rating even if
    // this object went first. The host is also this object's child, hence the guard against
    // deleting it twice.
    QCoro::connect(std::move(rating), providers, [host = QPointer<QuickChatRatingHost>(host)] {
        if (host)
            host->deleteLater();
    });
}

void ChatAnswerActions::copy(const QString &content)
{
    ProviderScope *providers = scope();
    if (!providers)
        return;
    providers->read(shareTargetProvider).copyToClipboard(markdownToPlain(content));
    AppToast::success(m_context, l10nText(QStringLiteral("Copied to clipboard"), QStringLiteral("ကူးယူပြီးပါပြီ")));
}

void ChatAnswerActions::share(const QString &content)
{
    ProviderScope *providers = scope();
    if (!providers)
        return;
    recordShared(*providers, m_source);
    providers->read(shareTargetProvider).copyToClipboard(chatShareText(content, configuredWebBase()));
    AppToast::success(m_context, l10nText(QStringLiteral("Text copied to clipboard"), QStringLiteral("စာသား ကူးယူပြီးပါပြီ")));
}

QString ChatAnswerActions::shareSignature() const
{
    return chatShareSignature(configuredWebBase());
}

void ChatAnswerActions::savePdf(QQuickItem *button, const QString &content)
{
    QCoro::connect(pdfTask(button ? button : m_context.data(), content), this, [] { });
}

QCoro::Task<> ChatAnswerActions::pdfTask(QPointer<QQuickItem> button, QString content)
{
    // This runs before the first suspension, while this object still exists. After that no member
    // is touched, only the parameters and locals kept in the coroutine.
    QPointer<ProviderScope> providers = scope();
    if (!providers)
        co_return;
    QPointer<ShareTarget> target = &providers->read(shareTargetProvider);
    const QString title = chatPdfTitle(content);
    try {
        QCoro::Task<QByteArray> making = textPdfInBackground(chatPdfText(content, configuredWebBase()), defaultPdfFont());
        const QByteArray bytes = co_await std::move(making);
        // The screen may have closed during the layout; in that case nothing is recorded or saved.
        if (!providers || !target)
            co_return;
        recordShared(*providers, QStringLiteral("pdf"));
        QCoro::Task<std::optional<QString>> saving = target->saveBytes(button.data(), pdfSuggestedFileName(title), bytes);
        co_await std::move(saving);
    } catch (...) {
        logLine(answerActionsTag, QStringLiteral("answer PDF failed: ") + safeErrorText(std::current_exception()));
        // A button without a window has nowhere to show the toast, so the failure is then only
        // logged.
        if (button && button->window())
            AppToast::error(button, l10nText(QStringLiteral("Couldn't make the PDF. Try again."),
                                             QStringLiteral("PDF မလုပ်နိုင်ပါ။ ထပ်ကြိုးစားပါ။")));
    }
}

} // namespace corvella
