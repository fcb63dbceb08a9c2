/*
 * Runs the rating of a chat answer and the saving of an answer as a note against a backend that
 * the fixture starts. The code under test works through a provider scope holding a signed-in
 * client, while the helpers prepare and read rows directly with the service key, so results are
 * checked independently of that client. A scripted host plays the view and records sheets and
 * toasts. One user, chat session and answer row are created once and shared by the tests, so a
 * rating test first stores the feedback it starts from.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/chat/actions/chat_answer_rating.h"
#include "domain/chat/actions/chat_note_saving.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// Answers the reason sheet as scripted and records what the view was asked to show.
class ScriptedRatingHost : public ChatRatingHost
{
public:
    // What the reason sheet returns; nullopt plays the user skipping it.
    std::optional<QString> reason;
    bool shown = true;
    int sheets = 0;
    QStringList toasts;

    QCoro::Task<std::optional<QString>> askReason() override
    {
        // Counted on each call, even when the answer is a skip, so a test can tell a skipped sheet
        // from one that was never opened.
        ++sheets;
        const std::optional<QString> answer = reason;
        co_return answer;
    }
    bool isShown() const override { return shown; }
    void showError(const QString &message) override { toasts << QStringLiteral("error: ") + message; }
    void showSuccess(const QString &message) override { toasts << message; }
};

QCoro::Task<QString> ratingTestDeviceId()
{
    co_return QStringLiteral("device-rating");
}

const QString kThanks = QStringLiteral("Thanks for the feedback!");

} // namespace

// Rating an answer and saving it as a note, against the stand-in.
class TestChatAnswerRating : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    QTemporaryDir m_dir;
    std::unique_ptr<ProviderScope> m_scope;
    QString m_userId;
    QString m_session;
    QString m_answer;
    std::unique_ptr<ScriptedRatingHost> m_host;
    // The values the rating code handed to the view, in order. Keeping the sequence and not just
    // the last value makes an early update followed by a rollback visible.
    QList<std::optional<int>> m_shown;

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }

    // Reads the row afresh on each call. If the row is missing the object is empty and its values
    // are undefined, which does not equal JSON null, so a comparison with null still fails.
    QJsonObject storedAnswer()
    {
        const auto rows = m_backend.request("GET", "/rest/v1/chat_messages?select=*&id=eq." + m_answer, {}, m_backend.serviceKey()).array();
        return rows.isEmpty() ? QJsonObject() : rows.at(0).toObject();
    }

    // Puts the shared row into a known state, bypassing the rating code. The division accepts any
    // 2xx status, for example 204 / 100 = 2.
    void storeFeedback(const QJsonValue &feedback, const QJsonValue &reason)
    {
        QCOMPARE(m_backend.requestJson("PATCH", "/rest/v1/chat_messages?id=eq." + m_answer,
                                       QJsonObject{{"feedback", feedback}, {"feedback_reason", reason}}, m_backend.serviceKey())
                     .status / 100,
                 2);
    }

    // The caller passes as current what the view believes is stored, so it has to agree with the
    // last storeFeedback call. Waiting for the task here keeps setLocal alive until the rating has
    // finished.
    void rate(std::optional<int> current, int chosen)
    {
        auto setLocal = [this](std::optional<int> value) { m_shown << value; };
        awaitTask(chatRateMessage(m_scope.get(), m_host.get(), setLocal, current, m_answer, chosen));
    }

    // Encoding the title lets spaces and the apostrophe in "Nobody's" survive in the query. The
    // service key is used, so the search does not depend on who is signed in.
    QJsonArray notesTitled(const QString &title)
    {
        return m_backend.request("GET", "/rest/v1/notes?select=*&title=eq." + QUrl::toPercentEncoding(title), {}, m_backend.serviceKey()).array();
    }

private Q_SLOTS:
    // The order matters: the backend must run before client options are built from it, the
    // overrides must be in place before client() first reads the scope, and the sign-in must come
    // before the chat session is inserted as that user.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            return std::make_unique<BackendClient>(std::move(options));
        });
        // The API client is built on the same scope's backend client, so both share the one
        // sign-in made below.
        m_scope->overrideWith(apiClientProvider, [](ProviderScope &owner) {
            ApiClientOptions options;
            options.deviceId = ratingTestDeviceId;
            return std::make_unique<ApiClient>(owner.read(supabaseClientProvider), options);
        });
        const QString folder = m_dir.path();
        m_scope->overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        awaitTask(client().initialize());
        m_userId = test::signInWithEmailCode(client(), m_backend, "rater@example.com");
        QVERIFY(!m_userId.isEmpty());
        m_session = awaitTask(client().from("chat_sessions").insert(QJsonObject{{"title", "Plan"}}).select().single().execute())
                        .row()->value("id").toString();
        // The assistant's answer is inserted with the service key and tied to the user by user_id.
        // The Prefer header makes the reply contain the new row, from which the id is taken.
        const auto answer = m_backend.requestJson("POST", "/rest/v1/chat_messages",
                                                  QJsonObject{{"session_id", m_session}, {"role", "assistant"}, {"content", "A"},
                                                              {"user_id", m_userId}},
                                                  m_backend.serviceKey(), {{"Prefer", "return=representation"}});
        QCOMPARE(answer.status, 201);
        // Accepts the created row either as a one-element array or as a bare object.
        m_answer = answer.json().isArray() ? answer.array().at(0).toObject().value("id").toString()
                                           : answer.object().value("id").toString();
        QVERIFY(!m_answer.isEmpty());
    }

    // Gives each test, and each data row, a fresh host and an empty history, and drops injected
    // faults so that a refused update cannot leak into the next test. The stored feedback is not
    // reset here.
    void init()
    {
        m_host = std::make_unique<ScriptedRatingHost>();
        m_shown.clear();
        m_backend.clearFaults();
    }

    void rating_data()
    {
        QTest::addColumn<QJsonValue>("storedFeedback");
        QTest::addColumn<QJsonValue>("storedReason");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("reason"); // empty: skipped
        QTest::addColumn<QJsonValue>("feedback");
        QTest::addColumn<QJsonValue>("feedbackReason");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QStringList>("toasts");
        const QJsonValue none(QJsonValue::Null);
        QTest::newRow("none, up: stored and thanked") << none << none << 1 << QString() << QJsonValue(1) << none << 0 << QStringList{kThanks};
        // Choosing the rating that is already set toggles it off: 1 over 1 stores null, and
        // clearing earns no thanks.
        QTest::newRow("up, up again: cleared, no thanks") << QJsonValue(1) << none << 1 << QString() << none << none << 0 << QStringList{};
        QTest::newRow("up, down: reason asked, Skip still thanks") << QJsonValue(1) << none << -1 << QString() << QJsonValue(-1) << none << 1
                                                                   << QStringList{kThanks};
        QTest::newRow("none, down with a reason") << none << none << -1 << QStringLiteral("wrong_language") << QJsonValue(-1)
                                                  << QJsonValue("wrong_language") << 1 << QStringList{kThanks};
        // Moving from down to up must also erase the old reason, or the row would keep
        // "inaccurate" beside a positive rating.
        QTest::newRow("down with a reason, up: reason cleared") << QJsonValue(-1) << QJsonValue("inaccurate") << 1 << QString()
                                                                << QJsonValue(1) << none << 0 << QStringList{kThanks};
    }
    void rating()
    {
        QFETCH(QJsonValue, storedFeedback);
        QFETCH(QJsonValue, storedReason);
        QFETCH(int, chosen);
        QFETCH(QString, reason);
        QFETCH(QJsonValue, feedback);
        QFETCH(QJsonValue, feedbackReason);
        QFETCH(int, sheets);
        QFETCH(QStringList, toasts);
        storeFeedback(storedFeedback, storedReason);
        m_host->reason = reason.isEmpty() ? std::nullopt : std::optional(reason);
        // A JSON null is not a number and becomes nullopt, meaning no rating yet; a stored 1 or -1
        // is passed on as it is.
        const std::optional<int> current = storedFeedback.isDouble() ? std::optional(storedFeedback.toInt()) : std::nullopt;

        rate(current, chosen);

        const std::optional<int> next = feedback.isDouble() ? std::optional(feedback.toInt()) : std::nullopt;
        // Exactly one entry: when the update succeeds the view is told the new value once and not
        // again after the reply.
        QCOMPARE(m_shown, QList<std::optional<int>>{next});
        QCOMPARE(storedAnswer().value("feedback"), feedback);
        QCOMPARE(storedAnswer().value("feedback_reason"), feedbackReason);
        QCOMPARE(m_host->sheets, sheets);
        QCOMPARE(m_host->toasts, toasts);
    }

    void aRefusedUpdatePutsTheOldValueBack()
    {
        storeFeedback(QJsonValue(1), QJsonValue::Null);
        // The fault is injected only after storeFeedback, which itself sends a PATCH to
        // chat_messages and would otherwise be refused. Reading the row back uses GET and is not
        // affected.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "chat_messages"}, {"method", "PATCH"}, {"status", 500},
                                                  {"body", QJsonObject{{"message", "refused"}}}}));
        rate(1, -1);
        // The view shows -1 at once and goes back to 1 after the refusal. The outer parentheses
        // keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(m_shown, (QList<std::optional<int>>{-1, 1}));
        QCOMPARE(storedAnswer().value("feedback"), QJsonValue(1));
        // The reason is asked only after the rating has been stored, so a refusal ends with a
        // single error toast and no sheet.
        QCOMPARE(m_host->sheets, 0);
        QCOMPARE(m_host->toasts.size(), 1);
        QVERIFY(m_host->toasts.first().startsWith("error: "));
    }

    void aScreenThatWentAsksAndShowsNothing()
    {
        // GIVEN the screen is no longer shown when the update comes back
        storeFeedback(QJsonValue::Null, QJsonValue::Null);
        m_host->shown = false;
        // A reason is scripted although no sheet may open: had one been asked, "other" would reach
        // the row and the null check below would fail.
        m_host->reason = QStringLiteral("other");
        rate(std::nullopt, -1);
        // THEN the update still completed, but no sheet and no toast followed
        QCOMPARE(storedAnswer().value("feedback"), QJsonValue(-1));
        QCOMPARE(storedAnswer().value("feedback_reason"), QJsonValue(QJsonValue::Null));
        QCOMPARE(m_host->sheets, 0);
        QCOMPARE(m_host->toasts, QStringList());
    }

    void aPlainSaveStoresThePlainText()
    {
        // Passing false skips the refinement. The title is trimmed to "Plain one", and the
        // Markdown becomes plain text: the dash turns into a bullet and the bold marks vanish.
        // Both text columns receive that same result.
        const SavedChatNote saved = awaitTask(saveChatAnswerAsNote(m_scope.get(), QStringLiteral("  Plain one "), QStringLiteral("- **Bold** item"), false));
        QVERIFY(!saved.refined);
        QVERIFY(saved.noteId);
        const QJsonArray rows = notesTitled(QStringLiteral("Plain one"));
        QCOMPARE(rows.size(), 1);
        const QJsonObject note = rows.first().toObject();
        QCOMPARE(note.value("id").toString(), *saved.noteId);
        QCOMPARE(note.value("original_text").toString(), QString::fromUtf8("• Bold item"));
        QCOMPARE(note.value("refined_text").toString(), note.value("original_text").toString());
        QCOMPARE(note.value("language").toString(), QStringLiteral("NONE"));
    }

    void aBlankTitleTakesTheDefault()
    {
        // Three spaces trim to nothing, so the fallback title "Chat Note" is used instead of
        // storing a blank one.
        const SavedChatNote saved = awaitTask(saveChatAnswerAsNote(m_scope.get(), QStringLiteral("   "), QStringLiteral("Some answer"), false));
        QVERIFY(saved.noteId);
        QVERIFY(!notesTitled(QStringLiteral("Chat Note")).isEmpty());
    }

    void aRefineStoresTheRefinedNote()
    {
        // With true the stored refined_text differs from the input: "the budget is fine" comes
        // back capitalised and with a full stop. The id returned must be that of the single row
        // stored.
        const SavedChatNote saved = awaitTask(saveChatAnswerAsNote(m_scope.get(), QStringLiteral("Refined one"),
                                                                   QStringLiteral("the budget is fine"), true));
        QVERIFY(saved.refined);
        QVERIFY(saved.noteId);
        const QJsonArray rows = notesTitled(QStringLiteral("Refined one"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toObject().value("id").toString(), *saved.noteId);
        QCOMPARE(rows.first().toObject().value("refined_text").toString(), QStringLiteral("The budget is fine."));
        QCOMPARE(rows.first().toObject().value("user_id").toString(), m_userId);
    }

    void aPlainSaveWhileSignedOutFails()
    {
        // A second scope with its own client and session storage never signs in, so the sign-in
        // held by m_scope does not help this save.
        ProviderScope signedOut;
        signedOut.overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            return std::make_unique<BackendClient>(std::move(options));
        });
        // A folder of its own keeps this scope's cache apart from the one m_scope uses.
        const QString folder = m_dir.filePath(QStringLiteral("signed-out"));
        signedOut.overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        bool failed = false;
        try {
            awaitTask(saveChatAnswerAsNote(&signedOut, QStringLiteral("Nobody's"), QStringLiteral("text"), false));
        } catch (const std::exception &) {
            // The failure must reach the caller as an exception. The row check afterwards makes
            // sure that nothing was written before it was thrown.
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(notesTitled(QStringLiteral("Nobody's")).isEmpty());
    }
};

QTEST_MAIN(TestChatAnswerRating)
#include "tst_chat_answer_rating.moc"
