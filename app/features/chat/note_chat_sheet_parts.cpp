/*
 * Gives the note chat defaults that offer nothing: no views, no suggestions and a picker that
 * returns as if dismissed. The provider hands out this base class, and noteChatLoadedSessions
 * looks up the note's chats without waiting for them.
 */
#include "note_chat_sheet_parts.h"

#include "domain/chat/state/note_documents_provider.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteChatSheetParts::~NoteChatSheetParts() = default;

QString NoteChatSheetParts::suggestionsStripComponent() const
{
    return {};
}

QString NoteChatSheetParts::createSectionsComponent() const
{
    return {};
}

QList<SuggestedPrompt> NoteChatSheetParts::askSuggestions(ProviderScope &, const QString &) const
{
    return {};
}

QMetaObject::Connection NoteChatSheetParts::watchSuggestions(ProviderScope &, const QString &, QObject *,
                                                             std::function<void()>) const
{
    // An empty connection can be passed to disconnect() without effect, so callers need no special
    // case.
    return {};
}

QCoro::Task<std::optional<QString>> NoteChatSheetParts::pickSession(QPointer<QQuickItem>, QString, QString, QString)
{
    logLine(QStringLiteral("noteChat"), QStringLiteral("the list of a note's chats is not available"));
    co_return std::nullopt;
}

QList<ChatSession> noteChatLoadedSessions(ProviderScope &scope, const QString &noteId)
{
    // Checked before reading, so that asking what is loaded does not itself create the note's
    // provider.
    if (noteId.isEmpty() || !scope.exists(noteSessionsProvider, noteId))
        return {};
    return scope.read(noteSessionsProvider, noteId).state().value.value_or(QList<ChatSession>());
}

const Provider<NoteChatSheetParts> noteChatSheetPartsProvider{"noteChatSheetPartsProvider", [](ProviderScope &) {
    return std::make_unique<NoteChatSheetParts>();
}};

} // namespace corvella
