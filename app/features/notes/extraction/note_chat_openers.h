#pragma once

// Opening the assistant's chat about one note: a question asked from the note resumes the earlier
// conversation about the same question, else starts one with the question.

#include "domain/chat/models/chat_session.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// The note's conversations as loaded now; empty while they load.
QList<ChatSession> loadedNoteSessions(ProviderScope &scope, const QString &noteId);

// Resumes the earlier conversation about the question, else starts one with it and has the note's
// conversations read again once the chat has opened: in the page's Ask AI column when the page has one,
// else in a sheet, which the task waits for.
QCoro::Task<> askAboutNoteOrResume(QPointer<ProviderScope> scope, QPointer<QObject> context, Note note, QString question);
// Opens the chat on the note, or on one of its conversations, in the column or a sheet; does not wait.
void openNoteChatSheet(ProviderScope &scope, QObject *context, const Note &note,
                       const std::optional<ChatSession> &session = std::nullopt);

} // namespace corvella
