#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvella {

// One row of the user's in-app notification feed, as the server wrote it. The app only reads these and marks
// them read.
struct AppNotification
{
    QString id;
    QString type = QStringLiteral("news");
    // Carried, not interpreted.
    QString category = QStringLiteral("transactional");
    QString title;
    std::optional<QString> body;
    // A content link.
    std::optional<QString> link;
    std::optional<QString> imageUrl;
    // Local time; the epoch when the row had none or an unreadable one.
    QDateTime createdAt;
    // The server's text, kept as it came: it orders rows and pages older ones to the microsecond, which a
    // QDateTime drops.
    QString createdAtText;
    std::optional<QDateTime> readAt;

    // None when the row has no id.
    static std::optional<AppNotification> fromJson(const QJsonObject &row);
    // Every row that converts, in their order; none when any of them does not.
    static std::optional<QList<AppNotification>> listFromJson(const QList<QJsonObject> &rows);

    // Unread: no read time, and no read mark of this app is pending for it.
    bool isUnread(const QSet<QString> &pending) const { return !readAt && !pending.contains(id); }
    AppNotification readAtTime(const QDateTime &time) const;
};

} // namespace corvella
