#pragma once

#include "domain/chat/actions/chat_rating_host.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

// Rating as a view asks it: the reason sheet is the view's function (answering a promise with a key or
// nothing), the toasts go through the item; shown while the item is in a window.
class QuickChatRatingHost : public ChatRatingHost
{
    Q_OBJECT
public:
    QuickChatRatingHost(QQuickItem *context, QJSValue askReason, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> askReason() override;
    bool isShown() const override;
    void showError(const QString &message) override;
    void showSuccess(const QString &message) override;

private:
    QPointer<QQuickItem> m_context;
    QJSValue m_askReason;
};

} // namespace corvella
