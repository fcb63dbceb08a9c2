/*
 * Runs the renaming or deleting of a conversation as an asynchronous task and reports success by
 * signal. Both take the same path: refuse while busy, set busy, build a host from the view's
 * context and prompts, start the domain task, and on its end release the host, clear busy and
 * announce the outcome.
 */
#include "features/chat/chat_session_actions_model.h"

#include "domain/chat/actions/chat_session_actions.h"
#include "providers/provider_scope.h"
#include "features/chat/quick_chat_session_host.h"

#include <QCoroTask>

namespace corvella {

ChatSessionActionsModel::ChatSessionActionsModel(QObject *parent)
    : QObject(parent)
{
}

ProviderScope *ChatSessionActionsModel::scope() const
{
    return ProviderScope::of(this);
}

void ChatSessionActionsModel::setAskName(const QJSValue &ask)
{
    m_askName = ask;
    emit promptsChanged();
}

void ChatSessionActionsModel::setConfirmDelete(const QJSValue &confirm)
{
    m_confirmDelete = confirm;
    emit promptsChanged();
}

void ChatSessionActionsModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void ChatSessionActionsModel::rename(const QString &currentTitle, const QString &sessionId)
{
    if (m_busy)
        return;
    setBusy(true);
    // Each action gets its own host, a child of this model until the callback releases it.
    auto *host = new QuickChatSessionHost(m_context, m_askName, m_confirmDelete, this);
    QPointer<ChatSessionActionsModel> self(this);
    QCoro::connect(chatRenameSession(scope(), host, currentTitle, sessionId), this,
                   [self, host, sessionId](const std::optional<QString> &title) {
                       host->deleteLater();
                       if (!self)
                           return;
                       // Cleared before the signal, so a handler of renamed can start the next
                       // action at once. Without a title nothing is announced.
                       self->setBusy(false);
                       if (title)
                           emit self->renamed(sessionId, *title);
                   });
}

void ChatSessionActionsModel::deleteSession(const QString &sessionId)
{
    if (m_busy)
        return;
    setBusy(true);
    auto *host = new QuickChatSessionHost(m_context, m_askName, m_confirmDelete, this);
    QPointer<ChatSessionActionsModel> self(this);
    QCoro::connect(chatDeleteSession(scope(), host, sessionId), this, [self, host, sessionId](bool removed) {
        host->deleteLater();
        if (!self)
            return;
        // As with renaming, busy ends even when nothing was removed.
        self->setBusy(false);
        if (removed)
            emit self->deleted(sessionId);
    });
}

} // namespace corvella
