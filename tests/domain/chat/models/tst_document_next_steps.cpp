/*
 * Checks the rules that decide what a reader can do with a drafted document: what kind it is,
 * which to-dos its list lines give, whether it can be rewritten, and what a rewrite would lose.
 * The functions under test work on a ChatDocumentArgs, the session id, the stored messages or the
 * document text, so no backend is needed. docActionPrompt() finds the instruction behind a draft,
 * and canRewriteDoc() takes such an optional instruction as input. requestOf() and messageOf()
 * build the inputs for the tests.
 */
#include "domain/chat/models/document_next_steps.h"

#include <QTest>

using namespace corvella;

namespace {

// An empty argument leaves its field unset, because the functions under test fall back from one
// field to the next and an absent value must not look like an empty one.
ChatDocumentArgs requestOf(const QString &actionKey, const QString &styleName, const QString &title)
{
    ChatDocumentArgs request;
    request.noteId = QStringLiteral("n1");
    if (!actionKey.isEmpty())
        request.actionKey = actionKey;
    if (!styleName.isEmpty())
        request.styleName = styleName;
    if (!title.isEmpty())
        request.title = title;
    return request;
}

// The id is made from role and content, so two messages alike in both would share an id, even
// across sessions.
ChatMessage messageOf(const QString &sessionId, const QString &role, const QString &content)
{
    ChatMessage message;
    message.id = role + content;
    message.sessionId = sessionId;
    message.role = role;
    message.content = content;
    return message;
}

} // namespace

class TstDocumentNextSteps : public QObject
{
    Q_OBJECT

private slots:
    void kindsFollowTheKeyAndTheName_data()
    {
        QTest::addColumn<QString>("actionKey");
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("taskList");
        QTest::addColumn<bool>("shareable");
        QTest::newRow("generate-tasks") << "generate-tasks" << "" << "" << true << false;
        QTest::newRow("a key with todo") << "make-todo-list" << "" << "" << true << false;
        // Keys are matched with case, names without: "Make-TASKS" is no task list, while "Weekly
        // Checklist" in the next row is one.
        QTest::newRow("the key is compared as it is") << "Make-TASKS" << "" << "" << false << false;
        QTest::newRow("a checklist style") << "" << "Weekly Checklist" << "" << true << false;
        QTest::newRow("a to-do title without a style") << "" << "" << "My To-Do items" << true << false;
        // Once there is a style name the title is not looked at, so "Task list" has no effect
        // beside "Minutes".
        QTest::newRow("the style name wins over the title") << "" << "Minutes" << "Task list" << false << false;
        QTest::newRow("follow-up-email") << "follow-up-email" << "" << "" << false << true;
        QTest::newRow("a key with message") << "thank-you-message" << "" << "" << false << true;
        QTest::newRow("an email style") << "" << "Formal Email" << "" << false << true;
        QTest::newRow("a post to a friend") << "" << "" << "Post for a friend" << false << true;
        QTest::newRow("minutes") << "meeting-minutes" << "" << "Minutes" << false << false;
    }

    void kindsFollowTheKeyAndTheName()
    {
        QFETCH(QString, actionKey);
        QFETCH(QString, styleName);
        QFETCH(QString, title);
        QFETCH(bool, taskList);
        QFETCH(bool, shareable);
        const ChatDocumentArgs request = requestOf(actionKey, styleName, title);
        // Both questions are put to the same request, so a row also proves that the words of one
        // kind do not set off the other.
        QCOMPARE(docIsTaskList(request), taskList);
        QCOMPARE(docIsShareable(request), shareable);
    }

    void listItemsBecomeToDos_data()
    {
        // The two lists run in parallel, one entry for each to-do, with "" as the owner where the
        // line names none.
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("owners");
        // The box and the asterisks go, but the owner's name stays in the text: "Host: book the
        // room" with owner "Host". The heading and the plain line "Notes" give no to-do.
        QTest::newRow("check box with a bold owner, a numbered line and a plain line")
            << "# Tasks\n- [ ] **Host**: book the room\n2) Send the agenda\nNotes"
            << QStringList{"Host: book the room", "Send the agenda"} << QStringList{"Host", ""};
        // A ticked box is still proposed, an indented number still counts as an item, and the
        // table row is passed over.
        QTest::newRow("bullets of every kind, ticked or not")
            << "* first\n•  second\n- [x] third\n  3. fourth\n| a | b |"
            << QStringList{"first", "second", "third", "fourth"} << QStringList{"", "", "", ""};
        // Only the text has its white space collapsed; the owner keeps the two blanks of "the
        // bank". The bold span need not open the line to be taken as the owner.
        QTest::newRow("white space collapses, asterisks go")
            << "-   call   **the  bank**\ttoday" << QStringList{"call the bank today"} << QStringList{"the  bank"};
        // An item that is too long is left out whole, not cut: of the two lines only the one with
        // 200 units comes back.
        QTest::newRow("200 units kept, 201 left out")
            << "- " + QString(200, QLatin1Char('a')) + "\n- " + QString(201, QLatin1Char('b'))
            << QStringList{QString(200, QLatin1Char('a'))} << QStringList{""};
        // The bold span is too long for a name, so there is no owner, but its asterisks are
        // removed from the text all the same.
        QTest::newRow("a bold span of 41 is no owner")
            << "- **" + QString(41, QLatin1Char('x')) + "** later" << QStringList{QString(41, QLatin1Char('x')) + " later"}
            << QStringList{""};
        // The blank is what keeps a decimal such as "2.5 litres" from being read as item 2.
        QTest::newRow("a number without a blank after it is no item") << "2)Send\n2.5 litres" << QStringList() << QStringList();
    }

    void listItemsBecomeToDos()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, owners);
        const QList<ProposedTodo> todos = todosFromDocument(content);
        QStringList gotTexts;
        QStringList gotOwners;
        for (const ProposedTodo &todo : todos) {
            gotTexts.append(todo.text);
            // An absent owner becomes a null string, which compares equal to the "" in the table.
            gotOwners.append(todo.owner.value_or(QString()));
            QVERIFY(!todo.dueDate);
        }
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotOwners, owners);
    }

    void atMostTwentyFiveToDos()
    {
        QStringList lines;
        for (int i = 1; i <= 30; ++i)
            lines.append(QStringLiteral("- item %1").arg(i));
        const QList<ProposedTodo> todos = todosFromDocument(lines.join(QLatin1Char('\n')));
        // Of 30 items the first 25 are kept in their order, so the last one is "item 25" and the
        // final five are dropped.
        QCOMPARE(todos.size(), 25);
        QCOMPARE(todos.last().text, QStringLiteral("item 25"));
    }

    void theInstructionComesFromTheRequestElseTheStoredFirstQuestion_data()
    {
        QTest::addColumn<QString>("actionPrompt");
        QTest::addColumn<QString>("actionKey");
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<QString>("firstRole");
        // The "-" means that there is no instruction at all, which an empty string could not tell
        // apart from an empty instruction.
        QTest::addColumn<QString>("expected");
        // The request's own prompt keeps its outer blanks and needs no session, while the stored
        // question in the next row is trimmed.
        QTest::newRow("the request's own, as it is") << " Write minutes " << "minutes" << "" << "user" << " Write minutes ";
        QTest::newRow("reopened: the stored question, trimmed") << "" << "minutes" << "s1" << "user" << "List the minutes";
        QTest::newRow("no action key") << "" << "" << "s1" << "user" << "-";
        QTest::newRow("no session") << "" << "minutes" << "" << "user" << "-";
        // Only a first message by the user counts as the instruction; a thread that opens with the
        // assistant's draft gives none.
        QTest::newRow("the first message is the draft") << "" << "minutes" << "s1" << "assistant" << "-";
    }

    void theInstructionComesFromTheRequestElseTheStoredFirstQuestion()
    {
        QFETCH(QString, actionPrompt);
        QFETCH(QString, actionKey);
        QFETCH(QString, sessionId);
        QFETCH(QString, firstRole);
        QFETCH(QString, expected);
        ChatDocumentArgs request = requestOf(actionKey, QString(), QStringLiteral("Minutes"));
        // Left unset when the column is empty, so that the search goes on to the stored messages.
        if (!actionPrompt.isEmpty())
            request.actionPrompt = actionPrompt;
        const QList<ChatMessage> stored{messageOf(QStringLiteral("s1"), firstRole, QStringLiteral("  List the minutes ")),
                                        messageOf(QStringLiteral("s1"), QStringLiteral("assistant"), QStringLiteral("# Minutes"))};
        const std::optional<QString> instruction = docActionPrompt(request, sessionId, stored);
        QCOMPARE(instruction.value_or(QStringLiteral("-")), expected);
    }

    void rewritableWithASessionAndAStyleOrAKnownInstruction_data()
    {
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<bool>("styleId");
        QTest::addColumn<bool>("actionKey");
        QTest::addColumn<bool>("instruction");
        QTest::addColumn<bool>("expected");
        QTest::newRow("a style's draft") << "s1" << true << false << false << true;
        QTest::newRow("an action with its instruction") << "s1" << false << true << true << true;
        // With no style, an action can be run again only if its instruction is known; the key
        // alone is not enough.
        QTest::newRow("an action without one") << "s1" << false << true << false << false;
        // Style, action and instruction are all there, so the missing session alone decides.
        QTest::newRow("no session yet") << "" << true << true << true << false;
    }

    void rewritableWithASessionAndAStyleOrAKnownInstruction()
    {
        QFETCH(QString, sessionId);
        QFETCH(bool, styleId);
        QFETCH(bool, actionKey);
        QFETCH(bool, instruction);
        QFETCH(bool, expected);
        ChatDocumentArgs request;
        if (styleId)
            request.styleId = QStringLiteral("email");
        if (actionKey)
            request.actionKey = QStringLiteral("minutes");
        // The first branch is spelled out as an optional because a QString and nullopt have no
        // common type for the conditional.
        QCOMPARE(canRewriteDoc(request, sessionId, instruction ? std::optional<QString>(QStringLiteral("Write")) : std::nullopt),
                 expected);
    }

    void aRewriteAsksOnlyWhenQuestionsWouldGo()
    {
        QList<ChatMessage> stored{messageOf(QStringLiteral("s1"), QStringLiteral("user"), QStringLiteral("Write")),
                                  messageOf(QStringLiteral("s1"), QStringLiteral("assistant"), QStringLiteral("# Draft"))};
        // The one question in s1 is the instruction that made the draft, so a rewrite loses
        // nothing.
        QVERIFY(!rewriteLosesQuestions(QStringLiteral("s1"), stored));
        // A message of another conversation (a local copy shown before) is not counted.
        stored.append(messageOf(QStringLiteral("s2"), QStringLiteral("user"), QStringLiteral("Other")));
        QVERIFY(!rewriteLosesQuestions(QStringLiteral("s1"), stored));
        // This makes two user messages in s1, so there is now one beyond the instruction, and the
        // answer turns to true.
        stored.append(messageOf(QStringLiteral("s1"), QStringLiteral("user"), QStringLiteral("Shorter?")));
        QVERIFY(rewriteLosesQuestions(QStringLiteral("s1"), stored));
    }

    void analyticsNameTheActionElseTheStyle()
    {
        QCOMPARE(docAnalyticsKey(requestOf(QStringLiteral("minutes"), QStringLiteral("Email"), QString())), QStringLiteral("minutes"));
        QCOMPARE(docAnalyticsKey(requestOf(QString(), QStringLiteral("Email"), QString())), QStringLiteral("Email"));
        // The title is no substitute: without an action key or a style name the result is empty.
        QCOMPARE(docAnalyticsKey(requestOf(QString(), QString(), QStringLiteral("T"))), QString());
    }
};

QTEST_GUILESS_MAIN(TstDocumentNextSteps)
#include "tst_document_next_steps.moc"
