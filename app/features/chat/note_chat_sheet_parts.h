#pragma once

// What the chat about one note takes from the note's own screens, which sit beside the assistant on the
// features floor: the note's suggestions strip and its "make a draft" sections (views, by address), the note's
// own questions among its suggestions, and the list of the note's chats to switch to. Each answers "nothing"
// until the app's set-up replaces it in the provider scope.

#include "domain/chat/models/chat_session.h"
#include "domain/chat/models/suggested_prompt.h"
#include "providers/provider.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class ProviderScope;

class NoteChatSheetParts : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteChatSheetParts() override;

    // The note's suggestions strip (properties note, surface, caption, hideAsk, topSpacing, fallback; its
    // `model` asks the host through askRequested, sessionRequested and documentRequested once hostAsks,
    // hostOpensSessions and hostOpensDocuments are set); empty: none shows.
    virtual QString suggestionsStripComponent() const;
    // The note's "Quick actions" and "Rewrite in a style" (properties note, surface, ownHandler; signal
    // documentRequested); empty: none shows.
    virtual QString createSectionsComponent() const;
    // The note's own questions among its suggestions as loaded now; empty while they load.
    virtual QList<SuggestedPrompt> askSuggestions(ProviderScope &scope, const QString &noteId) const;
    // Calls changed whenever the note's suggestions change, for as long as the receiver lives.
    virtual QMetaObject::Connection watchSuggestions(ProviderScope &scope, const QString &noteId, QObject *receiver,
                                                     std::function<void()> changed) const;
    // "AI on this note": the list of the note's chats and drafts; the id of the one picked, none when dismissed.
    virtual QCoro::Task<std::optional<QString>> pickSession(QPointer<QQuickItem> context, QString currentSessionId,
                                                            QString noteId, QString noteTitle);
};

extern const Provider<NoteChatSheetParts> noteChatSheetPartsProvider;

// The note's chats and drafts as loaded now; empty while they load.
QList<ChatSession> noteChatLoadedSessions(ProviderScope &scope, const QString &noteId);

} // namespace corvella
