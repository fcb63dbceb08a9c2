#include "host_channels/host_channel.h"

#include "host_channels/host_channel_error.h"
#include "host_channels/host_value_codec.h"

#include <QCoroTimer>

#include <chrono>

namespace corvella {

namespace {

// The calls and answers go on a later turn, as they would between two threads or processes: an answer
// never arrives while the caller is still inside invoke().
QCoro::Task<void> laterTurn()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

// The messages are made outside the coroutines: this compiler cannot build a braced list inside one.
QByteArray callMessage(const QString &method, const QVariant &argument)
{
    return HostValueCodec::encode(QVariantList{method, argument});
}

QByteArray resultMessage(const QVariant &result)
{
    return HostValueCodec::encode(QVariantList{true, result});
}

} // namespace

HostChannel::HostChannel(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

void HostChannel::link(HostChannel &first, HostChannel &second)
{
    first.m_peer = &second;
    second.m_peer = &first;
}

QCoro::Task<QVariant> HostChannel::invoke(QString method, QVariant argument)
{
    // Encoded before anything is queued: a value of a type the channel cannot carry fails here.
    const QByteArray call = callMessage(method, argument);
    QPointer<HostChannel> self(this);
    const QString channel = m_name;
    co_await laterTurn();
    QPointer<HostChannel> peer = self ? self->m_peer : nullptr;
    if (!peer)
        throw HostChannelError(HostChannelFailure::platformError, QStringLiteral("no end is open on ") + channel);
    const QByteArray answer = co_await peer->receive(call);
    co_await laterTurn();
    co_return readAnswer(answer, method);
}

QCoro::Task<QByteArray> HostChannel::receive(QByteArray call)
{
    QString method;
    QVariant argument;
    try {
        const QVariantList parts = HostValueCodec::decode(call).toList();
        if (parts.size() != 2 || parts.at(0).typeId() != QMetaType::QString)
            throw HostValueDecodeError("not a method call");
        method = parts.at(0).toString();
        argument = parts.at(1);
    } catch (const std::exception &error) {
        co_return failureAnswer(int(HostChannelFailure::platformError), QString::fromUtf8(error.what()));
    }
    // Copied, so that a handler replaced or an end closed while this call runs does not pull it away.
    const Handler handler = m_handler;
    if (!handler)
        co_return failureAnswer(int(HostChannelFailure::noHandler), QStringLiteral("nothing handles ") + method);
    QByteArray answer;
    try {
        const QVariant result = co_await handler(method, argument);
        answer = resultMessage(result);
    } catch (const HostChannelError &error) {
        answer = failureAnswer(int(error.failure()), QString::fromUtf8(error.what()));
    } catch (const std::exception &error) {
        answer = failureAnswer(int(HostChannelFailure::platformError), QString::fromUtf8(error.what()));
    } catch (...) {
        answer = failureAnswer(int(HostChannelFailure::platformError), QStringLiteral("the handler failed"));
    }
    co_return answer;
}

QByteArray HostChannel::failureAnswer(int failure, const QString &message)
{
    return HostValueCodec::encode(
        QVariantList{false, HostChannelError::failureName(HostChannelFailure(failure)), message});
}

QVariant HostChannel::readAnswer(const QByteArray &answer, const QString &method)
{
    const QVariantList parts = HostValueCodec::decode(answer).toList();
    if (parts.size() == 2 && parts.at(0).typeId() == QMetaType::Bool && parts.at(0).toBool())
        return parts.at(1);
    if (parts.size() == 3)
        throw HostChannelError(HostChannelError::failureNamed(parts.at(1).toString()), parts.at(2).toString());
    throw HostChannelError(HostChannelFailure::platformError, QStringLiteral("an unreadable answer to ") + method);
}

} // namespace corvella
