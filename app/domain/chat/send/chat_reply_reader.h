#pragma once

#include "domain/chat/models/proposed_todo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// What the trailer after an answer says: at most three follow-up questions, whether no note was used (an
// empty "noteSources" array), and the to-dos proposed for confirmation, each with a client id.
struct ChatReplyTrailer
{
    QStringList followUps;
    bool answeredWithoutNotes = false;
    QList<ProposedTodo> proposedTodos;
};

// Reads a streamed answer piece by piece: the answer's Markdown, then optionally "##SOURCES_JSON##" and a JSON
// trailer to the end. Pieces are decoded text (the stream completes characters split between its byte pieces).
// The marker is looked for from just before the previous end, so a marker split over pieces is found and never
// shown, in time linear in the reply.
class ChatReplyReader
{
public:
    static const QString kMarker;

    void append(const QString &piece);
    // The text so far, cut before the marker once it has come.
    QString visibleText() const;
    bool sawMarker() const { return m_markerAt >= 0; }

    // The trailer of a finished reply; none without a marker or when what follows it is not a JSON object.
    std::optional<ChatReplyTrailer> trailer() const;

private:
    QString m_text;
    qsizetype m_markerAt = -1;
};

// Reads a trailer object by the rules above: non-string follow-ups and blank ones dropped, the rest trimmed,
// the first three kept; non-object or blank to-dos dropped.
ChatReplyTrailer chatReplyTrailerFrom(const QByteArray &json, bool *isObject = nullptr);

} // namespace corvella
