/*
 * Turns one notification into push_messages rows, one insert per enabled token. RowWriter does the
 * writing; nothing here contacts a push service.
 */
#include "push/push_sender.h"

#include "core/backend_context.h"
#include "rest/row_writer.h"

#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace corvella::backend {

int PushSender::send(const QString &userId, const QJsonObject &notification, const QJsonObject &data)
{
    QSqlQuery tokens = m_context->db.exec(
        QStringLiteral("SELECT token FROM device_tokens WHERE user_id = ? AND disabled_at IS NULL ORDER BY token"), {userId});
    // The tokens are read to the end before the first insert, so the query is not being stepped
    // while rows are written.
    QStringList enabled;
    while (tokens.next())
        enabled.append(tokens.value(0).toString());
    // Made once outside the loop: a user with three enabled tokens gets three rows that share this
    // id.
    const QString messageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    RowWriter writer(m_context);
    for (const QString &token : enabled) {
        writer.insertRow(QStringLiteral("push_messages"), QJsonObject{{"user_id", userId},
                                                                      {"token", token},
                                                                      {"message_id", messageId},
                                                                      {"notification", notification},
                                                                      {"data", data}});
    }
    // Counts the tokens found; with none, the loop writes nothing and this is 0.
    return int(enabled.size());
}

} // namespace corvella::backend
