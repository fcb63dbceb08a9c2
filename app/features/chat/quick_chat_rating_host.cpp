/*
 * Turns a view's JavaScript prompt into an awaited answer for the chat's rating flow and shows
 * that flow's results as toasts. The item is held weakly, so it may be destroyed while this object
 * lives, and askReason checks it before calling the view's function.
 */
#include "features/chat/quick_chat_rating_host.h"

#include "core/widgets/app_toast.h"
#include "core/widgets/js_promise.h"

#include <QQuickWindow>

namespace corvella {

QuickChatRatingHost::QuickChatRatingHost(QQuickItem *context, QJSValue askReason, QObject *parent)
    : ChatRatingHost(parent)
    , m_context(context)
    , m_askReason(std::move(askReason))
{
}

QCoro::Task<std::optional<QString>> QuickChatRatingHost::askReason()
{
    if (!m_context || !m_askReason.isCallable())
        co_return std::nullopt;
    QCoro::Task<QJSValue> waiting = awaitJsPromise(m_context, m_askReason.call());
    const QJSValue key = co_await std::move(waiting);
    // A promise answered with another type or an empty string counts as no reason, so a returned
    // key has at least one character.
    if (!key.isString() || key.toString().isEmpty())
        co_return std::nullopt;
    co_return key.toString();
}

bool QuickChatRatingHost::isShown() const
{
    return m_context && m_context->window();
}

void QuickChatRatingHost::showError(const QString &message)
{
    AppToast::error(m_context, message);
}

void QuickChatRatingHost::showSuccess(const QString &message)
{
    AppToast::success(m_context, message);
}

} // namespace corvella
