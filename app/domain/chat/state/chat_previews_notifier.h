#pragma once

#include "core/state/async_value.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

namespace corvella {

class BackendClient;
class ChatSessionsNotifier;

// The preview of each session on one page of the chat list: the content of its newest usable answer. Asked
// again only when the page's batch key changes (a session of the page came, went, or has a newer message),
// with one query of at most 200 answers for the whole page.
class ChatPreviewsNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr int answerRowsPerPage = 200;

    ChatPreviewsNotifier(int page, ChatSessionsNotifier &sessions, BackendClient *client, QObject *parent = nullptr);

    using State = AsyncValue<QHash<QString, QString>>;
    const State &state() const { return m_state; }
    const QString &batchKey() const { return m_key; }

signals:
    void changed();

private:
    void follow();
    QCoro::Task<> load(QString key);
    void setState(State state);

    int m_page;
    QPointer<ChatSessionsNotifier> m_sessions;
    QPointer<BackendClient> m_client;
    QString m_key;
    bool m_started = false;
    State m_state;
    quint64 m_generation = 0;
};

// Keyed by the page index from 0; disposed once no view watches it.
extern const ProviderFamily<ChatPreviewsNotifier, int> chatSessionPreviewsProvider;

} // namespace corvella
