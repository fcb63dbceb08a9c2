/*
 * Checks the two functions that turn an answer's Markdown into plain text. One, markdownToPlain,
 * drops the marks but keeps the lines, lists and code. The other, chatPreviewLine, goes further
 * and flattens the result to a single line. Many rows cover text that merely looks like Markdown
 * and has to come through unchanged.
 */
#include "domain/chat/models/chat_plain_text.h"

#include <QTest>

using namespace corvella;

// Answers leave their bubble as plain text, and the list of chats shows one line of the latest answer.
class TestChatPlainText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainTextKeepsWordsAndStructure_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("heading") << "### Plan" << "Plan";
        // Markdown headings stop at six hashes, so seven are ordinary text.
        QTest::newRow("seven hashes stay") << "####### x" << "####### x";
        // The indent before the item is kept, so nesting stays visible, and the checkbox goes
        // whether it is ticked or not.
        QTest::newRow("indented task, done") << "To do\n  - [x] Send notes" << "To do\n  • Send notes";
        QTest::newRow("task, open") << "- [ ] Call Aye" << "• Call Aye";
        QTest::newRow("asterisk bullet") << "* milk" << "• milk";
        QTest::newRow("quote") << "> said so" << "said so";
        // When the link text is the address itself, it is written once and not repeated in
        // brackets.
        QTest::newRow("link to itself") << "[https://a.example](https://a.example)" << "https://a.example";
        // The address follows the text in brackets, and the quoted title is dropped.
        QTest::newRow("link with a title") << R"(see [the docs](https://d.example "Docs"))" << "see the docs (https://d.example)";
        QTest::newRow("image") << "![a pagoda](https://i.example/p.png)" << "a pagoda";
        // The image leaves an empty line behind, so the words around it do not run together.
        QTest::newRow("image without text") << "before\n![](https://i.example/p.png)\nafter" << "before\n\nafter";
        QTest::newRow("bold and italic") << "**bold** and *italic* and __also__ and _this_" << "bold and italic and also and this";
        // Asterisks between digits are not emphasis; removing them would turn the product into
        // 234.
        QTest::newRow("product with asterisks") << "2*3*4 = 24" << "2*3*4 = 24";
        QTest::newRow("identifier with underscores") << "call snake_case_name now" << "call snake_case_name now";
        QTest::newRow("strike and code") << "~~old~~ `new()`" << "old new()";
        QTest::newRow("Burmese between asterisks") << "*မင်္ဂလာပါ* နော်" << "မင်္ဂလာပါ နော်";
        // An asterisk after a space does not close emphasis, and the no-break space counts as a
        // space here, so both marks stay.
        QTest::newRow("no-break space before the closing asterisk") << QStringLiteral("*word\u00A0* stays")
                                                                    << QStringLiteral("*word\u00A0* stays");
        // The fence lines go and what they enclose is left alone. Marks are stripped again after
        // the closing fence.
        QTest::newRow("fenced block keeps its Markdown") << "```\n**x** _y_\n```\n**z**" << "**x** _y_\nz";
        // Without a closing fence, the block runs to the end of the text.
        QTest::newRow("unclosed fence") << "~~~\n# kept\n*kept*" << "# kept\n*kept*";
        // Six line breaks make five blank lines, which shrink to one.
        QTest::newRow("five blank lines") << "a\n\n\n\n\n\nb" << "a\n\nb";
        QTest::newRow("blank lines around") << "\n\n  a  \n\n" << "a";
        QTest::newRow("rule") << "a\n- - -\nb" << "a\n\nb";
        QTest::newRow("Windows line ends") << "# T\r\n* x\r\n" << "T\n• x";
        QTest::newRow("numbered list and table stay") << "1. one\n| a | b |" << "1. one\n| a | b |";
    }
    void plainTextKeepsWordsAndStructure()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, plain);
        QCOMPARE(markdownToPlain(markdown), plain);
    }

    void previewIsOneLine_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("preview");
        // Cells are joined by a dot and rows by a space, and the row of dashes under the header
        // disappears.
        QTest::newRow("table") << "| Name | Due |\n|---|:--:|\n| Report | Friday |" << "Name · Due Report · Friday";
        QTest::newRow("heading and bullets") << "## Next steps\n\n- Book the room\n- Send the notes"
                                             << "Next steps Book the room Send the notes";
        // A rule carries no words, so the preview can be empty even though the answer is not.
        QTest::newRow("only a rule") << "***" << "";
        QTest::newRow("runs of spaces") << "a \t b\n\n  c" << "a b c";
        // The line keeps its full length, so whoever shows it has to shorten it.
        QTest::newRow("not shortened") << QString(300, QLatin1Char('x')) << QString(300, QLatin1Char('x'));
    }
    void previewIsOneLine()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, preview);
        QCOMPARE(chatPreviewLine(markdown), preview);
    }
};

QTEST_GUILESS_MAIN(TestChatPlainText)
#include "tst_chat_plain_text.moc"
