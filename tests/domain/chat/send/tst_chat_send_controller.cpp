#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/chat/send/chat_send_controller.h"
#include "domain/chat/state/chat_messages_notifier.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace corvella;

namespace {

QCoro::Task<QString> fixedDeviceId()
{
    co_return QStringLiteral("device-send");
}

} // namespace

// Sending questions against the stand-in: the real answer with its proposed to-do, scripted replies through
// the fault hooks (a marker split, stops, failures), the host going mid-answer, retry and the empty session.
class TstChatSendController : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    QTemporaryDir m_dir;
    std::unique_ptr<ProviderScope> m_scope;
    QString m_userId;
    QString m_session;
    std::unique_ptr<ChatSendController> m_controller;

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }

    QJsonArray rows(const QString &query)
    {
        return m_backend.request("GET", "/rest/v1/" + query, {}, m_backend.serviceKey()).array();
    }

    QString newSession()
    {
        return awaitTask(client().from("chat_sessions").insert(QJsonObject{{"title", "Budget"}, {"scope", "all"}}).select().single().execute())
            .row()
            ->value("id")
            .toString();
    }

    void script(const QStringList &chunks, int intervalMs)
    {
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"status", 200},
                                                  {"chunks", QJsonArray::fromStringList(chunks)}, {"interval_ms", intervalMs}}));
    }

    QCoro::Task<bool> send(const QString &text)
    {
        return m_controller->runChatSend(m_session, ChatSendController::CreateSession(), text, false, ChatSendController::IsCurrent());
    }

    // What the stand-in does before it streams a real answer: the question and the answer stored, a second
    // apart so that they read back in order.
    bool storeExchange(const QString &question, const QString &answer)
    {
        const QDateTime asked = QDateTime::currentDateTimeUtc();
        const QJsonArray exchange{
            QJsonObject{{"user_id", m_userId}, {"session_id", m_session}, {"role", "user"}, {"content", question},
                        {"created_at", asked.toString(Qt::ISODateWithMs)}},
            QJsonObject{{"user_id", m_userId}, {"session_id", m_session}, {"role", "assistant"}, {"content", answer},
                        {"created_at", asked.addSecs(1).toString(Qt::ISODateWithMs)}}};
        const qsizetype before = rows("chat_messages?select=id&session_id=eq." + m_session).size();
        m_backend.requestJson("POST", "/rest/v1/chat_messages", exchange, m_backend.serviceKey());
        return rows("chat_messages?select=id&session_id=eq." + m_session).size() == before + 2;
    }

    // What a listing of one exchange must never show: its question twice, or the stored answer beside the
    // streamed one.
    void oneExchangeFaults(const QList<ChatMessage> &listed, const QString &shown, QStringList &faults)
    {
        const auto questions = std::count_if(listed.cbegin(), listed.cend(),
                                             [](const ChatMessage &message) { return message.role == QStringLiteral("user"); });
        if (questions > 1)
            faults.append("the question twice: " + shown);
        if ((m_controller->persistOverlay() || m_controller->isStreaming()) && shown.contains("assistant:stored"))
            faults.append("the stored answer beside the streamed one");
    }

    using ListingCheck = std::function<void(const QList<ChatMessage> &listed, const QString &shown, QStringList &faults)>;

    // A host's reading of the thread: the watch, and the object its listings are connected through. A reload
    // still on its way when a test ends must not list into that test's lists, gone with its frame, so the
    // connections end with the reading.
    struct HostReading
    {
        std::unique_ptr<QObject> listener = std::make_unique<QObject>();
        ProviderWatch<ChatMessagesNotifier> thread;
    };

    // The thread as a host lists it: every fetch handed to the controller before it is listed (as the
    // conversation screen and a note's chat do), and listed again whenever the send state changes. Each
    // listing is the messages as role:local or role:stored; the check adds a listing's faults (by default those
    // of one exchange).
    HostReading watchAsAHost(QList<QStringList> &listings, QStringList &faults, ListingCheck check = {})
    {
        if (!check)
            check = [this](const QList<ChatMessage> &listed, const QString &shown, QStringList &found) {
                oneExchangeFaults(listed, shown, found);
            };
        HostReading reading;
        reading.thread = m_scope->watch(chatMessagesForSessionProvider, m_session);
        ChatMessagesNotifier *notifier = reading.thread.get();
        if (!notifier)
            return reading;
        auto list = [this, notifier, &listings, &faults, check] {
            const QList<ChatMessage> merged = m_controller->mergeWithLocals(notifier->state().value.value_or(QList<ChatMessage>()));
            QStringList listed;
            for (const ChatMessage &message : merged)
                listed.append(message.role + (message.id.startsWith("local-") ? ":local" : ":stored"));
            check(merged, listed.join(' '), faults);
            listings.append(listed);
        };
        connect(m_controller.get(), &ChatSendController::sendStateChanged, reading.listener.get(), list);
        connect(notifier, &ChatMessagesNotifier::changed, reading.listener.get(), [this, notifier, list] {
            if (notifier->state().value)
                m_controller->maybeClearPersistOverlay(*notifier->state().value);
            list();
        });
        list();
        return reading;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            return std::make_unique<BackendClient>(std::move(options));
        });
        m_scope->overrideWith(apiClientProvider, [](ProviderScope &scope) {
            ApiClientOptions options;
            options.deviceId = fixedDeviceId;
            return std::make_unique<ApiClient>(scope.read(supabaseClientProvider), options);
        });
        const QString folder = m_dir.path();
        m_scope->overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        awaitTask(client().initialize());
        m_userId = test::signInWithEmailCode(client(), m_backend, "sender@example.com");
        QVERIFY(!m_userId.isEmpty());
        awaitTask(client().from("notes").insert(QJsonObject{{"title", "Board prep"},
                                                            {"original_text", "Send the budget to the board by 2025-05-02."}}).execute());
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        m_session = newSession();
        m_controller = std::make_unique<ChatSendController>(m_scope.get());
        m_controller->setThreadSessionId(m_session);
    }

    void answersFromTheNotesAndConfirmsTheProposedToDo()
    {
        test::clearTables(client(), {"tasks"});
        // WHEN a question is sent
        QCoro::Task<bool> sending = send("When do I send the budget?");
        // THEN it shows at once, before any answer
        QCOMPARE(m_controller->localMessages().size(), 1);
        QVERIFY(m_controller->localMessages().first().id.startsWith("local-"));
        QVERIFY(m_controller->isSending());
        QVERIFY(awaitTask(std::move(sending)));
        // AND the answer stays shown with its trailer: the note's sentence and one proposed to-do
        QVERIFY(m_controller->persistOverlay());
        QVERIFY(m_controller->shownText().contains("Send the budget to the board by 2025-05-02."));
        QVERIFY(!m_controller->shownText().contains("##SOURCES_JSON##"));
        QCOMPARE(m_controller->proposedTodos().size(), 1);
        QCOMPARE(m_controller->todoStatus(), TodoProposalStatus::pending);

        // WHEN the to-do is confirmed twice in a row
        QCoro::Task<> first = m_controller->confirmTodos();
        QCoro::Task<> second = m_controller->confirmTodos();
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        // THEN one task is stored, from the assistant, due at noon local time on 2 May, all day
        QCOMPARE(m_controller->todoStatus(), TodoProposalStatus::added);
        const QJsonArray tasks = rows("tasks?select=source,text,due_at,due_all_day");
        QCOMPARE(tasks.size(), 1);
        const QJsonObject task = tasks.at(0).toObject();
        QCOMPARE(task.value("source").toString(), QStringLiteral("ai"));
        QCOMPARE(QDateTime::fromString(task.value("due_at").toString(), Qt::ISODateWithMs).toLocalTime(),
                 QDateTime(QDate(2025, 5, 2), QTime(12, 0), Qt::LocalTime));
        QVERIFY(task.value("due_all_day").toBool());
    }

    void theStoredExchangeReplacesBothLocalCopiesInOneStep()
    {
        // GIVEN an answer that has streamed to its end, shown as the local question and the streamed copy
        QVERIFY(awaitTask(send("When do I send the budget?")));
        QVERIFY(m_controller->persistOverlay());
        QCOMPARE(m_controller->localMessages().size(), 1);

        // WHEN the thread is fetched by a host
        QList<QStringList> listings;
        QStringList faults;
        const HostReading host = watchAsAHost(listings, faults);
        const ProviderWatch<ChatMessagesNotifier> &thread = host.thread;
        QVERIFY(thread.get());
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->persistOverlay(); }, 5000));

        // THEN no listing held both copies, and the last one is the stored question and answer
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QCOMPARE(listings.first(), QStringList({"user:local"}));
        QCOMPARE(listings.last(), QStringList({"user:stored", "assistant:stored"}));
        QVERIFY(m_controller->shownText().isEmpty());
        QVERIFY(m_controller->localMessages().isEmpty());
    }

    void aThreadReadWhileTheAnswerStreamsListsOnlyTheLocalCopies()
    {
        // GIVEN an answer that streams slowly, whose exchange the backend stored before streaming it
        const QString question = QStringLiteral("When does the board get the budget?");
        script({"The board ", "gets the budget ", "by Friday, ", "with the plan."}, 500);
        QCoro::Task<bool> sending = send(question);
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->shownText().isEmpty(); }, 5000));
        QVERIFY(storeExchange(question, QStringLiteral("The board gets the budget by Friday, with the plan.")));

        // WHEN the host reads the thread while the answer still streams
        QList<QStringList> listings;
        QStringList faults;
        const HostReading host = watchAsAHost(listings, faults);
        const ProviderWatch<ChatMessagesNotifier> &thread = host.thread;
        QVERIFY(thread.get());
        QVERIFY(QTest::qWaitFor([&] { return thread->state().hasValue() && !thread->state().isLoading(); }, 5000));
        QVERIFY2(m_controller->isStreaming(), "the thread was read while the answer streamed");
        QCOMPARE(thread->state().value->size(), 2);

        // THEN the local question and the streamed copy stay listed alone until the answer ends, and then the
        // stored exchange takes both their places in one step
        QCOMPARE(listings.last(), QStringList({"user:local"}));
        QVERIFY(awaitTask(std::move(sending)));
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->persistOverlay(); }, 5000));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QCOMPARE(listings.last(), QStringList({"user:stored", "assistant:stored"}));
        QVERIFY(m_controller->shownText().isEmpty());
        QVERIFY(m_controller->localMessages().isEmpty());
    }

    void aQuestionSentBeforeTheLastAnswerHandsOverKeepsThatAnswerListed()
    {
        // GIVEN an answer that has ended while no host read the thread, so that it still stands in for its
        // stored copies
        QVERIFY(awaitTask(send("When do I send the budget?")));
        QVERIFY(m_controller->persistOverlay());
        const QString firstAnswer = m_controller->shownText();
        QVERIFY(!firstAnswer.isEmpty());

        // WHEN the next question goes before the thread is read, its answer streaming slowly, and a host reads the
        // thread (which the backend has given both exchanges) while it streams
        const QString second = QStringLiteral("When does the board meet?");
        script({"The board ", "meets ", "on Friday."}, 400);
        QCoro::Task<bool> sending = send(second);
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->shownText().isEmpty(); }, 5000));
        QVERIFY(storeExchange(second, QStringLiteral("The board meets on Friday.")));
        QList<QStringList> listings;
        QStringList faults;
        int listedWhileStreaming = 0;
        const HostReading host =
            watchAsAHost(listings, faults, [&](const QList<ChatMessage> &listed, const QString &shown, QStringList &found) {
                QStringList contents;
                for (const ChatMessage &message : listed)
                    contents.append(message.role + ':' + message.content);
                if (contents.removeDuplicates() > 0)
                    found.append("a message listed twice: " + shown);
                if (!m_controller->isStreaming())
                    return;
                ++listedWhileStreaming;
                // While the second answer streams: the first exchange once, then the second question.
                if (shown != QStringLiteral("user:local assistant:local user:local"))
                    found.append("while the next answer streams: " + shown);
                else if (listed.at(1).content != firstAnswer)
                    found.append("the first answer changed while listed");
            });
        const ProviderWatch<ChatMessagesNotifier> &thread = host.thread;
        QVERIFY(thread.get());
        QVERIFY(QTest::qWaitFor([&] { return thread->state().hasValue() && !thread->state().isLoading(); }, 5000));
        QVERIFY2(m_controller->isStreaming(), "the thread was read while the next answer streamed");

        // THEN every listing showed each message once and kept the first answer, and once the second answer has
        // ended the stored copies of both exchanges take over
        QVERIFY(awaitTask(std::move(sending)));
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->persistOverlay(); }, 5000));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QVERIFY(listedWhileStreaming > 0);
        QCOMPARE(listings.last(), QStringList({"user:stored", "assistant:stored", "user:stored", "assistant:stored"}));
        QVERIFY(m_controller->localMessages().isEmpty());
    }

    void theMarkerSplitOverTwoPiecesIsNeverShown()
    {
        script({"Short answer.##SOU", R"(RCES_JSON##{"followUps":["a"," ","b","c","d"],"noteSources":[]})"}, 150);
        QCoro::Task<bool> sending = send("Anything?");
        bool sawMarker = false;
        QVERIFY(QTest::qWaitFor([&] {
            sawMarker = sawMarker || m_controller->shownText().contains("##");
            return !m_controller->isSending();
        }, 5000));
        QVERIFY(awaitTask(std::move(sending)));
        QVERIFY(!sawMarker);
        QCOMPARE(m_controller->shownText(), QStringLiteral("Short answer."));
        QCOMPARE(m_controller->followUps(), (QStringList{"a", "b", "c"}));
        QVERIFY(m_controller->answeredWithoutNotes());
    }

    void stop_data()
    {
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("afterText");
        QTest::addColumn<QString>("kept");
        QTest::newRow("before any text") << QStringList{"", "never shown"} << 3000 << false << "";
        QTest::newRow("after some text") << QStringList{"  Partial answer ", "more to come"} << 3000 << true << "Partial answer";
    }
    void stop()
    {
        QFETCH(QStringList, chunks);
        QFETCH(int, interval);
        QFETCH(bool, afterText);
        QFETCH(QString, kept);
        // GIVEN an answer that stalls between its pieces
        script(chunks, interval);
        QCoro::Task<bool> sending = send("Tell me");
        QVERIFY(QTest::qWaitFor([&] { return m_controller->isStreaming() && (!afterText || !m_controller->pendingText().isEmpty()); }, 5000));
        // WHEN Stop is pressed
        m_controller->stop();
        // THEN the send ends at once, without waiting for the next piece, the question gives way to the stored
        // one, and the partial answer, if any, stays as a kept answer
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->isSending(); }, 1500));
        QVERIFY(awaitTask(std::move(sending)));
        QStringList keptAnswers;
        for (const ChatMessage &message : m_controller->localMessages()) {
            QVERIFY(!message.id.startsWith("local-") || message.id.startsWith("local-stop-"));
            keptAnswers << message.content;
        }
        QCOMPARE(keptAnswers, kept.isEmpty() ? QStringList{} : QStringList{kept});
        QVERIFY(m_controller->proposedTodos().isEmpty());
    }

    void stopWhileNotStreamingDoesNothing()
    {
        m_controller->stop();
        QVERIFY(!m_controller->isSending());
        QVERIFY(QTest::qWaitFor([&] { return true; }, 10));
        QVERIFY(awaitTask(send("When do I send the budget?")));
        QVERIFY(m_controller->persistOverlay());
    }

    void theHostGoingAwayReadsTheAnswerToItsEnd()
    {
        script({"one ", "two ", "three"}, 100);
        QCoro::Task<bool> sending = send("Go");
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->pendingText().isEmpty(); }, 5000));
        m_controller.reset();
        QVERIFY(awaitTask(std::move(sending)));
        m_controller = std::make_unique<ChatSendController>(m_scope.get());
    }

    void aStoredExchangeIsNotSentAgainOnRetry()
    {
        // GIVEN the connection dropped after the backend stored the question and its answer
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"drop", "after"}}));
        QVERIFY(!awaitTask(send("When do I send the budget?")));
        QVERIFY(m_controller->failedMessage().has_value());
        QVERIFY(m_controller->sendError().has_value());
        QCOMPARE(rows("chat_messages?select=id&session_id=eq." + m_session).size(), 2);

        // WHEN Retry is pressed
        int sent = 0;
        awaitTask(m_controller->retryFailedSend([&sent](QString) -> QCoro::Task<> {
            ++sent;
            co_return;
        }));
        // THEN nothing is sent again and the failure is gone
        QCOMPARE(sent, 0);
        QVERIFY(!m_controller->failedMessage());
        QVERIFY(m_controller->localMessages().isEmpty());
    }

    void aFailedFirstQuestionLeavesNoConversation()
    {
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"status", 500}, {"count", -1},
                                                  {"body", QJsonObject{{"error", "down"}}}}));
        QString created;
        BackendClient *backend = &client();
        auto create = [backend, &created]() -> QCoro::Task<QString> {
            QCoro::Task<PostgrestResponse> inserting =
                backend->from("chat_sessions").insert(QJsonObject{{"title", "First"}, {"scope", "all"}}).select().single().execute();
            const PostgrestResponse response = co_await std::move(inserting);
            // A copy: co_return of the captured variable would move it away.
            const QString id = response.row()->value("id").toString();
            created = id;
            co_return id;
        };
        QVERIFY(!awaitTask(m_controller->runChatSend(std::nullopt, create, "First question", false, ChatSendController::IsCurrent())));
        QCOMPARE(m_controller->localMessages().size(), 1);
        QVERIFY(!created.isEmpty());
        QVERIFY(awaitTask(m_controller->discardSessionIfEmpty(created)));
        QCOMPARE(rows("chat_sessions?select=id&id=eq." + created).size(), 0);
        // A conversation that holds a message stays.
        QVERIFY(m_backend.clearFaults());
        QVERIFY(awaitTask(send("When do I send the budget?")));
        QVERIFY(!awaitTask(m_controller->discardSessionIfEmpty(m_session)));
    }
};

QTEST_GUILESS_MAIN(TstChatSendController)
#include "tst_chat_send_controller.moc"
