#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace corvella {

class ProviderScope;

// Renaming and deleting a conversation from a view (the header menu of a conversation, the menu of a chat
// card). The view gives the item its toasts show on and the prompts, functions answering promises: askName
// (the current title) gives the typed name or null, confirmDelete gives true to delete. The outcome comes as
// a signal; the view decides where to go next.
class ChatSessionActionsModel : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ChatSessionActionsModel)
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY promptsChanged)
    Q_PROPERTY(QJSValue askName READ askName WRITE setAskName NOTIFY promptsChanged)
    Q_PROPERTY(QJSValue confirmDelete READ confirmDelete WRITE setConfirmDelete NOTIFY promptsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit ChatSessionActionsModel(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QJSValue askName() const { return m_askName; }
    void setAskName(const QJSValue &ask);
    QJSValue confirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(const QJSValue &confirm);

    Q_INVOKABLE void rename(const QString &currentTitle, const QString &sessionId);
    Q_INVOKABLE void deleteSession(const QString &sessionId);

signals:
    void promptsChanged();
    void busyChanged();
    void renamed(const QString &sessionId, const QString &title);
    void deleted(const QString &sessionId);

private:
    ProviderScope *scope() const;
    void setBusy(bool busy);

    QPointer<QQuickItem> m_context;
    QJSValue m_askName;
    QJSValue m_confirmDelete;
    bool m_busy = false;
};

} // namespace corvella
