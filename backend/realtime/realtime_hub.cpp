/*
 * Serves realtime channels over WebSockets with Phoenix-style messages. A socket is admitted by
 * its apikey, then joins topics, each with its own token, caller and list of subscriptions. Row
 * changes arrive from the context's change bus and pass three gates for each channel: may the
 * caller see the row, does a subscription match, is the token still valid. The shared state is
 * m_connections, which accept() fills, the join, leave and token paths edit, and the disconnect
 * handler clears. Since delivery walks that map, code it reaches must not remove connections
 * directly.
 */
#include "realtime/realtime_hub.h"

#include "core/backend_context.h"
#include "core/jwt.h"
#include "hooks/fault_hooks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

namespace corvella::backend {
namespace {

// Handed to the socket as its limit for one incoming message, so a larger one does not reach
// onMessage().
constexpr qint64 kMaxMessageBytes = 1024 * 1024;
// What one socket may hold of the hub: the app joins a handful of channels with one subscription each.
constexpr qsizetype kMaxChannelsPerSocket = 100;
constexpr qsizetype kMaxSubscriptionsPerChannel = 100;
// Bounds the list that matches() searches through for each row change.
constexpr qsizetype kMaxFilterValues = 1000;
// Messages queued for a socket that does not read them; past this the socket is closed rather than left
// to grow without bound.
constexpr qint64 kMaxUnsentBytes = 8 * 1024 * 1024;

// The payload of a phx_reply: the client reads the status first, then the response, which is an
// empty object when there is nothing to tell.
QJsonObject okReply(const QJsonObject &response = {})
{
    return QJsonObject{{"status", "ok"}, {"response", response}};
}

QJsonObject errorReply(const QString &reason)
{
    return QJsonObject{{"status", "error"}, {"response", QJsonObject{{"reason", reason}}}};
}

} // namespace

// From here on each change on the bus reaches deliver(); the context is kept as a bare pointer and
// must outlive the hub.
RealtimeHub::RealtimeHub(BackendContext *context, QObject *parent) : QObject(parent), m_context(context)
{
    connect(&context->changes, &ChangeBus::changed, this, &RealtimeHub::deliver);
}

// Takes over the socket: a refused one is closed and deleted here, an admitted one becomes a child
// of the hub and is deleted after it disconnects.
void RealtimeHub::accept(QWebSocket *socket)
{
    // The socket itself is opened with the public key; each channel then carries the user's token.
    const QByteArray apikey = QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("apikey")).toUtf8();
    const auto claims = verifyJwt(apikey, m_context->keys.secret(), m_context->clock.nowSeconds());
    if (!claims) {
        // The socket is not in m_connections yet and has no handlers, so this branch must arrange
        // its deletion itself.
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("invalid apikey"));
        socket->deleteLater();
        return;
    }
    socket->setParent(this);
    socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    // Entered before the handlers are connected, because onMessage() ignores a socket it cannot
    // find here. It starts with no channels.
    m_connections.insert(socket, Connection{socket, {}});
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) { onMessage(socket, text); });
    // The entry goes first, so that nothing looks up a socket about to be deleted. Deletion is
    // deferred because the socket is still emitting this signal.
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        m_connections.remove(socket);
        socket->deleteLater();
    });
}

// The one way out for messages. One for a socket that is gone or not connected is dropped
// silently, so callers need not check and cannot learn whether it was sent.
void RealtimeHub::send(QWebSocket *socket, const QString &topic, const QString &event, const QJsonObject &payload,
                       const QJsonValue &ref, const QJsonValue &joinRef)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (socket->bytesToWrite() > kMaxUnsentBytes) {
        // Cut, as a close frame would wait behind what the peer does not read; from the event loop, since the
        // caller may be walking the list of connections that the cut changes.
        QMetaObject::invokeMethod(socket, &QWebSocket::abort, Qt::QueuedConnection);
        // The message that finds the queue over the limit is dropped as well.
        return;
    }
    // ref ties a reply to the request it answers, and join_ref ties a message to one join of the
    // topic; messages the hub starts itself carry a null ref.
    const QJsonObject message{{"topic", topic}, {"event", event}, {"payload", payload}, {"ref", ref}, {"join_ref", joinRef}};
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

// Sorts a client message by event. The order matters: the heartbeat comes first because its topic,
// "phoenix", is never a joined channel and would otherwise be answered as unmatched.
void RealtimeHub::onMessage(QWebSocket *socket, const QString &text)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return; // not a Phoenix message; ignored like the hosted service does
    const QJsonObject message = doc.object();
    const QString topic = message.value(QStringLiteral("topic")).toString();
    const QString event = message.value(QStringLiteral("event")).toString();
    const QJsonValue ref = message.value(QStringLiteral("ref"));
    if (topic == QLatin1String("phoenix") && event == QLatin1String("heartbeat")) {
        send(socket, topic, QStringLiteral("phx_reply"), okReply(), ref);
    } else if (event == QLatin1String("phx_join")) {
        join(*it, message);
    } else if (event == QLatin1String("phx_leave")) {
        leave(*it, message);
    } else if (event == QLatin1String("access_token")) {
        // No reply is sent for a token that is accepted; a refused one shows as the channel
        // closing.
        refreshToken(*it, message);
    } else if (it->channels.contains(topic)) {
        // Another event on a joined channel is acknowledged and goes no further: it is not passed
        // on to other sockets.
        send(socket, topic, QStringLiteral("phx_reply"), okReply(), ref, message.value(QStringLiteral("join_ref")));
    } else {
        send(socket, topic, QStringLiteral("phx_reply"), errorReply(QStringLiteral("unmatched topic")), ref);
    }
}

// Builds the channel in a local value and stores it only after the last check. A refused join
// therefore changes nothing on the connection, and a channel already joined under that topic stays
// as it was.
void RealtimeHub::join(Connection &connection, const QJsonObject &message)
{
    const QString topic = message.value(QStringLiteral("topic")).toString();
    const QJsonValue ref = message.value(QStringLiteral("ref"));
    // A client that sends no join_ref has the join's own ref used in its place.
    const QJsonValue joinRef = message.value(QStringLiteral("join_ref")).isUndefined() ? ref : message.value(QStringLiteral("join_ref"));
    const QJsonObject payload = message.value(QStringLiteral("payload")).toObject();
    const auto refuse = [&](const QString &reason) {
        send(connection.socket, topic, QStringLiteral("phx_reply"), errorReply(reason), ref, joinRef);
    };
    if (const std::optional<QString> reason = refusalOfTopic(connection, topic)) {
        refuse(*reason);
        return;
    }
    Channel channel;
    channel.topic = topic;
    channel.joinRef = joinRef.toString();
    channel.token = payload.value(QStringLiteral("access_token")).toString().toUtf8();
    // Fills channel.caller, which the socket limit below depends on.
    if (const std::optional<QString> reason = authenticate(channel)) {
        refuse(*reason);
        return;
    }
    if (channel.caller.isUser() && !holdsUserSocketRoom(connection, channel.caller.userId)) {
        refuse(QStringLiteral("too many realtime sockets for this user"));
        return;
    }
    QJsonArray accepted;
    const QJsonArray configs = payload.value(QStringLiteral("config")).toObject().value(QStringLiteral("postgres_changes")).toArray();
    if (configs.size() > kMaxSubscriptionsPerChannel) {
        refuse(QStringLiteral("too many subscriptions on this channel"));
        return;
    }
    // One bad entry refuses the whole join, so a client never ends up with part of what it asked
    // for. Ids already handed out by then are not used again.
    for (const QJsonValue &value : configs) {
        const QJsonObject config = value.toObject();
        std::optional<Subscription> subscription = readSubscription(config);
        if (!subscription) {
            refuse(QStringLiteral("Unable to subscribe to changes with given parameters"));
            return;
        }
        // The counter belongs to the hub, so ids differ between channels and sockets too.
        subscription->id = m_nextSubscriptionId++;
        subscription->config = config;
        channel.subscriptions << *subscription;
        // The client gets its own config back with the id added; later changes name these ids,
        // which is how it finds the subscription they belong to.
        QJsonObject echoed = config;
        echoed.insert(QStringLiteral("id"), subscription->id);
        accepted.append(echoed);
    }
    // Insert replaces an earlier channel of the same topic, so joining again swaps the
    // subscriptions rather than adding to them.
    connection.channels.insert(topic, channel);
    send(connection.socket, topic, QStringLiteral("phx_reply"), okReply(QJsonObject{{"postgres_changes", accepted}}), ref, joinRef);
    // Sent after the reply, and only when there is a subscription to confirm. mid(9) cuts the nine
    // characters of "realtime:", so "realtime:notes" is named "notes".
    if (!accepted.isEmpty())
        send(connection.socket, topic, QStringLiteral("system"),
             QJsonObject{{"channel", topic.mid(9)}, {"extension", "postgres_changes"}, {"message", "Subscribed to PostgreSQL"}, {"status", "ok"}},
             QJsonValue::Null, joinRef);
}

// Gives the reason to refuse, or nothing when the topic may be joined. The prefix is checked
// first, so mid(9) below cuts a prefix known to be there.
std::optional<QString> RealtimeHub::refusalOfTopic(const Connection &connection, const QString &topic)
{
    if (!topic.startsWith(QLatin1String("realtime:")))
        return QStringLiteral("unknown topic");
    // A test can have a channel's join refused, as the hosted service does when it cannot subscribe.
    if (const auto fault = m_context->faults ? m_context->faults->take("JOIN", QStringLiteral("/realtime/v1/join/") + topic.mid(9)) : std::nullopt;
        fault && fault->status != 0)
        return fault->body.value(QStringLiteral("message")).toString(QStringLiteral("injected fault"));
    // Joining a topic again takes no new place: a socket with 100 channels may rejoin one of them,
    // but not open another.
    if (!connection.channels.contains(topic) && connection.channels.size() >= kMaxChannelsPerSocket)
        return QStringLiteral("too many channels on this socket");
    return std::nullopt;
}

// Counts sockets, not channels. A socket that already has a channel of this user passes at once;
// otherwise, with a limit of 3, it passes while at most two other sockets hold one.
bool RealtimeHub::holdsUserSocketRoom(const Connection &connection, const QString &userId) const
{
    const auto hasChannelOf = [&userId](const Connection &each) {
        return std::any_of(each.channels.cbegin(), each.channels.cend(),
                           [&userId](const Channel &channel) { return channel.caller.isUser() && channel.caller.userId == userId; });
    };
    if (hasChannelOf(connection))
        return true;
    const auto held = std::count_if(m_connections.cbegin(), m_connections.cend(), hasChannelOf);
    return held < m_context->options.maxWebSocketsPerUser;
}

// Resolves the token as if it had come in an HTTP Authorization header, so channels follow the
// same key rules as requests. Without a token the channel keeps its default caller and the join
// goes on.
std::optional<QString> RealtimeHub::authenticate(Channel &channel) const
{
    if (channel.token.isEmpty())
        return std::nullopt;
    HttpRequest request;
    request.headers.append({"authorization", "Bearer " + channel.token});
    CallerError error = CallerError::None;
    channel.caller = m_context->keys.resolve(request, m_context->clock.nowSeconds(), &error);
    if (error == CallerError::None)
        return std::nullopt;
    return error == CallerError::ExpiredToken ? QStringLiteral("Token has expired") : QStringLiteral("Invalid JWT");
}

// Left out, event and table mean "*" and schema means "public"; the event may come in any case.
// Gives nothing for a config that cannot be served.
std::optional<RealtimeHub::Subscription> RealtimeHub::readSubscription(const QJsonObject &config) const
{
    Subscription subscription;
    subscription.event = config.value(QStringLiteral("event")).toString(QStringLiteral("*")).toUpper();
    subscription.schema = config.value(QStringLiteral("schema")).toString(QStringLiteral("public"));
    subscription.table = config.value(QStringLiteral("table")).toString(QStringLiteral("*"));
    const QString filter = config.value(QStringLiteral("filter")).toString();
    // Null for "*" as well as for an unknown table. Only the first is accepted below, so
    // readFilter() may take null to mean any table.
    const TableSpec *table = subscription.table == QLatin1String("*") ? nullptr : m_context->db.table(subscription.table);
    bool valid = QStringList{"*", "INSERT", "UPDATE", "DELETE"}.contains(subscription.event)
                 && (subscription.schema == QLatin1String("public") || subscription.schema == QLatin1String("*"))
                 && (subscription.table == QLatin1String("*") || (table && table->access != TableAccess::ServerOnly));
    if (valid && !filter.isEmpty())
        valid = readFilter(filter, table, subscription);
    if (!valid)
        return std::nullopt;
    return subscription;
}

// Splits a filter such as "status=in.(open,done)" into column "status", op "in" and the values
// "open" and "done". The fields are filled before the verdict is known, so on false the caller
// must discard the subscription.
bool RealtimeHub::readFilter(const QString &filter, const TableSpec *table, Subscription &subscription)
{
    // col=op.value, with op one of eq, neq, in
    const qsizetype equals = filter.indexOf(QLatin1Char('='));
    const QString rest = filter.mid(equals + 1);
    subscription.filterColumn = filter.left(equals);
    subscription.filterOp = rest.section(QLatin1Char('.'), 0, 0);
    // Takes everything after the first dot, so further dots stay in the value: "eq.1.5" gives
    // "1.5".
    QString operand = rest.section(QLatin1Char('.'), 1);
    if (subscription.filterOp == QLatin1String("in") && operand.startsWith(QLatin1Char('(')) && operand.endsWith(QLatin1Char(')')))
        subscription.filterValues = operand.mid(1, operand.size() - 2).split(QLatin1Char(','));
    else
        subscription.filterValues = {operand};
    // An index of 0 means no column name, and -1 no "=" at all; both are refused. With "*" there
    // is no table to look the column up in, so its name is accepted unchecked.
    return equals > 0 && (!table || table->column(subscription.filterColumn)) && subscription.filterValues.size() <= kMaxFilterValues
           && QStringList{"eq", "neq", "in"}.contains(subscription.filterOp);
}

// Leaving a topic that was not joined is answered in the same way, with an empty join ref.
void RealtimeHub::leave(Connection &connection, const QJsonObject &message)
{
    const QString topic = message.value(QStringLiteral("topic")).toString();
    const QJsonValue ref = message.value(QStringLiteral("ref"));
    // Read before the removal, which drops the stored value.
    const QString joinRef = connection.channels.value(topic).joinRef;
    connection.channels.remove(topic);
    send(connection.socket, topic, QStringLiteral("phx_reply"), okReply(), ref, joinRef);
    send(connection.socket, topic, QStringLiteral("phx_close"), {}, ref, joinRef);
}

// Swaps the token of one channel, so a client holding several must send it for each. An unknown
// topic is ignored without a reply.
void RealtimeHub::refreshToken(Connection &connection, const QJsonObject &message)
{
    const QString topic = message.value(QStringLiteral("topic")).toString();
    auto it = connection.channels.find(topic);
    if (it == connection.channels.end())
        return;
    const QByteArray token = message.value(QStringLiteral("payload")).toObject().value(QStringLiteral("access_token")).toString().toUtf8();
    HttpRequest request;
    request.headers.append({"authorization", "Bearer " + token});
    CallerError error = CallerError::None;
    const Caller caller = m_context->keys.resolve(request, m_context->clock.nowSeconds(), &error);
    // A token for someone else cannot take over a channel.
    if (error != CallerError::None || (it->caller.isUser() && caller.userId != it->caller.userId)) {
        closeChannel(connection, topic, QStringLiteral("Invalid JWT"));
        return;
    }
    // Caller and token change together, as deliver() judges visibility by the one and expiry by
    // the other; the subscriptions stay as they are.
    it->caller = caller;
    it->token = token;
}

// Ends a channel from the hub's side while the socket stays open. The topic must not refer to the
// map's own key, which the removal destroys; both callers pass a copy. The system message with the
// reason goes out before phx_close.
void RealtimeHub::closeChannel(Connection &connection, const QString &topic, const QString &reason)
{
    const QString joinRef = connection.channels.value(topic).joinRef;
    connection.channels.remove(topic);
    send(connection.socket, topic, QStringLiteral("system"),
         QJsonObject{{"channel", topic.mid(9)}, {"extension", "system"}, {"message", reason}, {"status", "error"}}, QJsonValue::Null, joinRef);
    send(connection.socket, topic, QStringLiteral("phx_close"), {}, QJsonValue::Null, joinRef);
}

// Compares event, table and filter, in that order. Who may see the row is not decided here but in
// deliver().
bool RealtimeHub::matches(const Subscription &subscription, const RowChange &change) const
{
    if (subscription.event != QLatin1String("*") && subscription.event != change.type)
        return false;
    if (subscription.table != QLatin1String("*") && subscription.table != change.table)
        return false;
    if (subscription.filterColumn.isEmpty())
        return true;
    // A deleted row's values are in the old record, so filters on DELETE are tested against that.
    const QJsonObject &row = change.type == QLatin1String("DELETE") ? change.oldRecord : change.record;
    const QJsonValue value = row.value(subscription.filterColumn);
    // Filter values are kept as text, so the column is turned into text too; a boolean becomes
    // "true" or "false".
    const QString text = value.isString() ? value.toString() : value.isBool() ? (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                                              : value.isDouble() ? QString::number(value.toDouble()) : QString();
    // A null or missing column matches no filter, not even neq, much as a comparison with NULL
    // does in SQL. It must come before the test below, where neq would count the empty text as
    // different.
    if (value.isNull() || value.isUndefined())
        return false;
    const bool found = subscription.filterValues.contains(text);
    return subscription.filterOp == QLatin1String("neq") ? !found : found;
}

// Sends one row change to the channels that may see it and asked for it. Tables marked ServerOnly
// stop here, which also covers subscriptions to "*", where no table was checked at joining.
void RealtimeHub::deliver(const RowChange &change)
{
    const TableSpec *table = m_context->db.table(change.table);
    if (!table || table->access == TableAccess::ServerOnly)
        return;
    for (auto connection = m_connections.begin(); connection != m_connections.end(); ++connection) {
        // A copy of the keys, because closeChannel() below removes channels while this loop runs.
        const QStringList topics = connection->channels.keys();
        for (const QString &topic : topics) {
            Channel &channel = connection->channels[topic];
            // A table that is not public shows a row to the service caller or to its owner. A row
            // without an owner id reaches no user channel that way.
            const bool visible = channel.caller.isService() || table->access == TableAccess::PublicRead
                                 || (channel.caller.isUser() && !change.ownerId.isEmpty() && change.ownerId == channel.caller.userId);
            if (!visible)
                continue;
            QJsonArray ids;
            for (const Subscription &subscription : channel.subscriptions) {
                if (matches(subscription, change))
                    ids.append(subscription.id);
            }
            if (ids.isEmpty())
                continue;
            // Checked only once a subscription matches, so a channel with an expired token is
            // closed at its first matching change, not at the moment of expiry.
            if (!verifyJwt(channel.token, m_context->keys.secret(), m_context->clock.nowSeconds()) && !channel.token.isEmpty()) {
                closeChannel(*connection, topic, QStringLiteral("Token has expired"));
                // `channel` refers to an entry that has just been removed and must not be used
                // after this point.
                continue;
            }
            QJsonArray columns;
            for (const ColumnSpec &column : table->columns)
                columns.append(QJsonObject{{"name", column.name}});
            const QJsonObject data{{"schema", "public"},     {"table", change.table},         {"commit_timestamp", change.commitTimestamp},
                                   {"eventType", change.type}, {"type", change.type},       {"record", change.record},
                                   {"old_record", change.oldRecord},  {"columns", columns},          {"errors", QJsonValue::Null}};
            // One message per channel, however many subscriptions match: if 4 and 7 both do, ids
            // is [4, 7].
            send(connection->socket, topic, QStringLiteral("postgres_changes"), QJsonObject{{"data", data}, {"ids", ids}}, QJsonValue::Null,
                 channel.joinRef);
        }
    }
}

} // namespace corvella::backend
