#include "features/notes/topics/topic_questions.h"

#include "core/l10n/app_localizations.h"
#include "features/notes/ai_column/note_ai_column_state.h"
#include "features/notes/providers/note_documents_provider.h"
#include "features/notes/suggestions/note_suggestion_rules.h"

namespace corvella {

namespace topics {

QString questionFor(const AppLocalizations &l10n, const QString &topic)
{
    if (l10n.isMyanmar())
        return topic + QStringLiteral(" အကြောင်း ဘာတွေ ပြောခဲ့လဲ?");
    return QStringLiteral("What was said about ") + topic + QStringLiteral("?");
}

QVariantMap askedEventProperties(bool cached)
{
    return QVariantMap{{QStringLiteral("kind"), QStringLiteral("topic")}, {QStringLiteral("cached"), cached}};
}

} // namespace topics

QCoro::Task<> askAboutNoteOrResume(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, Note note, QString question,
                                   QList<ChatSession> sessions)
{
    NoteChatRequest request;
    request.noteId = note.id();
    request.noteTitle = note.title();
    const std::optional<ChatSession> earlier = findAskSession(sessions, question);
    if (earlier) {
        request.sessionId = earlier->id;
    } else {
        request.note = note;
        request.initialPrompt = question;
    }
    auto opening = openNoteChat(scope, context, request);
    co_await std::move(opening);
    if (!earlier && scope && context)
        scope->read(noteSessionsProvider, note.id()).reload();
}

} // namespace corvella
