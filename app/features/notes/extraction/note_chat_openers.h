#pragma once

// Opening the assistant's chat about one note: a question asked from the note resumes the earlier
// conversation about the same question, else starts one with the question.

#include "features/chat/models/chat_session.h"
#include "features/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// What opening the chat sheet on a note takes.
struct NoteChatRequest
{
    QString noteId;
    QString noteTitle;
    // An earlier conversation to resume.
    std::optional<QString> sessionId;
    // The note itself, for a new conversation.
    std::optional<Note> note;
    // The first question of a new conversation.
    std::optional<QString> initialPrompt;
    bool autofocus = false;
};

// The note chat sheet. The assistant puts its own in place at start-up with ProviderScope::overrideWith; until
// then nothing opens.
class NoteChatSheetOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Completes when the sheet has closed.
    virtual QCoro::Task<> show(QObject *context, NoteChatRequest request);
};
extern const Provider<NoteChatSheetOpener> noteChatSheetOpenerProvider;

// The first conversation that is not a document whose title, trimmed, is the question, trimmed; none for a
// blank question.
std::optional<ChatSession> findAskSession(const QList<ChatSession> &sessions, const QString &question);

// The note's conversations as loaded now; empty while they load.
QList<ChatSession> loadedNoteSessions(ProviderScope &scope, const QString &noteId);

// Resumes the earlier conversation about the question, else starts one with it and has the note's
// conversations read again once the sheet has closed. Completes when the sheet has closed.
QCoro::Task<> askAboutNoteOrResume(QPointer<ProviderScope> scope, QPointer<QObject> context, Note note, QString question);
// Opens the chat sheet on the note, or on one of its conversations; does not wait.
void openNoteChatSheet(ProviderScope &scope, QObject *context, const Note &note,
                       const std::optional<ChatSession> &session = std::nullopt);

} // namespace corvella
