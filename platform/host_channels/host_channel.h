#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>

namespace corvella {

// One end of a named channel between the app and the host program, which share the process. Either end calls
// the other with a method name and one value, and may get one value back. What crosses is encoded to bytes
// (HostValueCodec) and decoded on the other side, so both ends see the same types as they would across a
// process border; a value of another type fails at the sender. Calls and answers are delivered on a later
// turn of the event loop, never inside invoke() itself.
class HostChannel : public QObject
{
    Q_OBJECT
public:
    // Answers one call; throws HostChannelError (notImplemented for a method it does not know) or any other
    // exception, which the caller receives as a platform error.
    using Handler = std::function<QCoro::Task<QVariant>(QString method, QVariant argument)>;

    explicit HostChannel(QString name, QObject *parent = nullptr);

    QString name() const { return m_name; }

    // Calls the other end. Fails with HostChannelError: platformError when no other end is open or the value
    // cannot be carried (HostValueTypeError, at once), noHandler, notImplemented, or what the handler threw.
    QCoro::Task<QVariant> invoke(QString method, QVariant argument = QVariant());

    // Handles the other end's calls from now on; an empty handler stops handling them.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return bool(m_handler); }

    // Joins two ends; each forgets an earlier peer.
    static void link(HostChannel &first, HostChannel &second);

private:
    QCoro::Task<QByteArray> receive(QByteArray call);
    static QByteArray failureAnswer(int failure, const QString &message);
    static QVariant readAnswer(const QByteArray &answer, const QString &method);

    QString m_name;
    Handler m_handler;
    QPointer<HostChannel> m_peer;
};

} // namespace corvella
