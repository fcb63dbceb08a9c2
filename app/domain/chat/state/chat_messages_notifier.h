#pragma once

#include "core/state/async_value.h"
#include "domain/chat/models/chat_message.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

namespace corvella {

class BackendClient;

// Every message of one conversation, oldest first. A failed query or a row that does not read is an error
// (the thread shows it).
class ChatMessagesNotifier : public QObject
{
    Q_OBJECT
public:
    ChatMessagesNotifier(QString sessionId, BackendClient *client, QObject *parent = nullptr);

    using State = AsyncValue<QList<ChatMessage>>;
    const State &state() const { return m_state; }
    // Reads again, keeping the thread shown meanwhile (after a send).
    void reload() { load(); }

signals:
    void changed();

private:
    QCoro::Task<> load();
    void setState(State state);

    QString m_sessionId;
    QPointer<BackendClient> m_client;
    State m_state;
    quint64 m_generation = 0;
};

// Disposed once no view watches it.
extern const ProviderFamily<ChatMessagesNotifier, QString> chatMessagesForSessionProvider;

} // namespace corvella
