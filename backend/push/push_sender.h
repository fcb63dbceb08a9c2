#pragma once

#include <QJsonObject>
#include <QString>

namespace corvella::backend {

struct BackendContext;

// Sends a push to a user: one `push_messages` row for each of the user's device tokens that is not
// disabled, all with one new message id, so that realtime carries it to that user's channels only.
class PushSender
{
public:
    explicit PushSender(BackendContext *context) : m_context(context) {}

    // notification: {"title", "body"}; data: flat texts ("id", "link", "type", ...). Gives the number of
    // rows written (0 when the user has no enabled token).
    int send(const QString &userId, const QJsonObject &notification, const QJsonObject &data);

private:
    BackendContext *m_context;
};

} // namespace corvella::backend
