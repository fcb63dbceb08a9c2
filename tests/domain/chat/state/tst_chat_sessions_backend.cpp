#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/chat/state/chat_drafts_notifier.h"
#include "domain/chat/state/chat_previews_notifier.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// Sends through the plain client and counts the requests to each table.
class TableCountingHttp : public HttpClient
{
public:
    QNetworkReply *send(HttpRequest request) override
    {
        const QString path = request.request.url().path();
        tables.append(path.section(QLatin1Char('/'), -1));
        return m_inner.send(std::move(request));
    }
    int count(const QString &table) const { return int(tables.count(table)); }
    QStringList tables;

private:
    NetworkHttpClient m_inner;
};

QString minutesAfterNoon(int minutes)
{
    return QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC).addSecs(60 * minutes).toString(Qt::ISODate);
}

QStringList sessionIds(const QList<ChatSession> &sessions)
{
    QStringList ids;
    for (const ChatSession &session : sessions)
        ids << session.id;
    return ids;
}

} // namespace

// The list of chats and its previews against the stand-in: pages of 30 of the user's own chats (documents
// and other users' rows never show), the titles of linked notes, paging that survives a failure and a list
// that moved, one previews query per page, and a sign-out that empties the list and the drafts.
class TestChatSessionsBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::shared_ptr<TableCountingHttp> m_http = std::make_shared<TableCountingHttp>();
    std::shared_ptr<InMemorySessionStorage> m_session;
    QTemporaryDir m_dir;
    std::unique_ptr<ProviderScope> m_scope;
    QString m_userId;

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }

    // A scope whose client is signed in as a new user of this address.
    void signInAs(const QString &email)
    {
        m_scope = std::make_unique<ProviderScope>();
        m_session = std::make_shared<InMemorySessionStorage>();
        m_scope->overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend, m_http);
            options.sessionStorage = m_session;
            return std::make_unique<BackendClient>(std::move(options));
        });
        const QString folder = m_dir.path();
        m_scope->overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        awaitTask(client().initialize());
        m_userId = test::signInWithEmailCode(client(), m_backend, email);
    }

    QJsonArray insertRows(BackendClient &as, const QString &table, const QJsonArray &rows)
    {
        return awaitTask(as.from(table).insert(rows).select().execute()).rows();
    }

    // Chats and documents whose last messages are a minute apart; counting from the newest, every seventh row
    // from the fourth on is a document while documents are left.
    QStringList seedSessions(BackendClient &as, int chats, int documents, int firstMinute = 0)
    {
        QJsonArray rows;
        int minute = firstMinute;
        const int total = chats + documents;
        for (int i = 0; i < total; ++i) {
            const int fromNewest = total - 1 - i;
            const bool document = fromNewest % 7 == 3 && fromNewest / 7 < documents;
            rows.append(QJsonObject{{"title", QStringLiteral("Chat %1").arg(i)},
                                    {"kind", document ? "document" : "chat"},
                                    {"last_message_at", minutesAfterNoon(minute++)}});
        }
        QStringList ids;
        for (const QJsonValue &row : insertRows(as, "chat_sessions", rows))
            ids << row.toObject().value("id").toString();
        return ids;
    }

    ChatSessionsNotifier &settledList()
    {
        ChatSessionsNotifier &list = m_scope->read(chatSessionsProvider);
        [&] { QTRY_VERIFY(!list.state().isLoading()); }();
        return list;
    }

    // A message as the assistant's functions store it.
    void storeAnswer(const QString &sessionId, const QString &content, int minute)
    {
        const QJsonObject row{{"session_id", sessionId}, {"role", "assistant"}, {"content", content},
                              {"user_id", m_userId}, {"created_at", minutesAfterNoon(minute)}};
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/chat_messages", row, m_backend.serviceKey()).status, 201);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void pagesThroughOwnChatsOnly()
    {
        // GIVEN 65 chats and 10 documents of this user, and 5 chats of another
        QString otherUser;
        const std::unique_ptr<BackendClient> other = test::signedInClient(m_backend, "pages-other@example.com", otherUser);
        const QStringList others = seedSessions(*other, 5, 0, 1000);
        signInAs("pages@example.com");
        seedSessions(client(), 65, 10);

        // WHEN the list is read and paged to its end
        ChatSessionsNotifier &list = settledList();
        QCOMPARE(list.offset(), 30);
        QVERIFY(list.hasMore());
        QVERIFY(list.state().value->size() < 30);
        awaitTask(list.loadMore());
        QCOMPARE(list.offset(), 60);
        awaitTask(list.loadMore());
        QCOMPARE(list.offset(), 75);
        QVERIFY(!list.hasMore());

        // THEN it holds the 65 chats once each, newest first, and none of the other user's
        const QList<ChatSession> sessions = *list.state().value;
        QCOMPARE(sessions.size(), 65);
        const QStringList ids = sessionIds(sessions);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 65);
        for (qsizetype i = 1; i < sessions.size(); ++i)
            QVERIFY(sessions.at(i - 1).lastMessageAt >= sessions.at(i).lastMessageAt);
        for (const ChatSession &session : sessions) {
            QVERIFY(!session.isDocument());
            QVERIFY(!others.contains(session.id));
        }
    }

    void aFullLastPageNeedsOneMoreCall_data()
    {
        QTest::addColumn<int>("chats");
        QTest::addColumn<bool>("hasMoreAfterFirst");
        QTest::newRow("29") << 29 << false;
        QTest::newRow("30") << 30 << true;
    }
    void aFullLastPageNeedsOneMoreCall()
    {
        QFETCH(int, chats);
        QFETCH(bool, hasMoreAfterFirst);
        signInAs(QStringLiteral("full-%1@example.com").arg(chats));
        seedSessions(client(), chats, 0);
        ChatSessionsNotifier &list = settledList();
        QCOMPARE(list.state().value->size(), chats);
        QCOMPARE(list.hasMore(), hasMoreAfterFirst);
        awaitTask(list.loadMore());
        QCOMPARE(list.state().value->size(), chats);
        QVERIFY(!list.hasMore());
    }

    void aFailedPageIsAskedForAgainAndRepeatsAreDropped()
    {
        // GIVEN a first page of 30 chats out of 40
        signInAs("retry@example.com");
        seedSessions(client(), 40, 0);
        ChatSessionsNotifier &list = settledList();
        const QStringList firstPage = sessionIds(*list.state().value);

        // WHEN the next page fails once
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "chat_sessions"}, {"method", "GET"}, {"status", 500}, {"count", 1}}));
        awaitTask(list.loadMore());

        // THEN nothing changed, and the paging is where it was
        QCOMPARE(sessionIds(*list.state().value), firstPage);
        QCOMPARE(list.offset(), 30);
        QVERIFY(list.hasMore());
        QVERIFY(!list.isLoadingMore());

        // WHEN a newer chat arrives meanwhile, moving the last of the first page onto the second, and it is asked again
        seedSessions(client(), 1, 0, 500);
        awaitTask(list.loadMore());

        // THEN the second page comes without the chat already shown
        const QStringList all = sessionIds(*list.state().value);
        QCOMPARE(all.size(), 40);
        QCOMPARE(all.mid(0, 30), firstPage);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 40);
    }

    void namesTheLinkedNotesThatAreThere()
    {
        // GIVEN a chat linked to two notes, one of them deleted since, and one linked to a note titled with spaces
        signInAs("links@example.com");
        const QStringList chats = seedSessions(client(), 2, 0);
        const QJsonArray notes = insertRows(client(), "notes",
                                            QJsonArray{QJsonObject{{"title", "Kept"}}, QJsonObject{{"title", "Gone"}}, QJsonObject{{"title", "   "}}});
        const auto noteId = [&](int i) { return notes.at(i).toObject().value("id").toString(); };
        insertRows(client(), "chat_session_notes",
                   QJsonArray{QJsonObject{{"session_id", chats.at(0)}, {"note_id", noteId(1)}},
                              QJsonObject{{"session_id", chats.at(0)}, {"note_id", noteId(0)}},
                              QJsonObject{{"session_id", chats.at(1)}, {"note_id", noteId(2)}}});
        awaitTask(client().from("notes").remove().eq("id", noteId(1)).execute());

        // WHEN the list is read THEN the first chat names the note that is left, the second "Untitled"
        const QList<ChatSession> sessions = *settledList().state().value;
        QCOMPARE(sessions.size(), 2);
        const ChatSession &linkedTwice = sessions.at(1).id == chats.at(0) ? sessions.at(1) : sessions.at(0);
        const ChatSession &blankNote = sessions.at(1).id == chats.at(0) ? sessions.at(0) : sessions.at(1);
        QCOMPARE(linkedTwice.noteCount, 1);
        QCOMPARE(linkedTwice.firstNoteName, QStringLiteral("Kept"));
        QCOMPARE(blankNote.firstNoteName, QStringLiteral("Untitled"));
    }

    void previewsComeInOneQueryPerPage()
    {
        // GIVEN three chats: one whose newest answer is the stored failure text, one without answers
        signInAs("previews@example.com");
        const QStringList chats = seedSessions(client(), 3, 0);
        storeAnswer(chats.at(0), "First **answer**", 1);
        storeAnswer(chats.at(0), "I was unable to generate a response. Please try again.", 2);
        storeAnswer(chats.at(1), "Only answer", 3);
        settledList();

        // WHEN the previews of page 0 are watched
        m_http->tables.clear();
        ProviderWatch<ChatPreviewsNotifier> previews = m_scope->watch(chatSessionPreviewsProvider, 0);
        QTRY_VERIFY(!previews->state().isLoading());

        // THEN the answer before the failure stands for its chat, from one query
        const QHash<QString, QString> shown = *previews->state().value;
        QCOMPARE(shown.value(chats.at(0)), QStringLiteral("First **answer**"));
        QCOMPARE(shown.value(chats.at(1)), QStringLiteral("Only answer"));
        QVERIFY(!shown.contains(chats.at(2)));
        QCOMPARE(m_http->count("chat_messages"), 1);

        // AND a page past the end asks nothing
        ProviderWatch<ChatPreviewsNotifier> past = m_scope->watch(chatSessionPreviewsProvider, 1);
        QCOMPARE(past->state().status, LoadStatus::data);
        QVERIFY(past->state().value->isEmpty());
        QCOMPARE(m_http->count("chat_messages"), 1);
    }

    void signingOutEmptiesTheListAndTheDrafts()
    {
        // GIVEN a listed chat and two drafts
        signInAs("leaving@example.com");
        seedSessions(client(), 2, 0);
        ChatSessionsNotifier &list = settledList();
        QCOMPARE(list.state().value->size(), 2);
        ChatDraftsNotifier &drafts = m_scope->read(chatDraftsProvider);
        drafts.setDraft("new", "half a question");
        drafts.setDraft("s1", "another");

        // WHEN the user signs out
        awaitTask(client().auth().signOut());

        // THEN both are empty at once
        QCOMPARE(list.state().status, LoadStatus::data);
        QVERIFY(list.state().value->isEmpty());
        QVERIFY(drafts.drafts().isEmpty());
    }
};

QTEST_MAIN(TestChatSessionsBackend)
#include "tst_chat_sessions_backend.moc"
