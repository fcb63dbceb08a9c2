#pragma once

#include "core/state/async_value.h"
#include "domain/chat/models/chat_session.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <memory>

namespace corvella {

class BackendClient;
class CurrentUserNotifier;
class SignedInUserTracker;

// The signed-in user's chats, newest activity first, fetched 30 rows at a time with the titles of their
// linked notes. Empty without a user, without asking. Starts over from the first page when another user, or
// nobody, signs in.
class ChatSessionsNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr int pageSize = 30;

    ChatSessionsNotifier(BackendClient *client, CurrentUserNotifier &user, QObject *parent = nullptr);
    ~ChatSessionsNotifier() override;

    using State = AsyncValue<QList<ChatSession>>;
    const State &state() const { return m_state; }
    // Rows fetched so far, whether another page may exist, and whether one is being fetched.
    int offset() const { return m_offset; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_loadingMore; }

    // Appends the next page, leaving out sessions already listed. Never fails: a failed page leaves the list
    // and the paging as they were, so the next call asks for the same page.
    QCoro::Task<> loadMore();

signals:
    void changed();
    void pagingChanged();

private:
    // One page as read, and how many rows came (documents among them, which the list leaves out).
    struct Page
    {
        QList<ChatSession> sessions;
        int rows = 0;
    };

    QCoro::Task<> build();
    QCoro::Task<Page> fetchPage(QString userId, int offset);
    void advance(const Page &page);
    void setState(State state);
    void setLoadingMore(bool loading);

    QPointer<BackendClient> m_client;
    std::unique_ptr<SignedInUserTracker> m_user;
    State m_state;
    int m_offset = 0;
    bool m_hasMore = false;
    bool m_loadingMore = false;
    quint64 m_generation = 0;
};

extern const Provider<ChatSessionsNotifier> chatSessionsProvider;

} // namespace corvella
