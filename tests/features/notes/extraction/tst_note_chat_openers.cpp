#include "await_task.h"
#include "backend_fixture.h"
#include "core/session/session_providers.h"
#include "features/notes/extraction/note_chat_openers.h"
#include "domain/chat/state/note_documents_provider.h"
#include "providers/provider_scope.h"
#include "signed_in_scope.h"

#include <QJsonObject>
#include <QTest>

using namespace corvella;

namespace {

// Records what the chat sheet was opened with (there is no page here, so no Ask AI column).
class RecordingOpener : public NoteChatSeams
{
public:
    QList<NoteChatRequest> requests;
    // What the assistant does while the sheet is open.
    std::function<void()> whileOpen;
    QCoro::Task<> showChatSheet(QPointer<QQuickItem>, NoteChatRequest request) override
    {
        requests << request;
        if (whileOpen)
            whileOpen();
        co_return;
    }
};

ChatSession session(const QString &id, const QString &title, const QString &kind)
{
    ChatSession made;
    made.id = id;
    made.title = title;
    made.kind = kind;
    return made;
}

} // namespace

// Asking about a note from its summary: an earlier conversation about the same question is resumed, else a
// new one starts with the question and the note's conversations are read again.
class TestNoteChatOpeners : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
    std::unique_ptr<ProviderScope> m_scope;
    RecordingOpener *m_opener = nullptr;

    QString storeNote()
    {
        return awaitTask(m_client->from("notes").insert(QJsonObject{{"title", "Weekly"}}).select().single().execute())
            .row()->value("id").toString();
    }
    void storeSession(const QString &noteId, const QString &title, const QString &kind)
    {
        const QString sessionId = awaitTask(m_client->from("chat_sessions")
                                                .insert(QJsonObject{{"title", title}, {"kind", kind}, {"scope", "note"}})
                                                .select().single().execute()).row()->value("id").toString();
        awaitTask(m_client->from("chat_session_notes").insert(QJsonObject{{"session_id", sessionId}, {"note_id", noteId}}).execute());
    }
    Note noteOf(const QString &id)
    {
        return Note::fromJson(*awaitTask(m_client->from("notes").select().eq("id", id).single().execute()).row());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_scope = std::make_unique<ProviderScope>();
        m_client = test::provideSignedInClient(*m_scope, m_backend, QStringLiteral("chat@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_scope->overrideWith(noteChatSeamsProvider, [this](ProviderScope &) {
            auto opener = std::make_unique<RecordingOpener>();
            m_opener = opener.get();
            return std::unique_ptr<NoteChatSeams>(std::move(opener));
        });
        QTRY_VERIFY(m_scope->read(currentUserProvider).signedIn());
        m_scope->read(noteChatSeamsProvider);
    }

    void findAskSession_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("expected");

        QTest::newRow("same title, spaces aside") << "  Who owns the budget? " << "s2";
        QTest::newRow("only a document has the title") << "Write it up" << "";
        QTest::newRow("blank question") << "   " << "";
        QTest::newRow("no such title") << "When do we ship?" << "";
    }
    void findAskSession()
    {
        QFETCH(QString, question);
        QFETCH(QString, expected);
        const QList<ChatSession> sessions{session("s1", "Write it up", "document"),
                                          session("s2", "Who owns the budget?", "chat"),
                                          session("s3", "Who owns the budget?", "chat")};
        const std::optional<ChatSession> found = corvella::findAskSession(sessions, question);
        QCOMPARE(found ? found->id : QString(), expected);
    }

    void asksAndThenResumes()
    {
        // GIVEN a note whose only conversation about the question is a document, with its sessions loaded
        const QString noteId = storeNote();
        storeSession(noteId, QStringLiteral("Who owns the budget?"), QStringLiteral("document"));
        ProviderWatch<NoteConversationsNotifier> sessions = m_scope->watch(noteSessionsProvider, noteId);
        QTRY_VERIFY(sessions->state().hasValue() && !sessions->state().isLoading());
        QObject context;

        // WHEN the question is asked, and the assistant keeps the conversation it starts
        m_opener->whileOpen = [this, noteId] { storeSession(noteId, QStringLiteral("Who owns the budget?"), QStringLiteral("chat")); };
        awaitTask(askAboutNoteOrResume(m_scope.get(), &context, noteOf(noteId), QStringLiteral("Who owns the budget?")));
        m_opener->whileOpen = {};

        // THEN a new conversation starts with the question and the note
        QCOMPARE(m_opener->requests.size(), 1);
        QVERIFY(!m_opener->requests.last().sessionId);
        QCOMPARE(m_opener->requests.last().initialPrompt, std::optional<QString>("Who owns the budget?"));
        QVERIFY(m_opener->requests.last().note);

        // WHEN the same question is asked again, once the note's conversations were read again
        QTRY_COMPARE(sessions->state().value->size(), 2);
        awaitTask(askAboutNoteOrResume(m_scope.get(), &context, noteOf(noteId), QStringLiteral("Who owns the budget?")));

        // THEN that conversation is resumed
        QCOMPARE(m_opener->requests.size(), 2);
        QVERIFY(m_opener->requests.last().sessionId);
        QVERIFY(!m_opener->requests.last().initialPrompt);
    }
};

QTEST_GUILESS_MAIN(TestNoteChatOpeners)
#include "tst_note_chat_openers.moc"
