/*
 * Puts the questions for renaming and deleting a chat session to JavaScript functions of a view,
 * and turns their promises into values a coroutine can await. A view that is gone, or a rename
 * prompt that is not a function, gives no name instead of an error.
 */
#include "features/chat/quick_chat_session_host.h"

#include "core/widgets/app_toast.h"
#include "core/widgets/js_promise.h"

#include <QQuickWindow>

namespace corvella {

QuickChatSessionHost::QuickChatSessionHost(QQuickItem *context, QJSValue askName, QJSValue confirmDelete, QObject *parent)
    : ChatSessionHost(parent)
    , m_context(context)
    , m_askName(std::move(askName))
    , m_confirmDelete(std::move(confirmDelete))
{
}

QCoro::Task<std::optional<QString>> QuickChatSessionHost::askName(QString currentTitle)
{
    if (!m_context || !m_askName.isCallable())
        co_return std::nullopt;
    QCoro::Task<QJSValue> waiting = awaitJsPromise(m_context, m_askName.call({currentTitle}));
    const QJSValue typed = co_await std::move(waiting);
    // Only a non-string answer means no name. An empty string is returned as typed, so the caller
    // has to tell an empty name from a dismissed prompt.
    if (!typed.isString())
        co_return std::nullopt;
    co_return typed.toString();
}

QCoro::Task<bool> QuickChatSessionHost::confirmDelete()
{
    QCoro::Task<bool> asking = askThrough(m_context, m_confirmDelete);
    co_return co_await std::move(asking);
}

bool QuickChatSessionHost::requireOnline()
{
    return AppToast::requireOnline(m_context);
}

bool QuickChatSessionHost::isShown() const
{
    // An item that still exists but was taken out of its window counts as not shown.
    return m_context && m_context->window();
}

void QuickChatSessionHost::showError(const QString &message)
{
    AppToast::error(m_context, message);
}

void QuickChatSessionHost::showSuccess(const QString &message)
{
    AppToast::success(m_context, message);
}

} // namespace corvella
