#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvella::backend {

// A note the stand-in's assistant may answer from.
struct ChatAnswerNote
{
    QString id;
    QString title;
    QString text;
};

// The stand-in's answer: the Markdown, and what its trailer says.
struct ChatAnswer
{
    QString markdown;
    QJsonArray noteSources;   // [{noteId, title}] of the notes quoted
    QStringList followUps;
    QJsonArray proposedTodos; // [{text, dueDate?}]
};

// Answers from the notes by word overlap: the (at most three) sentences sharing the most distinct words with
// the question, as bullets under their notes' titles; else "Nothing in your notes matches this question."
// with no note sources. Burmese-only answers open with a Burmese line. Follow-ups ask about the best shared
// words; the quoted sentences that read as something to do become proposed to-dos, due on a YYYY-MM-DD date
// they name.
ChatAnswer chatAnswerFromNotes(const QList<ChatAnswerNote> &notes, const QString &question, bool burmeseOnly);

} // namespace corvella::backend
