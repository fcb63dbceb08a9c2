/*
 * Fills the places the note page and the note chat leave open for each other, by overriding two
 * providers on the scope. One object answers the note page with component addresses and with calls
 * that open the study set and the chat sheets; the other gives the chat the note's suggestions,
 * its sections and a session picker. The sheets are opened through QML view entries that return a
 * promise, and the coroutines here wait on that promise until the sheet closes. Contexts and the
 * scope are held weakly, because either may go while a sheet is open.
 */
#include "main/note_chat_seams_install.h"

#include "core/widgets/js_promise.h"
#include "core/widgets/view_entry.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "features/chat/note_chat_sheet_parts.h"
#include "features/notes/ai_column/note_chat_opening.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "features/notes/providers/note_suggestions_provider.h"
#include "features/notes/suggestions/note_suggestion_rules.h"
#include "features/study/practice_sheet.h"
#include "features/who_spoke/qml/who_spoke_install.h"
#include "providers/provider_scope.h"

#include <QPointer>
#include <QQmlEngine>

namespace corvella {

namespace {

const QString kChatModule = QStringLiteral("Corvella.Chat");
const QString kChatSheets = QStringLiteral("NoteChatSheets");
const QString kSheetTag = QStringLiteral("noteChat");

// The chat about a note as a sheet over the view that asked, waited for until it closes.
QCoro::Task<> showNoteChatSheet(QPointer<QQuickItem> context, QVariantMap properties)
{
    // The engine is found through the asking item, so an item that is gone, or that no QML engine
    // made, ends the task without a sheet.
    QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
    if (!engine)
        co_return;
    const QJSValue shown = callViewEntry(context, kChatModule, kChatSheets, QStringLiteral("show"),
                                         {engine->toScriptValue(properties)}, kSheetTag);
    // The task is kept in a local, which lives in the coroutine's frame and so lasts for the whole
    // wait.
    auto closing = awaitJsPromise(context, shown);
    co_await std::move(closing);
}

// One class answers the whole seam, so each part that fills a piece of it extends this class rather than
// overriding the provider again (which would drop the pieces filled before it): the who-spoke tile, the study
// tiles and the practice sheet, and the assistant's chat about the note with its drafts.
class AppNoteChatSeams : public NoteChatSeams
{
public:
    explicit AppNoteChatSeams(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    QString whoSpokeTileComponent() const override { return whoSpokeTileAddress(); }

    QString studyTilesComponent() const override { return QStringLiteral("qrc:/qt/qml/Corvella/Study/StudyTiles.qml"); }

    void openStudySet(QPointer<QQuickItem> context, QString noteId, QString sessionId, PracticeSet practice) override
    {
        // The method returns nothing, so the task is started here and its end needs no action. The
        // call is qualified because this member has the same name as the free function and would
        // hide it.
        QCoro::connect(corvella::openStudySet(std::move(context), m_scope, std::move(noteId), std::move(sessionId),
                                              std::move(practice)),
                       this, [] { });
    }

    QString chatViewComponent() const override { return QStringLiteral("qrc:/qt/qml/Corvella/Chat/NoteChatSheet.qml"); }

    QCoro::Task<> showChatSheet(QPointer<QQuickItem> context, NoteChatRequest request) override
    {
        // The view description is a map, and the sheet needs just its "properties" entry; a
        // description without that entry gives an empty map.
        const QVariantMap view = noteChatView(m_scope, request, false);
        return showNoteChatSheet(std::move(context), view.value(QStringLiteral("properties")).toMap());
    }

    QCoro::Task<> showDocumentSheet(QPointer<QQuickItem> context, ChatDocumentArgs request, QString noteTitle) override
    {
        // Built by hand rather than through noteChatView, since this sheet also carries the
        // document to be drafted.
        QVariantMap properties{{QStringLiteral("noteId"), request.noteId},
                               {QStringLiteral("title"), noteTitle},
                               {QStringLiteral("autofocus"), false},
                               {QStringLiteral("insideColumn"), false},
                               {QStringLiteral("document"), request.toVariantMap()}};
        // Without a session the key is left out altogether, so the sheet is not handed an empty
        // id.
        if (request.sessionId)
            properties.insert(QStringLiteral("sessionId"), *request.sessionId);
        return showNoteChatSheet(std::move(context), properties);
    }

    // A chat deleted from the note leaves the assistant's own list too.
    void chatListChanged() override
    {
        if (m_scope)
            m_scope->invalidate(chatSessionsProvider);
    }

private:
    // Null once the scope is destroyed. chatListChanged checks it before use, while the other
    // methods pass it on as it stands.
    QPointer<ProviderScope> m_scope;
};

// What the chat about a note shows of the note's own screens.
class AppNoteChatSheetParts final : public NoteChatSheetParts
{
public:
    QString suggestionsStripComponent() const override
    {
        return QStringLiteral("qrc:/qt/qml/Corvella/NoteSuggestions/NoteSuggestionsStrip.qml");
    }

    QString createSectionsComponent() const override
    {
        return QStringLiteral("qrc:/qt/qml/Corvella/NoteCreate/NoteCreateSections.qml");
    }

    QList<SuggestedPrompt> askSuggestions(ProviderScope &scope, const QString &noteId) const override
    {
        // An empty id is answered before the provider is read, so no notifier is asked for under
        // an empty key.
        if (noteId.isEmpty())
            return {};
        // The state holds an optional inside an optional: the outer is empty while there is no
        // value, the inner when the value itself is none. value_or folds both into one nullopt, so
        // suggestionAskPrompts sees a single "no suggestions" case.
        return suggestionAskPrompts(scope.read(noteSuggestionsProvider, noteId).state().value.value_or(std::nullopt));
    }

    QMetaObject::Connection watchSuggestions(ProviderScope &scope, const QString &noteId, QObject *receiver,
                                             std::function<void()> changed) const override
    {
        // A default connection tests as false and can be disconnected without effect, so the
        // caller may handle it like a real one.
        if (noteId.isEmpty())
            return {};
        // The receiver is the context of the connection, so the callback stops when either it or
        // the notifier is destroyed. It is tied to this note's notifier; another note needs a new
        // call.
        return QObject::connect(&scope.read(noteSuggestionsProvider, noteId), &NoteSuggestionsNotifier::changed,
                                receiver, std::move(changed));
    }

    QCoro::Task<std::optional<QString>> pickSession(QPointer<QQuickItem> context, QString currentSessionId,
                                                    QString noteId, QString noteTitle) override
    {
        // The three strings are passed by position, so their order has to match the parameters of
        // the QML function "pick".
        const QJSValue shown = callViewEntry(context, QStringLiteral("Corvella.NoteAiActivity"),
                                             QStringLiteral("NoteAiActivitySheets"), QStringLiteral("pick"),
                                             {QJSValue(currentSessionId), QJSValue(noteId), QJSValue(noteTitle)}, kSheetTag);
        auto closing = awaitJsPromise(context, shown);
        const QJSValue picked = co_await std::move(closing);
        // Anything but a non-empty string counts as no choice: "s1" is returned as it is, while
        // undefined, null or "" gives nullopt.
        if (!picked.isString() || picked.toString().isEmpty())
            co_return std::nullopt;
        co_return picked.toString();
    }
};

} // namespace

void installNoteChatSeams(ProviderScope &scope)
{
    // The factory keeps the scope it is called with, not the one captured at installation, so the
    // seams work on the scope that builds them.
    scope.overrideWith(noteChatSeamsProvider, [](ProviderScope &owner) -> std::unique_ptr<NoteChatSeams> {
        return std::make_unique<AppNoteChatSeams>(owner);
    });
    scope.overrideWith(noteChatSheetPartsProvider, [](ProviderScope &) -> std::unique_ptr<NoteChatSheetParts> {
        return std::make_unique<AppNoteChatSheetParts>();
    });
}

} // namespace corvella
