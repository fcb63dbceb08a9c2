#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvella {

class RealtimeClient;

enum class RealtimeSubscribeStatus { subscribed, channelError, timedOut, closed };
QString realtimeSubscribeStatusName(RealtimeSubscribeStatus status);

// Which database changes a channel listens to. event is "*", "INSERT", "UPDATE" or "DELETE"; filter is
// empty or "<column>=eq.<value>".
struct PostgresChangeFilter
{
    QString event = QStringLiteral("*");
    QString schema = QStringLiteral("public");
    QString table;
    QString filter;
};

// One database change: its type ("INSERT", "UPDATE", "DELETE") with the new and the old record.
struct PostgresChangePayload
{
    QString eventType;
    QString schema;
    QString table;
    QString commitTimestamp;
    QJsonObject newRecord;
    QJsonObject oldRecord;
};

struct RealtimeOptions
{
    std::chrono::milliseconds heartbeatInterval{25000};
    // How long a join or leave waits for its reply.
    std::chrono::milliseconds timeout{10000};
    // Waits before reconnecting (and rejoining) after the n-th failure in a row; the last repeats.
    std::vector<std::chrono::milliseconds> reconnectDelays{std::chrono::milliseconds(1000),
        std::chrono::milliseconds(2000), std::chrono::milliseconds(5000), std::chrono::milliseconds(10000)};
};

// A named channel. Listeners are added before subscribe(); after a dropped connection the channel joins
// again by itself once the client has reconnected.
class RealtimeChannel : public QObject
{
    Q_OBJECT
public:
    using ChangeCallback = std::function<void(const PostgresChangePayload &)>;
    using StatusCallback = std::function<void(RealtimeSubscribeStatus, const QString &error)>;

    const QString &topic() const { return m_topic; }
    bool isJoined() const { return m_state == State::joined; }

    RealtimeChannel &onPostgresChanges(PostgresChangeFilter filter, ChangeCallback callback);
    void subscribe(StatusCallback callback = {});
    // Leaves the channel; no change is delivered afterwards.
    void unsubscribe();

signals:
    void statusChanged(corvella::RealtimeSubscribeStatus status, const QString &error);

private:
    friend class RealtimeClient;
    enum class State { closed, joining, joined, errored, leaving };
    struct Binding
    {
        PostgresChangeFilter filter;
        ChangeCallback callback;
        std::optional<qint64> serverId;
    };

    RealtimeChannel(RealtimeClient *client, QString topic);
    void join();
    void onMessage(const QString &event, const QJsonObject &payload, const QString &ref);
    void onSocketLost();
    void setStatus(RealtimeSubscribeStatus status, const QString &error = {});
    void scheduleRejoin();
    void deliver(const QJsonObject &payload);

    QPointer<RealtimeClient> m_client;
    QString m_topic;
    State m_state = State::closed;
    bool m_wanted = false;
    QString m_joinRef;
    std::vector<Binding> m_bindings;
    StatusCallback m_statusCallback;
    QTimer m_joinTimeout;
    QTimer m_rejoinTimer;
    int m_rejoinTries = 0;
};

// The realtime connection: one WebSocket speaking the channel protocol, with heartbeats, reconnection
// with backoff, and the access token handed to every joined channel when it changes.
class RealtimeClient : public QObject
{
    Q_OBJECT
public:
    // backendUrl is the backend's http(s) URL; the socket goes to /realtime/v1/websocket on the same host.
    RealtimeClient(QUrl backendUrl, QString publicKey, RealtimeOptions options = {}, QObject *parent = nullptr);
    ~RealtimeClient() override;

    // The channel named name ("realtime:<name>" on the wire), made on first use.
    RealtimeChannel *channel(const QString &name);
    // Leaves the channel and forgets it.
    void removeChannel(RealtimeChannel *channel);
    QList<RealtimeChannel *> channels() const;

    // The access token joins are authorised with; pushed to joined channels when it changes.
    void setAuth(const QString &accessToken);
    const QString &accessToken() const { return m_accessToken; }

    void connectSocket();
    void disconnectSocket();
    bool isConnected() const;
    QUrl endpointUrl() const { return m_endpoint; }

    // One text frame from the socket. Public so that frames can be fed without a server (the fuzzing of
    // this reader); a frame that is not a message of the protocol is ignored.
    void onTextMessage(const QString &message);

signals:
    void connected();
    void disconnected();

private:
    friend class RealtimeChannel;
    QString makeRef();
    void push(const QString &topic, const QString &event, const QJsonObject &payload, const QString &ref = {},
        const QString &joinRef = {});
    void onConnected();
    void onDisconnected();
    void sendHeartbeat();
    void scheduleReconnect();
    std::chrono::milliseconds delayFor(int tries) const;
    QWebSocket &socket();

    QUrl m_endpoint;
    QString m_publicKey;
    RealtimeOptions m_options;
    QString m_accessToken;
    std::unique_ptr<QWebSocket> m_socket;
    QHash<QString, RealtimeChannel *> m_channels;
    QTimer m_heartbeatTimer;
    QTimer m_reconnectTimer;
    QString m_pendingHeartbeatRef;
    qint64 m_ref = 0;
    int m_reconnectTries = 0;
    bool m_wantConnection = false;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::RealtimeSubscribeStatus)
