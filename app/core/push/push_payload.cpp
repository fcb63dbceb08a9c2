/*
 * Translates pushes between three shapes: a backend row, a RemoteMessage and the JSON payload of a
 * desktop notification. A row becomes a message in remoteMessageFromPushRow; deliveredPushPayload
 * packs a message into the notification's text, and deliveredPushFromPayload restores it from
 * there. Writer and reader must agree on the key names. Two small rules for taps sit beside them:
 * the type taken from a link and the action for a reminder.
 */
#include "core/push/push_payload.h"

#include <QJsonDocument>
#include <QUrl>

namespace corvella {

namespace {

const QString kDeliveredMarker = QStringLiteral("push_message_id");

// An empty string counts as a present text; a number, a null or a missing key gives nullopt.
std::optional<QString> pushText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A JSON column arrives as an object, or as its text where the feed passes it through unread.
QJsonObject pushObjectColumn(const QJsonValue &value)
{
    if (value.isObject())
        return value.toObject();
    // Text that is not valid JSON, or is JSON but no object, ends as an empty object.
    if (value.isString())
        return QJsonDocument::fromJson(value.toString().toUtf8()).object();
    return {};
}

} // namespace

QString pushTypeFromLink(const QString &link)
{
    const QUrl url(link);
    const QString path = url.isValid() ? url.path() : link;
    // A leading slash yields an empty first part ("/note/abc" splits into "", "note" and "abc"),
    // so empty parts are skipped.
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        if (!segment.isEmpty())
            return segment;
    }
    return QStringLiteral("home");
}

ReminderTapAction reminderTapAction(bool signedIn, bool canPop)
{
    if (!signedIn)
        return ReminderTapAction::none;
    return canPop ? ReminderTapAction::offerHome : ReminderTapAction::goHome;
}

std::optional<RemoteMessage> remoteMessageFromPushRow(const QJsonObject &row)
{
    const std::optional<QString> messageId = pushText(row, QStringLiteral("message_id"));
    if (!messageId || messageId->isEmpty())
        return std::nullopt;
    RemoteMessage message;
    message.messageId = *messageId;
    const QJsonObject notification = pushObjectColumn(row.value(QStringLiteral("notification")));
    message.notificationTitle = pushText(notification, QStringLiteral("title"));
    message.notificationBody = pushText(notification, QStringLiteral("body"));
    const QJsonObject data = pushObjectColumn(row.value(QStringLiteral("data")));
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (it.value().isString())
            message.data.insert(it.key(), it.value().toString());
    }
    return message;
}

QString deliveredPushPayload(const RemoteMessage &message)
{
    QJsonObject payload;
    // deliveredPushFromPayload reads back the same five keys; a key added to one list must be
    // added to the other.
    for (const char *key : {"id", "link", "type", "title", "body"}) {
        const QString name = QString::fromLatin1(key);
        if (message.data.contains(name))
            payload.insert(name, message.data.value(name));
    }
    payload.insert(kDeliveredMarker, message.messageId);
    // Written only when present, and under names apart from the data's own "title" and "body", so
    // that both pairs survive the round trip.
    if (message.notificationTitle)
        payload.insert(QStringLiteral("notification_title"), *message.notificationTitle);
    if (message.notificationBody)
        payload.insert(QStringLiteral("notification_body"), *message.notificationBody);
    return QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

std::optional<RemoteMessage> deliveredPushFromPayload(const QJsonObject &payload)
{
    const std::optional<QString> messageId = pushText(payload, kDeliveredMarker);
    if (!messageId)
        return std::nullopt;
    RemoteMessage message;
    message.messageId = *messageId;
    message.notificationTitle = pushText(payload, QStringLiteral("notification_title"));
    message.notificationBody = pushText(payload, QStringLiteral("notification_body"));
    for (const char *key : {"id", "link", "type", "title", "body"}) {
        if (const std::optional<QString> value = pushText(payload, QString::fromLatin1(key)))
            message.data.insert(QString::fromLatin1(key), *value);
    }
    return message;
}

} // namespace corvella
