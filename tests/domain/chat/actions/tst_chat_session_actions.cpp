/*
 * Exercises the chat rename and delete actions from end to end: a real client talks to a local
 * test backend, while a scripted host plays the view and logs prompts and toasts. The client, the
 * sign-in and the provider scope are made once and shared by the tests. Before each test, init()
 * stores a fresh chat with one message, replaces the host and zeroes the write counter. A test
 * then scripts the host, runs one action to its end and checks three places: the toasts, the count
 * of writing requests and the rows read back from the backend.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/chat/actions/chat_session_actions.h"
#include "domain/chat/state/chat_drafts_notifier.h"
#include "domain/chat/state/chat_session_events.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// Answers the prompts as scripted and records what the view was asked to show.
class ScriptedHost : public ChatSessionHost
{
public:
    // No value stands for a cancelled prompt, which is not the same answer as an empty string.
    std::optional<QString> typedName;
    bool confirms = true;
    bool online = true;
    bool shown = true;
    QStringList shownToasts;
    // Shared by both prompts, so a test that runs a single action can tell whether that action
    // asked at all.
    int prompts = 0;

    QCoro::Task<std::optional<QString>> askName(QString) override
    {
        // Counted before the answer is read, so a cancelled prompt counts too.
        ++prompts;
        // A copy: co_return would move the member away.
        const std::optional<QString> answer = typedName;
        co_return answer;
    }
    QCoro::Task<bool> confirmDelete() override
    {
        ++prompts;
        co_return confirms;
    }
    bool requireOnline() override
    {
        // The host itself records the offline toast, so an action that added its own would leave
        // two entries in the list.
        if (!online)
            shownToasts << QStringLiteral("offline");
        return online;
    }
    bool isShown() const override { return shown; }
    // The prefix lets a test tell failures from successes, since both go into the same list in the
    // order shown.
    void showError(const QString &message) override { shownToasts << QStringLiteral("error: ") + message; }
    void showSuccess(const QString &message) override { shownToasts << message; }
};

// Counts the requests that change rows.
class WriteCountingHttp : public HttpClient
{
public:
    // Counts on the way out, before any reply, so a write that the backend then refuses is counted
    // as well. GET requests pass through uncounted, which lets an action read without upsetting a
    // test that expects zero writes.
    QNetworkReply *send(HttpRequest request) override
    {
        const QByteArray verb = request.verb;
        if (verb == "PATCH" || verb == "DELETE" || verb == "POST")
            ++writes;
        return m_inner.send(std::move(request));
    }
    int writes = 0;

private:
    NetworkHttpClient m_inner;
};

} // namespace

// Renaming and deleting a conversation against the stand-in, with the view's prompts scripted.
class TestChatSessionActions : public QObject
{
    Q_OBJECT

private:
    // The order of these members matters: they are destroyed from last to first, so the scope goes
    // before the cache folder, the HTTP client and the backend that its objects use.
    test::BackendFixture m_backend;
    // Held here and also given to the client's options, so that tests can read and reset the count
    // of the client in use.
    std::shared_ptr<WriteCountingHttp> m_http = std::make_shared<WriteCountingHttp>();
    QTemporaryDir m_dir;
    std::unique_ptr<ProviderScope> m_scope;
    QString m_userId;
    QString m_session;
    std::unique_ptr<ScriptedHost> m_hostObject;
    ScriptedHost &host() { return *m_hostObject; }

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }

    // Asks the backend directly with the service key instead of going through client(), so the
    // check does not add to m_http and does not depend on what the client believes. A deleted chat
    // gives an empty object.
    QJsonObject storedSession()
    {
        const auto rows = m_backend.request("GET", "/rest/v1/chat_sessions?select=*&id=eq." + m_session, {}, m_backend.serviceKey()).array();
        return rows.isEmpty() ? QJsonObject() : rows.at(0).toObject();
    }

    // Finds messages by their session id, so it still works after the chat row itself has gone.
    int storedMessages()
    {
        return int(m_backend.request("GET", "/rest/v1/chat_messages?select=id&session_id=eq." + m_session, {}, m_backend.serviceKey())
                       .array()
                       .size());
    }

    // Waits for the coroutine to finish and returns the saved title, or no value when nothing was
    // saved. The passed title is the one the view would be showing, not one read from the backend.
    std::optional<QString> rename(const QString &current)
    {
        return awaitTask(chatRenameSession(m_scope.get(), m_hostObject.get(), current, m_session));
    }

private Q_SLOTS:
    // Both overrides are in place before client() is first read. Signing in comes last because it
    // needs an initialized client, and init() needs both the signed-in client and m_userId for its
    // rows.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend, m_http);
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            return std::make_unique<BackendClient>(std::move(options));
        });
        const QString folder = m_dir.path();
        // The folder path is captured by value because the lambda outlives this function's local
        // variable.
        m_scope->overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        awaitTask(client().initialize());
        m_userId = test::signInWithEmailCode(client(), m_backend, "actions@example.com");
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        // The title has two spaces on purpose: tests can then show that names are compared after
        // their spacing is collapsed.
        m_session = awaitTask(client().from("chat_sessions").insert(QJsonObject{{"title", "Weekly  plan"}}).select().single().execute())
                        .row()
                        ->value("id")
                        .toString();
        // Sent by the fixture with the service key, not by the client, so it has to name the user
        // itself. Without this message, the check that a delete also removes messages would pass
        // on an empty chat.
        QCOMPARE(m_backend
                     .requestJson("POST", "/rest/v1/chat_messages",
                                  QJsonObject{{"session_id", m_session}, {"role", "user"}, {"content", "Q"}, {"user_id", m_userId}},
                                  m_backend.serviceKey())
                     .status,
                 201);
        m_hostObject = std::make_unique<ScriptedHost>();
        // Reset last, because the insert above is a POST through the same HTTP client and would
        // otherwise count as a write of the test.
        m_http->writes = 0;
    }

    void aNameThatChangesNothingSendsNothing_data()
    {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::newRow("cancelled") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("only spaces") << std::optional<QString>(QStringLiteral("   "));
        // Trimmed and collapsed, this gives "Weekly plan", and so does the current title "Weekly
        // plan", so there is nothing to save.
        QTest::newRow("same title, other spacing") << std::optional<QString>(QStringLiteral("  Weekly\n plan "));
    }
    void aNameThatChangesNothingSendsNothing()
    {
        QFETCH(std::optional<QString>, typed);
        host().typedName = typed;
        QVERIFY(!rename(QStringLiteral("Weekly  plan")));
        QCOMPARE(m_http->writes, 0);
        QCOMPARE(host().shownToasts, QStringList());
    }

    void renamesAndTellsTheLists()
    {
        // GIVEN the list of chats is held, and a note's list listens
        ChatSessionsNotifier *before = &m_scope->read(chatSessionsProvider);
        // The pointer turns null when the notifier is destroyed, which is how the test sees that
        // the list was made again.
        QPointer<ChatSessionsNotifier> held(before);
        // Has to listen before the rename runs, or the signal would be missed.
        QSignalSpy told(&m_scope->read(chatSessionEventsProvider), &ChatSessionEvents::sessionsChanged);
        host().typedName = QStringLiteral("  Plan   for\tMay ");

        // WHEN the chat is renamed
        QCOMPARE(rename(QStringLiteral("Weekly  plan")), QStringLiteral("Plan for May"));

        // THEN the title is stored collapsed, the list is made again, and the toast says so
        QCOMPARE(storedSession().value("title").toString(), QStringLiteral("Plan for May"));
        // Polls with the event loop running, since the old notifier need not be destroyed by the
        // time the rename returns.
        QTRY_VERIFY(!held);
        QCOMPARE(told.size(), 1);
        QCOMPARE(host().shownToasts, QStringList{"Renamed"});
    }

    void aLongNameIsCutToEightyCharacters()
    {
        // The typed name has 30 + 30 × 6 = 210 code units. A cut made at 80 code units would fail
        // the size check below, while one made at 80 whole characters leaves more units than that.
        host().typedName = QString(30, QLatin1Char('a')) + QString::fromUtf8("မြန်မာ").repeated(30);
        const std::optional<QString> saved = rename(QStringLiteral("Weekly  plan"));
        QVERIFY(saved);
        QCOMPARE(*saved, chatTitleForField(*host().typedName));
        QVERIFY(saved->size() > 80); // Burmese syllables are several code units each
        QCOMPARE(storedSession().value("title").toString(), *saved);
    }

    void offlineOnlyShowsItsToast_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("rename") << false;
        QTest::newRow("delete") << true;
    }
    void offlineOnlyShowsItsToast()
    {
        QFETCH(bool, deleting);
        host().online = false;
        // A name that differs from the title, so being offline is the one reason left for not
        // writing.
        host().typedName = QStringLiteral("Other");
        if (deleting)
            QVERIFY(!awaitTask(chatDeleteSession(m_scope.get(), m_hostObject.get(), m_session)));
        else
            QVERIFY(!rename(QStringLiteral("Weekly  plan")));
        QCOMPARE(m_http->writes, 0);
        QCOMPARE(host().shownToasts, QStringList{"offline"});
        // Delete checks before asking; rename asks for the name first.
        QCOMPARE(host().prompts, deleting ? 0 : 1);
        QCOMPARE(storedSession().value("title").toString(), QStringLiteral("Weekly  plan"));
    }

    void aFailedRenameSaysWhy()
    {
        host().typedName = QStringLiteral("Other");
        // Aimed at PATCH on this table with a count of 1, so the rename's own request meets it and
        // the reads do not.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "chat_sessions"}, {"method", "PATCH"}, {"status", 500}, {"count", 1}}));
        QVERIFY(!rename(QStringLiteral("Weekly  plan")));
        QCOMPARE(host().shownToasts.size(), 1);
        // Checks the prefix alone, which leaves the wording of the message free to change.
        QVERIFY(host().shownToasts.first().startsWith("error: "));
    }

    void cancellingADeleteKeepsEverything()
    {
        host().confirms = false;
        // Set first, so the last check can show that declining leaves the draft alone as well as
        // the rows.
        m_scope->read(chatDraftsProvider).setDraft(m_session, "kept");
        QVERIFY(!awaitTask(chatDeleteSession(m_scope.get(), m_hostObject.get(), m_session)));
        QCOMPARE(m_http->writes, 0);
        QVERIFY(!storedSession().isEmpty());
        QCOMPARE(m_scope->read(chatDraftsProvider).draft(m_session), QStringLiteral("kept"));
    }

    void deletingTakesMessagesAndTheDraft()
    {
        // GIVEN drafts of this chat and of a new one
        ChatDraftsNotifier &drafts = m_scope->read(chatDraftsProvider);
        drafts.setDraft(m_session, "half written");
        // A draft under another key, to show that the delete clears one entry and not the whole
        // set.
        drafts.setDraft("new", "another");

        // WHEN it is deleted
        QVERIFY(awaitTask(chatDeleteSession(m_scope.get(), m_hostObject.get(), m_session)));

        // THEN the stand-in has neither it nor its messages, its draft is gone, the other stays
        QVERIFY(storedSession().isEmpty());
        QCOMPARE(storedMessages(), 0);
        // One write for the chat and its messages together: the action sends no separate request
        // for the messages.
        QCOMPARE(m_http->writes, 1);
        // Read from the scope again instead of through the reference above, which would dangle if
        // the notifier had been replaced.
        QVERIFY(!m_scope->read(chatDraftsProvider).drafts().contains(m_session));
        QCOMPARE(m_scope->read(chatDraftsProvider).draft("new"), QStringLiteral("another"));
        QCOMPARE(host().shownToasts, QStringList{"Deleted"});
    }

    void aViewGoneMeanwhileSeesNoToast()
    {
        host().typedName = QStringLiteral("Other");
        // The host is online and the name is a new one, so the missing write can come from nothing
        // but isShown(): the action gives up before sending and stays silent.
        host().shown = false;
        QVERIFY(!rename(QStringLiteral("Weekly  plan")));
        QCOMPARE(m_http->writes, 0);
        QCOMPARE(host().shownToasts, QStringList());
    }
};

// The generated moc file is included below because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_MAIN(TestChatSessionActions)
#include "tst_chat_session_actions.moc"
