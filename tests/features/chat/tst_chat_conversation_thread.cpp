/*
 * Stored and local messages pass through plain functions that turn them into what a conversation
 * shows: the messages kept, the row maps with their flags, the question to ask again, the subtitle
 * and the suggested prompts. The slots feed in small hand-made lists and compare ids, flags or
 * words. Expected words are English, so the app locale has to be set before the first of them
 * runs. Rows are QVariantMaps read by key, which means that a renamed key shows up as a failed
 * comparison and not as a compile error.
 */
#include "core/l10n/current_app_locale.h"
#include "features/chat/chat_conversation_thread.h"

#include <QTest>

using namespace corvella;

namespace {

// The messages share one session id, and the caller chooses the time, because the gap between
// neighbours decides whether a row shows its timestamp.
ChatMessage threadMessage(const QString &id, const QString &role, const QString &content, const QDateTime &at)
{
    ChatMessage message;
    message.id = id;
    message.sessionId = QStringLiteral("s1");
    message.role = role;
    message.content = content;
    message.createdAt = Timestamp::fromDateTime(at);
    return message;
}

} // namespace

// What the conversation's thread shows of its messages, and the words and prompts around them.
class TestChatConversationThread : public QObject
{
    Q_OBJECT

    const QDateTime m_start = QDateTime(QDate(2026, 3, 2), QTime(9, 0));

private slots:
    // Qt Test calls initTestCase once before the other slots. The subtitle and prompt functions
    // take no strings object, so their language can only come from this app-wide setting.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void rowsMarkTheFailedQuestionTheFailedAnswerAndTheTimes()
    {
        // The three messages differ in one respect each: "a" is a plain question, "b" comes five
        // seconds later with the failure text as its content, and "local-1" is a question almost
        // three hours after that.
        const QList<ChatMessage> merged{
            threadMessage(QStringLiteral("a"), QStringLiteral("user"), QStringLiteral("First?"), m_start),
            threadMessage(QStringLiteral("b"), QStringLiteral("assistant"),
                          QStringLiteral("I was unable to generate a response. Please try again."), m_start.addSecs(5)),
            threadMessage(QStringLiteral("local-1"), QStringLiteral("user"), QStringLiteral("Again?"), m_start.addSecs(3 * 3600)),
        };
        // The second argument is the id of the question that could not be sent. Only the row with
        // that id gets notSent; failedAnswer is expected on the assistant's row, whose content is
        // the apology.
        const QVariantList rows = conversationThreadRows(merged, QStringLiteral("local-1"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toMap().value("showTimestamp").toBool(), true);
        QCOMPARE(rows.at(1).toMap().value("showTimestamp").toBool(), false);
        // The first row has nothing before it and shows its time, the second follows too closely,
        // and the third comes after a long gap.
        QCOMPARE(rows.at(2).toMap().value("showTimestamp").toBool(), true);
        QCOMPARE(rows.at(1).toMap().value("failedAnswer").toBool(), true);
        QCOMPARE(rows.at(0).toMap().value("notSent").toBool(), false);
        QCOMPARE(rows.at(2).toMap().value("notSent").toBool(), true);
    }

    void aDocumentLeavesOutItsInstruction_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<QString>("firstRole");
        QTest::addColumn<int>("shown");
        QTest::newRow("document") << true << "user" << 1;
        // Only a leading user message counts as the instruction. A document that begins with the
        // assistant's answer loses nothing, so both messages remain.
        QTest::newRow("document starting with its answer") << true << "assistant" << 2;
        QTest::newRow("chat") << false << "user" << 2;
    }
    void aDocumentLeavesOutItsInstruction()
    {
        QFETCH(bool, document);
        QFETCH(QString, firstRole);
        QFETCH(int, shown);
        const QList<ChatMessage> stored{threadMessage(QStringLiteral("a"), firstRole, QStringLiteral("Make it"), m_start),
                                        threadMessage(QStringLiteral("b"), QStringLiteral("assistant"), QStringLiteral("# Doc"), m_start)};
        const QList<ChatMessage> kept = conversationShownMessages(stored, document);
        QCOMPARE(kept.size(), shown);
        // Whatever is dropped comes from the front, so the last message is "b" in all three rows.
        QCOMPARE(kept.constLast().id, QStringLiteral("b"));
    }

    // The thread merged with a local question: the instruction goes only when the merge listed it, so a merge
    // that left the stored messages out while an exchange is handed over keeps the local question.
    void aMergedDocumentLeavesOutItsInstructionOnly_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<QStringList>("mergedIds");
        QTest::addColumn<QStringList>("shownIds");
        QTest::newRow("document, instruction merged") << true << QStringList{"a", "b", "local-1"} << QStringList{"b", "local-1"};
        // Here the merge holds just the local question. Dropping the first user message without
        // comparing ids would remove it, although the instruction "a" is not in the list.
        QTest::newRow("document, stored left out") << true << QStringList{"local-1"} << QStringList{"local-1"};
        QTest::newRow("chat") << false << QStringList{"a", "b", "local-1"} << QStringList{"a", "b", "local-1"};
    }
    void aMergedDocumentLeavesOutItsInstructionOnly()
    {
        QFETCH(bool, document);
        QFETCH(QStringList, mergedIds);
        QFETCH(QStringList, shownIds);
        // The stored list is the same for each row and serves to identify the instruction; what
        // varies is which ids the merge contains.
        const QList<ChatMessage> stored{threadMessage(QStringLiteral("a"), QStringLiteral("user"), QStringLiteral("Make it"), m_start),
                                        threadMessage(QStringLiteral("b"), QStringLiteral("assistant"), QStringLiteral("# Doc"), m_start)};
        QList<ChatMessage> merged;
        // The merged messages are built from their ids alone: "b" becomes the assistant's, and the
        // others count as the user's, so "local-1" looks like an instruction by role and differs
        // only by id.
        for (const QString &id : mergedIds)
            merged.append(threadMessage(id, id == QStringLiteral("b") ? QStringLiteral("assistant") : QStringLiteral("user"), id, m_start));
        QStringList shown;
        for (const ChatMessage &message : withoutDocumentInstruction(merged, stored, document))
            shown.append(message.id);
        QCOMPARE(shown, shownIds);
    }

    void askAgainTakesTheNearestQuestionBefore_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("question");
        // The index is that of the row to answer again. From 3 the search steps back to the
        // question at 2, from 1 to the one at 0, and from 0 there is nothing earlier.
        QTest::newRow("after the second question") << 3 << "Second?";
        QTest::newRow("after the first") << 1 << "First?";
        QTest::newRow("nothing before") << 0 << QString();
    }
    void askAgainTakesTheNearestQuestionBefore()
    {
        QFETCH(int, index);
        QFETCH(QString, question);
        const QVariantList rows{QVariantMap{{"role", "user"}, {"content", "First?"}},
                                QVariantMap{{"role", "assistant"}, {"content", "One"}},
                                QVariantMap{{"role", "user"}, {"content", "Second?"}},
                                QVariantMap{{"role", "assistant"}, {"content", "failed"}}};
        // The function returns an optional, and value_or turns "no question" into an empty string,
        // so the three rows can share one comparison.
        QCOMPARE(conversationQuestionBefore(rows, index).value_or(QString()), question);
    }

    void subtitleSaysTheScope_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("subtitle");
        // For "all" the count of 3 is ignored. For a selection, 0 gives words without a number, 1
        // the singular and 12 the plural.
        QTest::newRow("all notes") << "all" << 3 << "All notes";
        QTest::newRow("none counted") << "selected" << 0 << "Selected notes";
        QTest::newRow("one") << "selected" << 1 << "1 note";
        QTest::newRow("twelve") << "selected" << 12 << "12 notes";
    }
    void subtitleSaysTheScope()
    {
        QFETCH(QString, scope);
        QFETCH(int, count);
        QFETCH(QString, subtitle);
        QCOMPARE(conversationSubtitle(scope, count), subtitle);
    }

    void promptsFollowTheScope_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<QString>("lastPrompt");
        // Checking the first label and the last prompt, together with the size of 8, pins both
        // ends of a list: a missing or reordered entry at either end is noticed.
        QTest::newRow("selection") << true << "Summarize"
                                   << "Suggest strategic next steps and follow-up questions based on the selected notes.";
        QTest::newRow("library") << false << "What's on my plate?"
                                 << "Based on patterns in my notes, suggest a project I could start.";
    }
    void promptsFollowTheScope()
    {
        QFETCH(bool, selected);
        QFETCH(QString, firstLabel);
        QFETCH(QString, lastPrompt);
        const QVariantList prompts = conversationPromptMaps(selected);
        QCOMPARE(prompts.size(), 8);
        QCOMPARE(prompts.constFirst().toMap().value("label").toString(), firstLabel);
        QCOMPARE(prompts.constLast().toMap().value("prompt").toString(), lastPrompt);
    }
};

QTEST_MAIN(TestChatConversationThread)
#include "tst_chat_conversation_thread.moc"
