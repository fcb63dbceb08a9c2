#include "core/models/json_format_exception.h"
#include "domain/chat/models/chat_session.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

QJsonObject row(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestChatSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsARowWithItsDefaults()
    {
        const ChatSession session = ChatSession::fromJson(row(R"({"id": "s1", "created_at": "2026-01-02T03:04:05Z",
            "last_message_at": "2026-01-03T00:00:00+02:00", "message_count": null, "note_count": null,
            "chat_session_notes": [{"note_id": "n1"}]})"));
        QCOMPARE(session.id, QStringLiteral("s1"));
        QCOMPARE(session.scope, QStringLiteral("all"));
        QCOMPARE(session.kind, QStringLiteral("chat"));
        QCOMPARE(session.messageCount, 0);
        QVERIFY(!session.noteCount);
        QVERIFY(!session.title);
        QVERIFY(!session.isDocument());
        QCOMPARE(session.lastMessageAt.toIsoString(), QStringLiteral("2026-01-02T22:00:00.000000Z"));
    }

    void readsADocument()
    {
        const ChatSession session = ChatSession::fromJson(row(R"({"id": "s2", "created_at": "2026-01-02T03:04:05Z",
            "last_message_at": "2026-01-02T03:04:05Z", "kind": "document", "scope": "selected", "message_count": 4,
            "style_id": "st", "action_key": "study-guide", "practice": {"questions": []}})"));
        QVERIFY(session.isDocument());
        QCOMPARE(session.scope, QStringLiteral("selected"));
        QCOMPARE(session.messageCount, 4);
        QCOMPARE(session.actionKey, QStringLiteral("study-guide"));
        QVERIFY(session.practice);
    }

    void refusesRowsWithoutWhatItNeeds_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no id") << QByteArray(R"({"created_at": "2026-01-02", "last_message_at": "2026-01-02"})");
        QTest::newRow("no created_at") << QByteArray(R"({"id": "s", "last_message_at": "2026-01-02"})");
        QTest::newRow("unparsable last_message_at")
            << QByteArray(R"({"id": "s", "created_at": "2026-01-02", "last_message_at": "yesterday"})");
        QTest::newRow("summary of another type")
            << QByteArray(R"({"id": "s", "created_at": "2026-01-02", "last_message_at": "2026-01-02", "summary": 3})");
        QTest::newRow("note_names of another type")
            << QByteArray(R"({"id": "s", "created_at": "2026-01-02", "last_message_at": "2026-01-02", "note_names": []})");
    }
    void refusesRowsWithoutWhatItNeeds()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, ChatSession::fromJson(QJsonDocument::fromJson(json).object()));
    }
};

QTEST_GUILESS_MAIN(TestChatSession)
#include "tst_chat_session.moc"
