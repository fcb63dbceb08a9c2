/*
 * Runs the providers that belong to a single note against a local backend and an on-disk cache.
 * initTestCase() starts the backend, builds a ProviderScope and signs in; the tests then reach the
 * client, the cache and the notifiers through that scope. makeScope() can replace the scope, and
 * the session storage handed to it decides whether the new client is signed in. The tests write
 * rows or dropped edits first, then wait on the event loop until the notifiers have caught up.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "features/notes/providers/dropped_edits_provider.h"
#include "domain/chat/state/note_documents_provider.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Reduces the sessions to their ids in list order, so a comparison checks the sorting as well as
// the members.
QStringList idsOf(const QList<ChatSession> &sessions)
{
    QStringList ids;
    for (const ChatSession &session : sessions)
        ids << session.id;
    return ids;
}

} // namespace

// What hangs off one note, against the stand-in backend: the conversations linked to it (through the inner join
// of chat_sessions with chat_session_notes), its documents, and the offline edits that could not be replayed.
class TestNoteLinkedProviders : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the scope, with its client and open cache, goes
    // before the temporary folder and the backend it uses. Keep m_scope declared last.
    test::BackendFixture m_backend;
    // Held outside the scope, so that a new scope can be built on the same storage the sign-in
    // used.
    std::shared_ptr<InMemorySessionStorage> m_session = std::make_shared<InMemorySessionStorage>();
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<ProviderScope> m_scope;

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }

    // Replaces the whole scope, which ends the client, cache and notifiers of the one before, so
    // references read from the old scope must not be used afterwards. Both overrides have to be in
    // place before the first read, which here is client() in the last line.
    void makeScope(std::shared_ptr<SessionStorage> storage)
    {
        m_scope = std::make_unique<ProviderScope>();
        // The factory runs later, on first read, so it keeps its own shared pointer to the storage
        // instead of a reference to the parameter.
        m_scope->overrideWith(supabaseClientProvider, [this, storage](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            options.sessionStorage = storage;
            return std::make_unique<BackendClient>(std::move(options));
        });
        // Each scope opens its cache in this same folder. The path is copied into the lambda for
        // the same reason as the storage above.
        const QString folder = m_dir.path();
        m_scope->overrideWith(localCacheDbProvider,
                              [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        awaitTask(client().initialize());
    }

    // Asks for the inserted row back to learn its id. The rows passed here name no user, so whose
    // they are follows from the client given as the first argument. Callers that insert links
    // ignore the returned id.
    QString insert(BackendClient &as, const QString &table, const QJsonObject &row)
    {
        return awaitTask(as.from(table).insert(row).select().single().execute()).row()->value("id").toString();
    }

    QList<ChatSession> settled(NoteConversationsNotifier &notifier)
    {
        // QTRY_VERIFY leaves with a plain return when it fails, which would not compile in a
        // function that returns a value, so it sits in a lambda. After a timeout the failure is
        // recorded and the code goes on to return an empty list.
        [&] { QTRY_VERIFY(!notifier.state().isLoading()); }();
        return notifier.state().value.value_or(QList<ChatSession>());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend must be up before makeScope(), because the client's options are derived from
        // it. A failure in this slot keeps the tests below from running.
        QVERIFY(m_backend.start());
        makeScope(m_session);
        m_userId = test::signInWithEmailCode(client(), m_backend, QStringLiteral("linked@example.com"));
        QVERIFY(!m_userId.isEmpty());
    }

    void aNoteListsItsConversationsAndDocumentsOnly()
    {
        // GIVEN two notes, a chat linked to both, a document linked to the first, and another user's
        // conversation whose link names the first note's id (stored with the service key: no client may write it)
        const QString first = insert(client(), "notes", QJsonObject{{"title", "First"}});
        const QString second = insert(client(), "notes", QJsonObject{{"title", "Second"}});
        // The chat's last message is a day older than the document's. The chat is inserted first,
        // so the expected order {document, chat} cannot come from insertion order.
        const QString chat = insert(client(), "chat_sessions",
                                    QJsonObject{{"title", "Chat"}, {"last_message_at", "2026-01-01T10:00:00Z"}});
        const QString document = insert(client(), "chat_sessions",
                                        QJsonObject{{"title", "Guide"}, {"kind", "document"},
                                                    {"last_message_at", "2026-01-02T10:00:00Z"}});
        insert(client(), "chat_session_notes", QJsonObject{{"session_id", chat}, {"note_id", first}});
        insert(client(), "chat_session_notes", QJsonObject{{"session_id", chat}, {"note_id", second}});
        insert(client(), "chat_session_notes", QJsonObject{{"session_id", document}, {"note_id", first}});
        QString otherUser;
        const std::unique_ptr<BackendClient> other =
            test::signedInClient(m_backend, QStringLiteral("other@example.com"), otherUser);
        // The link to this conversation carries the first note's id but belongs to the other user,
        // so a list filtered by note id alone would wrongly include it.
        const QString foreign = insert(*other, "chat_sessions", QJsonObject{{"title", "Theirs"}});
        // This row names user_id itself and is sent with the service key. The 201 check matters:
        // if the row were not stored, the lists below would pass without proving anything.
        QCOMPARE(m_backend
                     .requestJson("POST", "/rest/v1/chat_session_notes",
                                  QJsonObject{{"session_id", foreign}, {"note_id", first}, {"user_id", otherUser}}, m_backend.serviceKey())
                     .status,
                 201);

        // WHEN each note's lists are read THEN the newest message comes first, and nobody else's show
        QCOMPARE(idsOf(settled(m_scope->read(noteSessionsProvider, first))), (QStringList{document, chat}));
        QCOMPARE(idsOf(settled(m_scope->read(noteSessionsProvider, second))), QStringList{chat});
        // The same links are read, but only the session of kind "document" remains; the second
        // note is linked to the plain chat alone and so has none.
        QCOMPARE(idsOf(settled(m_scope->read(noteDocumentsProvider, first))), QStringList{document});
        QCOMPARE(idsOf(settled(m_scope->read(noteDocumentsProvider, second))), QStringList());

        // AND another user can neither link to this user's conversation or note nor ask for suggestions on their note
        QVERIFY_THROWS_EXCEPTION(BackendError, awaitTask(other->from("chat_session_notes")
                                                             .insert(QJsonObject{{"session_id", chat}, {"note_id", first}})
                                                             .execute()));
        // The reverse of the case above: the conversation is now the other user's own and only the
        // note is not, so each end of the link is checked separately.
        QVERIFY_THROWS_EXCEPTION(BackendError, awaitTask(other->from("chat_session_notes")
                                                             .insert(QJsonObject{{"session_id", foreign}, {"note_id", first}})
                                                             .execute()));
        FunctionInvokeOptions ask;
        ask.body = QJsonObject{{"noteId", first}};
        // A try block is used instead of the throwing macro because the status matters too: it
        // must be a 403, and another failure of the function would not do.
        try {
            awaitTask(other->functions().invoke(QStringLiteral("note-suggestions"), ask));
            QFAIL("suggestions were given for another user's note");
        } catch (const FunctionError &error) {
            QCOMPARE(error.status(), 403);
        }
    }

    // Starts from an empty session storage, so no user is known when the notifiers are made. The
    // states are compared right after the reads, with no return to the event loop, which is what
    // "at once" means here.
    void signedOutListsAreEmptyAtOnce()
    {
        makeScope(std::make_shared<InMemorySessionStorage>());
        const QString note = test::newId();
        NoteConversationsNotifier &sessions = m_scope->read(noteSessionsProvider, note);
        DroppedEditsNotifier &dropped = m_scope->read(droppedEditsProvider, note);
        // Answered while being made: nothing was asked of the backend or the database.
        QCOMPARE(sessions.state().status, LoadStatus::data);
        // The status check above has to come first: the value is dereferenced here and exists only
        // once data is there.
        QVERIFY(sessions.state().value->isEmpty());
        QCOMPARE(dropped.state().status, LoadStatus::data);
        QVERIFY(dropped.state().value->isEmpty());
        // Puts the signed-in storage back, since the tests that follow share m_scope.
        makeScope(m_session);
    }

    void droppedEditsAreReadAgainWhenPendingChangesDo()
    {
        const QString note = test::newId();
        LocalCacheDb &cache = m_scope->read(localCacheDbProvider);
        // Recorded before the provider is first watched, so this edit arrives with the initial
        // load and the next one has to arrive through a refresh.
        awaitTask(cache.droppedEdits().record(note, QStringLiteral("summary"), QStringLiteral("first"), m_userId));
        // Held to the end of the test, so that one and the same notifier goes through the first
        // load, the refresh and the reload.
        ProviderWatch<DroppedEditsNotifier> dropped = m_scope->watch(droppedEditsProvider, note);
        QTRY_COMPARE(dropped->state().value.value_or(QList<DroppedEdit>()).size(), 1);

        // WHEN a replay drops another edit and the pending notes change THEN both show, oldest first
        awaitTask(cache.droppedEdits().record(note, QStringLiteral("summary"), QStringLiteral("second"), m_userId));
        // It is this write to the pending ids, and not the record() call before it, that is
        // expected to bring the list up to date.
        m_scope->read(pendingSyncIdsProvider).set({});
        QTRY_COMPARE(dropped->state().value.value_or(QList<DroppedEdit>()).size(), 2);
        QCOMPARE(dropped->state().value->first().text, QStringLiteral("first"));

        // WHEN one is dismissed THEN the next read leaves it out
        awaitTask(dismissDroppedEdit(*m_scope, dropped->state().value->first().seq));
        awaitTask(dropped->reload());
        QCOMPARE(dropped->state().value->size(), 1);
        QCOMPARE(dropped->state().value->first().text, QStringLiteral("second"));
    }

    // copyWith(true) changes only the dirty flag. The key says which edit this is, so it has to
    // survive the copy.
    void anInlineEditKeepsItsKey()
    {
        const NoteInlineEdit edit{QStringLiteral("add#decisions"), false};
        QCOMPARE(edit.copyWith(true).key, edit.key);
        QVERIFY(edit.copyWith(true).dirty);
    }
};

QTEST_GUILESS_MAIN(TestNoteLinkedProviders)
#include "tst_note_linked_providers.moc"
