/*
 * Checks the chat list's rules on small inputs made by hand: the key naming a page's sessions, the
 * answer picked for each session, the reading of session rows and the order of tools. Helpers
 * build sessions with predictable ids and times, or turn JSON text into arrays. No test shares
 * state with another.
 */
#include "domain/chat/state/chat_session_previews.h"
#include "domain/chat/state/chat_session_rows.h"
#include "domain/chat/state/chat_tools.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

QList<ChatSession> numberedSessions(int count)
{
    QList<ChatSession> sessions;
    for (int i = 0; i < count; ++i) {
        ChatSession session;
        session.id = QStringLiteral("s%1").arg(i);
        // Session i stands at 1000 + i milliseconds, given in microseconds, so s60 shows up as
        // 1060 in the expected key.
        session.lastMessageAt = Timestamp::fromUsecsSinceEpoch(qint64(1000 + i) * 1000);
        sessions << session;
    }
    return sessions;
}

QJsonArray answerRows(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

} // namespace

// The rules behind the list of chats: which sessions a page's previews depend on, which answer previews a
// session, and how rows with linked notes read.
class TestChatStateRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void batchKeyOfAPage_data()
    {
        QTest::addColumn<int>("sessions");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        // Pages count from 0 and hold 30 sessions: of 61, only index 60 falls on page 2, and of
        // 60, none does.
        QTest::newRow("page 2 of 61") << 61 << 2 << "s60@1060";
        QTest::newRow("page 2 of 60") << 60 << 2 << "";
        QTest::newRow("page 0 of 2") << 2 << 0 << "s0@1000,s1@1001";
        QTest::newRow("nothing loaded") << 0 << 0 << "";
    }
    void batchKeyOfAPage()
    {
        QFETCH(int, sessions);
        QFETCH(int, page);
        QFETCH(QString, key);
        QCOMPARE(previewBatchKey(numberedSessions(sessions), page), key);
        // Reading the key back must give one id per entry: one comma means two ids, and a blank
        // key means none rather than one blank id.
        QCOMPARE(previewBatchSessionIds(key).size(), key.isEmpty() ? 0 : int(key.count(',') + 1));
    }

    void latestUsableAnswerPerSession()
    {
        // The first usable row of a session wins. For a, the failure text is passed over and the
        // next row taken; a numeric session id or missing content adds nothing.
        const QHash<QString, QString> latest = latestAnswerPerSession(answerRows(R"([
            {"session_id": "a", "content": "I was unable to generate a response. Please try again.\n"},
            {"session_id": "b", "content": "Newest of b"},
            {"session_id": "a", "content": "Before the failure"},
            {"session_id": "b", "content": "Older of b"},
            {"session_id": 3, "content": "no session"},
            {"session_id": "c"}
        ])"));
        QCOMPARE(latest, (QHash<QString, QString>{{"a", "Before the failure"}, {"b", "Newest of b"}}));
    }

    void rowsNameTheirNotesAndDropDocuments()
    {
        const QList<ChatSession> sessions = parseChatSessionRows(answerRows(R"([
            {"id": "s1", "created_at": "2026-01-01T00:00:00Z", "last_message_at": "2026-01-01T00:00:00Z",
             "chat_session_notes": [{"notes": null}, {"notes": {"title": "Weekly"}}, {"notes": {"title": null}}]},
            {"id": "d1", "kind": "document", "created_at": "2026-01-01T00:00:00Z", "last_message_at": "2026-01-01T00:00:00Z"},
            {"id": "s2", "created_at": "2026-01-01T00:00:00Z", "last_message_at": "2026-01-01T00:00:00Z"}
        ])"));
        QCOMPARE(sessions.size(), 2);
        // The link with a null note is not counted, while the note with a null title is, so three
        // links give 2.
        QCOMPARE(sessions.at(0).noteCount, 2);
        QCOMPARE(sessions.at(0).firstNoteName, QStringLiteral("Weekly"));
        QCOMPARE(sessions.at(1).noteCount, 0);
        QVERIFY(!sessions.at(1).firstNoteName);
    }

    void toolsAreWebThenImages()
    {
        const QList<ChatTool> tools = availableTools();
        QCOMPARE(tools.size(), 2);
        QCOMPARE(tools.at(0).id, QStringLiteral("web_search"));
        QCOMPARE(tools.at(0).label, QStringLiteral("Web"));
        QCOMPARE(tools.at(1).id, QStringLiteral("image_search"));
    }
};

QTEST_GUILESS_MAIN(TestChatStateRules)
#include "tst_chat_state_rules.moc"
