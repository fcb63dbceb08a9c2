#pragma once

// Opening a note's chats and documents from any view of the note: inside the page's Ask AI column when the
// page has one, else as a sheet.

#include "features/notes/ai_column/note_chat_seams.h"

#include <QPointer>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace corvella {

class ProviderScope;

// "doc:" and the draft's session, else its action's key, else its title: the same draft keeps the one shown.
QString noteDocumentKey(const ChatDocumentArgs &request);
// The view of a chat about the note: its component (none without a scope), its properties and its key.
QVariantMap noteChatView(const QPointer<ProviderScope> &scope, const NoteChatRequest &request, bool insideColumn);
// Opens the chat about a note: inside the page's Ask AI column when the page has one (done at once), else as a
// bottom sheet (done when it closes).
QCoro::Task<> openNoteChat(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, NoteChatRequest request);
// Opens document mode the same way.
QCoro::Task<> openNoteDocument(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, ChatDocumentArgs request,
                               QString noteTitle);
// Stacks a view over the chat in the page's column; false when the page has none.
bool openInNoteColumn(QQuickItem *context, const QVariantMap &view);

} // namespace corvella
