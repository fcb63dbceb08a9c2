#pragma once

// What the note page's AI parts reach in the assistant and the practice sets, which come later: the chat view
// about a note, document mode, a practice set and the lead tiles of the suggestions. Each answers "nothing" (an empty component, a logged line) until its part
// replaces it in the provider scope with ProviderScope::overrideWith.

#include "domain/chat/models/chat_document_args.h"
#include "domain/chat/models/chat_session.h"
#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// A chat about one note: a session to resume, or a fresh chat, possibly asking a first question.
struct NoteChatRequest
{
    QString noteId;
    QString noteTitle;
    std::optional<QString> sessionId;
    std::optional<QString> initialPrompt;
    std::optional<Note> note;
    bool autofocus = true;

    // "chat:" and the session id (or "new"), ":" and the first question (or nothing): a different chat replaces
    // the one shown, the same one stays.
    QString key() const;
};

// The assistant's parts as the note page uses them.
class NoteChatSeams : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteChatSeams() override;

    // The address of the chat view about a note (properties noteId, title, note, sessionId, initialPrompt,
    // autofocus, insideColumn, document); empty while the assistant is not there.
    virtual QString chatViewComponent() const;
    // The chat as a bottom sheet, where the page has no Ask AI column; completes when the sheet closes.
    virtual QCoro::Task<> showChatSheet(QPointer<QQuickItem> context, NoteChatRequest request);
    virtual QCoro::Task<> showDocumentSheet(QPointer<QQuickItem> context, ChatDocumentArgs request, QString noteTitle);
    // Opens the practice sheet on a practice set of the note.
    virtual void openStudySet(QPointer<QQuickItem> context, QString noteId, QString sessionId, PracticeSet practice);
    // The assistant's own list of chats changed (a chat was deleted from a note).
    virtual void chatListChanged();
    // Addresses of the lead tiles of the suggestions (properties note, surface), and of the recording chip of
    // the wide toolbar; empty: none shows.
    virtual QString whoSpokeTileComponent() const;
    virtual QString studyTilesComponent() const;
    virtual QString recordingChipComponent() const;
    // The entry to the note's version history (property note): the version history's own row; empty: none
    // shows. The view sets its own implicit height to 0 while the note has no versions.
    virtual QString versionHistoryRowComponent() const;
};

extern const Provider<NoteChatSeams> noteChatSeamsProvider;

// The study tiles lead the suggestions of lecture notes.
bool showsStudyPack(const Note &note);
// The who-spoke tile leads them while the note's analysis is queued, running or done.
bool whoSpokeShows(const Note &note);

} // namespace corvella
