/*
 * Fills a note with chats on a test backend, then checks the activity model's rows and its deletes
 * by counting what the backend still stores. The backend, the scope and the signed-in user serve
 * the whole run, while init() gives each test a new note, so chats left by one test do not appear
 * in the next. A test waits for the model to finish loading before it deletes, and counts rows
 * with the service key so that ownership rules cannot hide any.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/session/session_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/ai_on_note/note_ai_activity_model.h"
#include "features/notes/ai_on_note/note_chat_deletion.h"
#include "domain/chat/state/note_documents_provider.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

// The "AI on this note" list against the stand-in backend: what the block shows for a note's chats, and a
// delete that removes the chat's messages, its links and the chat, one after another, only for its owner.
class TestNoteAiActivityBackend : public QObject
{
    Q_OBJECT

private:
    // Declared before the scope, so the scope and the client in it are destroyed while the backend
    // still exists.
    test::BackendFixture m_backend;
    std::unique_ptr<ProviderScope> m_scope;
    QString m_userId;
    QString m_note;

    // Usable only once initTestCase() has created the scope and overridden the client provider.
    BackendClient &client() { return m_scope->read(supabaseClientProvider); }

    // Asks for the stored row back with the insert, because the id is assigned by the backend and
    // later rows have to refer to it.
    QString insert(BackendClient &as, const QString &table, const QJsonObject &row)
    {
        return awaitTask(as.from(table).insert(row).select().single().execute()).row()->value("id").toString();
    }

    // A chat of the note with two messages; its last message this many minutes ago.
    QString chatOfNote(const QString &title, int minutesAgo)
    {
        const QString lastAt = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo).toString(Qt::ISODate);
        // The count is written by hand as 2 and must match the number of messages stored below.
        // The session goes first because the link and the messages need its id.
        const QString session = insert(client(), "chat_sessions",
                                       QJsonObject{{"title", title}, {"message_count", 2}, {"last_message_at", lastAt}});
        insert(client(), "chat_session_notes", QJsonObject{{"session_id", session}, {"note_id", m_note}});
        // Messages are the assistant's to write: stored with the service key, as its functions do.
        for (const auto &[role, content] : {std::pair{"user", "Q"}, std::pair{"assistant", "A"}}) {
            // The service key stands for no particular user, so the row names its user explicitly.
            const int status = m_backend
                                   .requestJson("POST", "/rest/v1/chat_messages",
                                                QJsonObject{{"session_id", session}, {"role", role}, {"content", content}, {"user_id", m_userId}},
                                                m_backend.serviceKey())
                                   .status;
            // Only a warning, because QVERIFY returns without a value and cannot be used in a
            // function returning a string. A missing message shows up later in the row counts.
            if (status != 201)
                qWarning("a message was not stored: %d", status);
        }
        return session;
    }

    // Rows of a table with this column value, as the backend stores them (read past ownership).
    int storedRows(const QString &table, const QString &column, const QString &value)
    {
        const test::BackendFixture::Reply reply = m_backend.request(
            "GET", QStringLiteral("/rest/v1/%1?select=id&%2=eq.%3").arg(table, column, value), {}, m_backend.serviceKey());
        return int(reply.array().size());
    }

    void settle(NoteAiActivityModel &model)
    {
        // A timed-out QTRY_VERIFY returns from the lambda alone. The failure is recorded, but the
        // calling test still runs on to its next line.
        [&] { QTRY_VERIFY(model.status() != QLatin1String("loading")); }();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to run first, since the client's options are taken from it. The override
        // must be in place before client() is first read, or the scope would supply the app's own
        // client.
        QVERIFY(m_backend.start());
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            // Keeps the sign-in in memory, so no session from an earlier run is picked up and none
            // is left behind.
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            return std::make_unique<BackendClient>(std::move(options));
        });
        awaitTask(client().initialize());
        m_userId = test::signInWithEmailCode(client(), m_backend, QStringLiteral("ai-block@example.com"));
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        // The status and the faults outlive a single test: offlineNothingIsDeleted leaves the
        // status offline. Both are reset before each test, which also holds after one that stopped
        // halfway.
        AppToast::overrideStatusForTesting(QStringLiteral("online"));
        m_backend.clearFaults();
        m_note = insert(client(), "notes", QJsonObject{{"title", "Planning"}});
    }

    void cleanupTestCase() { AppToast::overrideStatusForTesting(QString()); }

    void threeChatsShowTwoRowsAndSeeAll()
    {
        // Stored in neither rising nor falling order of age, so the expected order can only come
        // from sorting by the last message.
        chatOfNote("Oldest", 300);
        const QString newest = chatOfNote("Newest", 5);
        const QString middle = chatOfNote("Middle", 60);

        NoteAiActivityModel model(*m_scope);
        model.setNoteId(m_note);
        settle(model);

        QCOMPARE(model.count(), 3);
        const QVariantList rows = model.blockRows();
        // The block is cut to the two newest chats while count() still covers all three, and that
        // difference is what brings up "See all 3".
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toMap().value("id").toString(), newest);
        QCOMPARE(rows.at(1).toMap().value("id").toString(), middle);
        // The age is rounded down to whole minutes, so anything from 300 to 359 seconds reads "5m
        // ago" and a slow run has almost a minute to spare.
        QCOMPARE(rows.at(0).toMap().value("subtitle").toString(), QStringLiteral("2 messages · 5m ago"));
        QVERIFY(model.showsSeeAll());
        QCOMPARE(model.seeAllText(), QStringLiteral("See all 3"));
    }

    void deletingRemovesMessagesLinksAndTheChatThenReloads()
    {
        const QString keep = chatOfNote("Keep", 10);
        const QString gone = chatOfNote("Gone", 5);
        NoteAiActivityModel model(*m_scope);
        model.setNoteId(m_note);
        settle(model);
        QCOMPARE(model.count(), 2);

        QVERIFY(awaitTask(model.deleteEntryAndWait(gone)));

        QCOMPARE(storedRows("chat_messages", "session_id", gone), 0);
        QCOMPARE(storedRows("chat_session_notes", "session_id", gone), 0);
        QCOMPARE(storedRows("chat_sessions", "id", gone), 0);
        // The neighbouring chat keeps both its messages, which shows that the delete is limited to
        // one session and does not clear the whole note.
        QCOMPARE(storedRows("chat_messages", "session_id", keep), 2);
        // The block follows the reloaded list.
        QTRY_COMPARE(model.count(), 1);
        // Read only after the count has dropped to 1. Before the reload the first row would still
        // be the deleted chat, the newer of the two.
        QCOMPARE(model.rows().at(0).toMap().value("id").toString(), keep);
    }

    void offlineNothingIsDeleted()
    {
        const QString chat = chatOfNote("Offline", 5);
        NoteAiActivityModel model(*m_scope);
        model.setNoteId(m_note);
        settle(model);

        // Switched after the list has loaded. Only the reported status changes and the backend
        // stays reachable, so the delete is refused on the status alone and the counts below still
        // work.
        AppToast::overrideStatusForTesting(QStringLiteral("offline"));
        QVERIFY(!awaitTask(model.deleteEntryAndWait(chat)));

        QCOMPARE(storedRows("chat_messages", "session_id", chat), 2);
        QCOMPARE(storedRows("chat_sessions", "id", chat), 1);
    }

    void anotherUsersChatIdDeletesNothing()
    {
        const QString mine = chatOfNote("Mine", 5);
        QString otherUser;
        const std::unique_ptr<BackendClient> other = test::signedInClient(m_backend, QStringLiteral("ai-other@example.com"), otherUser);

        // Calls the deletion directly with the other user's client, past the model, so only the
        // backend's ownership rules protect the chat. Rows the user may not see are simply not
        // matched, so the call ends without an exception.
        awaitTask(deleteNoteChat(*other, mine));

        QCOMPARE(storedRows("chat_messages", "session_id", mine), 2);
        QCOMPARE(storedRows("chat_session_notes", "session_id", mine), 1);
        QCOMPARE(storedRows("chat_sessions", "id", mine), 1);
        // Nor can another user add a message to this user's chat.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(other->from("chat_messages")
                                                               .insert(QJsonObject{{"session_id", mine}, {"content", "x"}})
                                                               .execute()));
    }

    void aFailingSecondStepKeepsTheFirstDoneAndSaysSo()
    {
        const QString chat = chatOfNote("Half", 5);
        NoteAiActivityModel model(*m_scope);
        model.setNoteId(m_note);
        settle(model);
        QSignalSpy failed(&model, &NoteAiActivityModel::deleteFailed);
        // Makes one DELETE on the links table answer 500. The messages are deleted before that
        // step and the chat after it, so the fault lands in the middle.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "chat_session_notes"}, {"method", "DELETE"}, {"status", 500}, {"count", 1}}));

        QVERIFY(!awaitTask(model.deleteEntryAndWait(chat)));

        QCOMPARE(failed.size(), 1);
        QVERIFY(!failed.at(0).at(0).toString().isEmpty());
        // Nothing is rolled back: the messages are gone, the link remains because its step failed,
        // and the chat remains because the steps stop at the first failure.
        QCOMPARE(storedRows("chat_messages", "session_id", chat), 0);
        QCOMPARE(storedRows("chat_session_notes", "session_id", chat), 1);
        QCOMPARE(storedRows("chat_sessions", "id", chat), 1);
        // The list is left as it was.
        QCOMPARE(model.count(), 1);
    }
};

QTEST_MAIN(TestNoteAiActivityBackend)
#include "tst_note_ai_activity_backend.moc"
