#pragma once

#include "core/models/timestamp.h"
#include "domain/chat/models/chat_image_result.h"
#include "domain/chat/models/chat_web_source.h"
#include "domain/chat/models/note_source.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One message of a conversation: a row of chat_messages, a question ("user") or an answer ("assistant", in
// Markdown). The list columns are read tolerantly (see fromJson); no list and an empty list are different.
struct ChatMessage
{
    QString id;
    QString sessionId;
    QString role;
    QString content;
    Timestamp createdAt;
    std::optional<QList<chat::SearchResult>> sources;
    std::optional<QList<chat::ImageResult>> images;
    std::optional<QList<NoteSource>> noteSources;
    std::optional<qint64> feedback;

    // Throws JsonFormatException when "id", "session_id", "role", "content" or "created_at" is missing or of
    // another type, or the time does not parse. A list column that is a JSON array, or text holding one, keeps
    // its object elements; anything else gives no list.
    static ChatMessage fromJson(const QJsonObject &row);
    // The five columns of the row; lists and rating are not written.
    QJsonObject toJson() const;

    // Made here and not yet stored: the question of a send ("local-") or an answer kept after a stop
    // ("local-stop-"). Never rated.
    bool isLocal() const { return id.startsWith(QLatin1String("local-")); }
    // An answer holding the text the backend stores when it could not answer.
    bool isFailedAnswer() const;

    bool operator==(const ChatMessage &other) const = default;
};

// The backend's stored answer for a response it could not produce, white space around it aside.
bool isStoredFailureText(const QString &text);

} // namespace corvella
