#pragma once

// The conversation screen's own conversation row: making it (with its note links) for the first question,
// reading it back with its notes, the notes of a new conversation, and its entry in the cached list.

#include "domain/chat/models/chat_session.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

class ProviderScope;

struct ConversationNote
{
    QString id;
    QString title;
};

struct StoredConversation
{
    // No row: the conversation was deleted.
    bool missing = false;
    QString scope = QStringLiteral("all");
    QString title;
    // Of kind "document": the first question is the instruction that made the document.
    bool document = false;
    QList<ConversationNote> notes;
};

// Inserts the signed-in user's conversation row and, for "selected", its note links in one insert; a failing
// link insert deletes the row again before the failure goes on. Gives the new id; fails without a user.
QCoro::Task<QString> createConversationRow(QPointer<ProviderScope> scope, QString scopeName, QStringList noteIds,
                                           QString title);
// The notes' ids and titles ("Untitled" for a blank one) in the order the backend gives them; empty on failure.
QCoro::Task<QList<ConversationNote>> loadConversationNotes(QPointer<ProviderScope> scope, QStringList noteIds);
// The stored row with its linked notes; none when it could not be read.
QCoro::Task<std::optional<StoredConversation>> loadStoredConversation(QPointer<ProviderScope> scope, QString sessionId);
// The conversation as the cached list holds it at this moment, without waiting for a load.
std::optional<ChatSession> cachedConversation(ProviderScope &scope, const QString &sessionId);

} // namespace corvella
