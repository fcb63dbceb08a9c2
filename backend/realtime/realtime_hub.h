#pragma once

#include "core/keys.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QWebSocket;

namespace corvella::backend {

struct BackendContext;
struct RowChange;
struct TableSpec;

// Realtime under /realtime/v1/websocket: the Phoenix channel protocol (phx_join, heartbeat, phx_leave,
// access_token) with postgres_changes subscriptions. A change reaches a channel when its event, table and
// filter match and the channel's user owns the row (or the table is public).
class RealtimeHub : public QObject
{
    Q_OBJECT
public:
    explicit RealtimeHub(BackendContext *context, QObject *parent = nullptr);
    void accept(QWebSocket *socket);

private:
    struct Subscription {
        qint64 id = 0;
        QString event; // *, INSERT, UPDATE, DELETE
        QString schema;
        QString table;
        QString filterColumn;
        QString filterOp;
        QStringList filterValues;
        QJsonObject config; // as the client sent it, echoed in the join reply
    };
    struct Channel {
        QString topic;
        QString joinRef;
        Caller caller;
        QByteArray token;
        QList<Subscription> subscriptions;
    };
    struct Connection {
        QPointer<QWebSocket> socket;
        QHash<QString, Channel> channels; // by topic
    };

    void onMessage(QWebSocket *socket, const QString &text);
    void join(Connection &connection, const QJsonObject &message);
    // Why a join of this topic is refused before its token and subscriptions are looked at; none when it may go on.
    std::optional<QString> refusalOfTopic(const Connection &connection, const QString &topic);
    // Whether a channel of the user may join on this socket: the socket already serves the user, or the user's
    // sockets are fewer than one user may hold, so that one account cannot take every socket of the server.
    bool holdsUserSocketRoom(const Connection &connection, const QString &userId) const;
    // Resolves the caller of a channel from its token; the reason for the refusal when the token does not hold.
    std::optional<QString> authenticate(Channel &channel) const;
    // One postgres_changes entry of a join; none when it names an event, schema, table or filter that cannot be
    // subscribed to.
    std::optional<Subscription> readSubscription(const QJsonObject &config) const;
    // Reads "column=op.value" into the subscription; false when the column or the operator is unknown, or the
    // list of values too long.
    static bool readFilter(const QString &filter, const TableSpec *table, Subscription &subscription);
    void leave(Connection &connection, const QJsonObject &message);
    void refreshToken(Connection &connection, const QJsonObject &message);
    void deliver(const RowChange &change);
    bool matches(const Subscription &subscription, const RowChange &change) const;
    // Ends a channel whose token no longer holds.
    void closeChannel(Connection &connection, const QString &topic, const QString &reason);
    static void send(QWebSocket *socket, const QString &topic, const QString &event, const QJsonObject &payload,
                     const QJsonValue &ref = QJsonValue::Null, const QJsonValue &joinRef = QJsonValue::Null);

    BackendContext *m_context;
    QHash<QWebSocket *, Connection> m_connections;
    qint64 m_nextSubscriptionId = 1000;
};

} // namespace corvella::backend
