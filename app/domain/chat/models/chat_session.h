#pragma once

#include "core/models/timestamp.h"
#include "domain/study/models/practice_set.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One conversation with the assistant: a row of the backend table chat_sessions. A generated document is a
// conversation whose kind is "document".
struct ChatSession
{
    QString id;
    std::optional<QString> title;
    QString scope = QStringLiteral("all");
    qint64 messageCount = 0;
    Timestamp createdAt;
    Timestamp lastMessageAt;
    std::optional<qint64> noteCount;
    std::optional<QString> firstNoteName;
    QString kind = QStringLiteral("chat");
    std::optional<QString> styleId;
    std::optional<QString> styleName;
    std::optional<QString> actionKey;
    // The conversation's practice set; none when it has none or the stored one cannot be read.
    std::optional<PracticeSet> practice;

    bool isDocument() const { return kind == QLatin1String("document"); }

    // Throws JsonFormatException when "id", "created_at" or "last_message_at" is missing or unreadable, or a
    // text column holds another type.
    static ChatSession fromJson(const QJsonObject &row);
};

// The chat that already asked this question: the first that is not a document whose trimmed title equals the
// trimmed question; none for a blank question.
std::optional<ChatSession> findAskSession(const QList<ChatSession> &sessions, const QString &question);

// Today's whole-library chat that asked this question: the first that is not a document, has scope "all", a
// trimmed title equal to the trimmed question, and its last message on the local date of now.
std::optional<ChatSession> findTodaysAskSession(const QList<ChatSession> &sessions, const QString &question,
                                                const QDateTime &now = QDateTime::currentDateTime());

} // namespace corvella
