/*
 * Splits a streamed reply into the text to show and the JSON trailer behind a marker. append
 * collects the pieces and records where the marker starts, visibleText cuts there, and trailer
 * parses what follows. One buffer and one marker position are the whole state, and the position
 * stays fixed once found.
 */
#include "domain/chat/send/chat_reply_reader.h"

#include "core/utils/text_utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvella {

const QString ChatReplyReader::kMarker = QStringLiteral("##SOURCES_JSON##");

namespace {

constexpr int kMaxFollowUps = 3;

} // namespace

void ChatReplyReader::append(const QString &piece)
{
    if (piece.isEmpty())
        return;
    const qsizetype previousEnd = m_text.size();
    m_text.append(piece);
    // Later pieces belong to the trailer, so a second marker inside it is not looked for.
    if (m_markerAt >= 0)
        return;
    // A marker that began in the earlier text ends at most 15 characters before its end.
    const qsizetype from = qMax<qsizetype>(0, previousEnd - (kMarker.size() - 1));
    m_markerAt = m_text.indexOf(kMarker, from);
}

QString ChatReplyReader::visibleText() const
{
    if (m_markerAt >= 0)
        return m_text.left(m_markerAt);
    // The start of a marker whose rest has not come yet is held back, so no part of it is ever shown.
    for (qsizetype held = qMin<qsizetype>(kMarker.size() - 1, m_text.size()); held > 0; --held) {
        // The longest match is tried first: text ending in "##" holds back both signs, where a
        // shorter match would show one.
        if (m_text.endsWith(QStringView(kMarker).left(held)))
            return m_text.left(m_text.size() - held);
    }
    return m_text;
}

std::optional<ChatReplyTrailer> ChatReplyReader::trailer() const
{
    if (m_markerAt < 0)
        return std::nullopt;
    bool isObject = false;
    ChatReplyTrailer trailer = chatReplyTrailerFrom(m_text.mid(m_markerAt + kMarker.size()).toUtf8(), &isObject);
    if (!isObject)
        return std::nullopt;
    return trailer;
}

ChatReplyTrailer chatReplyTrailerFrom(const QByteArray &json, bool *isObject)
{
    ChatReplyTrailer trailer;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (isObject)
        *isObject = document.isObject();
    if (!document.isObject())
        return trailer;
    const QJsonObject object = document.object();
    for (const QJsonValue &value : object.value(QStringLiteral("followUps")).toArray()) {
        const QString text = value.isString() ? value.toString().trimmed() : QString();
        // Blank entries do not use up one of the three places.
        if (!text.isEmpty() && trailer.followUps.size() < kMaxFollowUps)
            trailer.followUps.append(text);
    }
    const QJsonValue sources = object.value(QStringLiteral("noteSources"));
    // A missing key leaves this false, since only a present, empty array says that no note was
    // used.
    trailer.answeredWithoutNotes = sources.isArray() && sources.toArray().isEmpty();
    for (const QJsonValue &value : object.value(QStringLiteral("proposedTodos")).toArray()) {
        if (!value.isObject())
            continue;
        ProposedTodo todo;
        try {
            todo = ProposedTodo::fromJson(value.toObject());
        } catch (const std::exception &) {
            continue; // a field of another type: this to-do cannot be offered
        }
        if (todo.text.isEmpty())
            continue;
        // A new id per parse: reading the same trailer twice gives different ids, so keep the
        // first result.
        todo.clientId = uuidV4();
        trailer.proposedTodos.append(todo);
    }
    return trailer;
}

} // namespace corvella
