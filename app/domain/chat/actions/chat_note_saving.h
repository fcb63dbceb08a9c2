#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// A saved answer: whether it was refined by the server, and the new note's id when it may be opened.
struct SavedChatNote
{
    bool refined = false;
    std::optional<QString> noteId;
};

// Saves an answer as a note of the signed-in user, titled by the trimmed title or, when that is empty, the
// default title of the app language. Plain: its plain text through the notes repository (kept on this
// device and queued when the backend cannot be reached). Refined: the server's "chat-save-note" tidies
// and stores it. Either way the notes list reloads. Failures reach the caller; a plain save while nobody is
// signed in is one of them, since nothing could be stored.
QCoro::Task<SavedChatNote> saveChatAnswerAsNote(QPointer<ProviderScope> scope, QString title, QString content, bool refine);

} // namespace corvella
