/*
 * Converts feed rows from JSON into notification values. Only the id is required; other columns
 * fall back to a default or stay unset when they are missing or not strings. Times go from ISO
 * text to local time, and the creation time is also kept as text. A list converts as a whole or
 * not at all.
 */
#include "domain/notifications/app_notification.h"

#include <QTimeZone>

namespace corvella {

namespace {

std::optional<QString> optionalNotificationText(const QJsonObject &row, const char *column)
{
    const QJsonValue value = row.value(QLatin1String(column));
    // Null, a number or a missing column are all treated as no text. An empty string counts as
    // text and is kept.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QDateTime> notificationTime(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toLocalTime();
}

} // namespace

std::optional<AppNotification> AppNotification::fromJson(const QJsonObject &row)
{
    const QJsonValue id = row.value(QStringLiteral("id"));
    if (!id.isString() || id.toString().isEmpty())
        return std::nullopt;
    AppNotification notification;
    notification.id = id.toString();
    // The fallback is the value the member already has from its initialiser, so the defaults are
    // written in the struct alone.
    notification.type = optionalNotificationText(row, "type").value_or(notification.type);
    notification.category = optionalNotificationText(row, "category").value_or(notification.category);
    notification.title = optionalNotificationText(row, "title").value_or(QString());
    notification.body = optionalNotificationText(row, "body");
    notification.link = optionalNotificationText(row, "link");
    notification.imageUrl = optionalNotificationText(row, "image_url");
    notification.createdAtText = optionalNotificationText(row, "created_at").value_or(QString());
    notification.createdAt = notificationTime(notification.createdAtText)
                                 .value_or(QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc()).toLocalTime());
    notification.readAt = notificationTime(optionalNotificationText(row, "read_at").value_or(QString()));
    return notification;
}

std::optional<QList<AppNotification>> AppNotification::listFromJson(const QList<QJsonObject> &rows)
{
    QList<AppNotification> list;
    list.reserve(rows.size());
    for (const QJsonObject &row : rows) {
        std::optional<AppNotification> notification = fromJson(row);
        // One row without an id gives up the whole list, so a caller never gets a shortened one.
        if (!notification)
            return std::nullopt;
        list.append(std::move(*notification));
    }
    return list;
}

AppNotification AppNotification::readAtTime(const QDateTime &time) const
{
    AppNotification copy = *this;
    // The first read time wins: a notification read at 9:00 and marked again at 10:00 keeps 9:00.
    if (!copy.readAt)
        copy.readAt = time;
    return copy;
}

} // namespace corvella
