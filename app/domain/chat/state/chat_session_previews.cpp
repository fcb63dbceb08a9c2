/*
 * Turns a page of sessions into a text key, reads the ids back from such a key, and reduces answer
 * rows to one text per session. The key can be read back only while ids contain neither "@" nor
 * ",".
 */
#include "domain/chat/state/chat_session_previews.h"

#include "domain/chat/models/chat_message.h"
#include "domain/chat/state/chat_sessions_notifier.h"

#include <QStringList>

namespace corvella {

QString previewBatchKey(const QList<ChatSession> &sessions, int page)
{
    // Widened before multiplying, so a large page cannot overflow int. With 45 sessions and 30 to
    // a page, page 1 runs from 30 to 45 and page 2 starts at 60, which gives the empty key.
    const qsizetype start = qsizetype(page) * ChatSessionsNotifier::pageSize;
    if (page < 0 || start >= sessions.size())
        return {};
    const qsizetype end = std::min(sessions.size(), start + ChatSessionsNotifier::pageSize);
    QStringList parts;
    for (qsizetype i = start; i < end; ++i) {
        const ChatSession &session = sessions.at(i);
        parts << session.id + QLatin1Char('@') + QString::number(session.lastMessageAt.usecsSinceEpoch() / 1000);
    }
    return parts.join(QLatin1Char(','));
}

QStringList previewBatchSessionIds(const QString &key)
{
    QStringList ids;
    if (key.isEmpty())
        return ids;
    for (const QString &part : key.split(QLatin1Char(',')))
        ids << part.section(QLatin1Char('@'), 0, 0);
    return ids;
}

QHash<QString, QString> latestAnswerPerSession(const QJsonArray &rows)
{
    QHash<QString, QString> latest;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const QJsonValue session = row.value(QStringLiteral("session_id"));
        const QJsonValue content = row.value(QStringLiteral("content"));
        if (!session.isString() || !content.isString())
            continue;
        // The first usable row wins, and a stored failure text does not take the place, so an
        // older real answer can.
        if (latest.contains(session.toString()) || isStoredFailureText(content.toString()))
            continue;
        latest.insert(session.toString(), content.toString());
    }
    return latest;
}

} // namespace corvella
