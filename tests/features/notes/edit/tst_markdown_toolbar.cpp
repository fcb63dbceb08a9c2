/*
 * Checks applyMarkdownButton with a table: each row names a button by its English tooltip, gives a
 * text and a selection, and states the text and selection expected afterwards. Positions are
 * UTF-16 offsets, and -1 for both means the field never had a selection.
 */
#include "features/notes/edit/markdown_toolbar.h"

#include <QTest>

using namespace corvella;

// Lets QTest carry the struct in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(corvella::MarkdownEdit)

namespace {

// An unknown tooltip aborts the run through qFatal, which does not return. Rewording an English
// tooltip therefore means changing the rows here.
const MarkdownToolbarButton &button(const QString &tooltip)
{
    for (const MarkdownToolbarButton &candidate : markdownToolbarButtons()) {
        if (candidate.tooltipEn == tooltip)
            return candidate;
    }
    qFatal("no toolbar button %s", qPrintable(tooltip));
}

} // namespace

class TestMarkdownToolbar : public QObject
{
    Q_OBJECT

private slots:
    void buttonsEditTheText_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<MarkdownEdit>("expected");

        QTest::newRow("bold with a caret leaves it between the markers")
            << "Bold" << "ab" << 1 << 1 << MarkdownEdit{"a****b", 3, 3};
        // Both ends move by the two-character opening marker: 4 to 6 and 9 to 11.
        QTest::newRow("bold keeps the selected word selected")
            << "Bold" << "say hello now" << 4 << 9 << MarkdownEdit{"say **hello** now", 6, 11};
        QTest::newRow("a backwards selection counts from its smaller end")
            << "Bold" << "say hello now" << 9 << 4 << MarkdownEdit{"say **hello** now", 6, 11};
        QTest::newRow("italic in a field that never had a selection works at the end")
            << "Italic" << "abc" << -1 << -1 << MarkdownEdit{"abc__", 4, 4};
        // The third line starts at 8, where "## " goes in, and the caret moves by its three
        // characters from 10 to 13.
        QTest::newRow("heading 2 mid third line goes to that line's start")
            << "Heading 2" << "one\ntwo\nthree" << 10 << 10 << MarkdownEdit{"one\ntwo\n## three", 13, 13};
        // The break at index 0 lies after the caret, so it must not count as the start of the
        // caret's line.
        QTest::newRow("a prefix at 0 before a leading line break goes before it")
            << "Heading 1" << "\nabc" << 0 << 0 << MarkdownEdit{"# \nabc", 2, 2};
        QTest::newRow("a caret just after a line break is on the next line")
            << "Quote" << "\nabc" << 1 << 1 << MarkdownEdit{"\n> abc", 3, 3};
        // The caret comes from the selection's start, 3 + 2 = 5, not from its end.
        QTest::newRow("a selection collapses after a prefix")
            << "Bulleted list" << "ab\ncd" << 3 << 5 << MarkdownEdit{"ab\n- cd", 5, 5};
        QTest::newRow("numbering never continues from the line above")
            << "Numbered list" << "1. one\ntwo" << 8 << 8 << MarkdownEdit{"1. one\n1. two", 11, 11};
        QTest::newRow("a prefix without a selection goes to the last line")
            << "Bulleted list" << "ab\ncd" << -1 << -1 << MarkdownEdit{"ab\n- cd", 7, 7};
        // The url begins after "[", the four letters and "](": 4 + 1 + 4 + 2 = 11.
        QTest::newRow("link around a word selects url")
            << "Link" << "see docs" << 4 << 8 << MarkdownEdit{"see [docs](url)", 11, 14};
        QTest::newRow("link at a caret selects url")
            << "Link" << "ab" << 1 << 1 << MarkdownEdit{"a[](url)b", 4, 7};
        QTest::newRow("positions are UTF-16 units: an emoji counts two")
            << "Bold" << QString::fromUtf8("\xF0\x9F\x98\x80 x") << 0 << 2
            << MarkdownEdit{QString::fromUtf8("**\xF0\x9F\x98\x80** x"), 2, 4};
        QTest::newRow("Burmese text keeps its code units whole")
            << "Italic" << QString::fromUtf8("မှတ်စု") << 0 << 6
            << MarkdownEdit{QString::fromUtf8("_မှတ်စု_"), 1, 7};
    }
    void buttonsEditTheText()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(MarkdownEdit, expected);
        // The :: is needed because the fetched string named button hides the function.
        const MarkdownEdit edit = applyMarkdownButton(::button(button), text, start, end);
        QCOMPARE(edit.text, expected.text);
        QCOMPARE(edit.selectionStart, expected.selectionStart);
        QCOMPARE(edit.selectionEnd, expected.selectionEnd);
    }

};

// Only strings are edited, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMarkdownToolbar)
#include "tst_markdown_toolbar.moc"
