#pragma once

#include "domain/chat/actions/chat_session_host.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

// Renaming and deleting as a view asks them: the prompts are the view's functions (each answering a promise),
// the toasts and the network check go through the item.
class QuickChatSessionHost : public ChatSessionHost
{
    Q_OBJECT
public:
    QuickChatSessionHost(QQuickItem *context, QJSValue askName, QJSValue confirmDelete, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> askName(QString currentTitle) override;
    QCoro::Task<bool> confirmDelete() override;
    bool requireOnline() override;
    bool isShown() const override;
    void showError(const QString &message) override;
    void showSuccess(const QString &message) override;

private:
    QPointer<QQuickItem> m_context;
    QJSValue m_askName;
    QJSValue m_confirmDelete;
};

} // namespace corvella
