/*
 * The slots check the free functions that decide how a chat bubble behaves: where streamed
 * markdown can be cut, how times and links read, which style sheet applies, and how images,
 * citations and typing dots are laid out. Most checks come in pairs: a slot ending in _data fills
 * a table of named rows, and Qt Test runs the slot of the same name once per row, which reads its
 * columns with QFETCH. Column names and types must therefore agree between the two. Dates are
 * fixed values passed in with their own "now", so a result does not depend on when the test runs.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/widgets/markdown_renderer.h"
#include "features/chat/chat_bubble_rules.h"
#include "features/chat/chat_links.h"
#include "features/chat/chat_markdown_style.h"
#include "features/chat/chat_time_format.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrlQuery>

using namespace corvella;

namespace {

// The strings object is a function-local static: it is built on first use, and the returned
// reference stays valid until the program ends. Handing it to the functions ties expected words
// such as "just now" and "3 Sources" to English.
const AppLocalizations &english()
{
    static const AppLocalizationsEn l10n;
    return l10n;
}

// Builds the moment in local time, because the timestamp rule also looks at the change of calendar
// day, which would fall elsewhere on a UTC clock.
QDateTime localAt(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

} // namespace

class TstChatBubbleRules : public QObject
{
    Q_OBJECT

private slots:
    void streamingStableLength_data()
    {
        // "stable" is the leading part of the streamed text that counts as finished. For
        // "First.\n\nSecond is" the function has to return 8, six characters and two newlines, so
        // the open second paragraph stays out.
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("stable");
        QTest::newRow("one unfinished paragraph") << "The budget goes" << "";
        QTest::newRow("a finished paragraph") << "First.\n\nSecond is" << "First.\n\n";
        QTest::newRow("the last blank line counts") << "A.\n\nB.\n\nC" << "A.\n\nB.\n\n";
        QTest::newRow("a list is kept whole") << "- one\n- two\n- thr" << "";
        // A blank line inside an open fence belongs to the code, so nothing is stable yet. Once
        // the fence closes and a blank line follows, as in the next row, the whole code block
        // counts as one finished piece.
        QTest::newRow("a blank line in a code block") << "```\ncode\n\nmore" << "";
        QTest::newRow("after a closed code block") << "```\ncode\n\n```\n\nNext" << "```\ncode\n\n```\n\n";
        QTest::newRow("a table ends at its blank line") << "| a | b |\n|---|---|\n| 1 | 2 |\n\n| x" << "| a | b |\n|---|---|\n| 1 | 2 |\n\n";
        // The first newline only ends the paragraph's line. The blank line needs a newline of its
        // own before it counts, so the stable length here is 0.
        QTest::newRow("a blank line not yet ended") << "First.\n" << "";
    }
    void streamingStableLength()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, stable);
        QCOMPARE(markdown.left(chatStreamingStableLength(markdown)), stable);
    }

    // Read on piece by piece, cut at every place, the blocks end where reading the whole text says.
    void streamingBlockEndsReadOn_data()
    {
        // The texts mix the constructs that make block ends hard to find again after an
        // interruption: runs of blank lines, a fence with a blank line inside, and lists or tables
        // whose lines belong together.
        QTest::addColumn<QString>("markdown");
        QTest::newRow("paragraphs") << "First.\n\nSecond.\n\nThird is";
        QTest::newRow("blank lines in a row") << "A.\n\n\n\nB.\n\nC";
        QTest::newRow("a code block with a blank line") << "Intro.\n\n```\ncode\n\nmore\n```\n\nAfter.\n\n";
        QTest::newRow("a list and a table") << "- one\n- two\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\nEnd";
        // Positions count UTF-16 units, not visible letters, so some cuts here fall between a
        // letter and its combining marks. The ends must still come out the same.
        QTest::newRow("Burmese") << "မင်္ဂလာပါ။\n\nနေကောင်းလား။\n\n";
    }
    void streamingBlockEndsReadOn()
    {
        QFETCH(QString, markdown);
        ChatStreamingScan whole;
        const QList<qsizetype> expected = chatStreamingBlockEnds(markdown, whole);
        // The cut runs from 0 up to and including the full size, so the first call also sees an
        // empty text and, at the other extreme, everything. A fresh scan per cut keeps one round
        // from leaking into the next.
        for (qsizetype cut = 0; cut <= markdown.size(); ++cut) {
            ChatStreamingScan scan;
            QList<qsizetype> ends = chatStreamingBlockEnds(QStringView(markdown).left(cut), scan);
            // The second call gets the whole text again, not just the rest, and relies on the scan
            // to know what was already read. It must return only the new ends: repeating one from
            // the first call would put a duplicate into the joined list.
            ends += chatStreamingBlockEnds(markdown, scan);
            QCOMPARE(ends, expected);
        }
        // The two functions have to agree: the stable length is the last block end, or 0 when no
        // block has ended. The empty check comes first because constLast() may not be called on an
        // empty list.
        QCOMPARE(expected.isEmpty() ? 0 : expected.constLast(), chatStreamingStableLength(markdown));
    }

    void formatTime_data()
    {
        // The rows sit just below the next larger unit, which shows that units are cut off and not
        // rounded: 23 h 59 min still reads "23h ago", and 6 d 23 h reads "6d ago".
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("59 s") << qint64(59) << "just now";
        QTest::newRow("59 min") << qint64(59 * 60) << "59m ago";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
        QTest::newRow("6 d 23 h") << qint64(6 * 86400 + 23 * 3600) << "6d ago";
        // A negative value puts the message an hour after "now", as can happen when two clocks
        // disagree. It reads "just now" instead of giving a negative age.
        QTest::newRow("a future time") << qint64(-3600) << "just now";
    }
    void formatTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, expected);
        const QDateTime now = localAt(2026, 6, 15, 12, 0);
        QCOMPARE(chatFormatTime(english(), now.addSecs(-secondsAgo), now), expected);
    }

    // Exactly seven days is the first age that leaves the relative form: 8 June seen from 15 June.
    // Comparing with formatNoteSectionHeader instead of a fixed text keeps the chat date in step
    // with the notes' section headers.
    void sevenDaysGiveTheDateHeader()
    {
        const QDateTime now = localAt(2026, 6, 15, 12, 0);
        const QDateTime then = now.addDays(-7);
        QCOMPARE(chatFormatTime(english(), then, now), formatNoteSectionHeader(then, now, english()));
        QVERIFY(!chatFormatTime(english(), then, now).contains(QStringLiteral("ago")));
    }

    void showTimestamp_data()
    {
        QTest::addColumn<QDateTime>("previous");
        QTest::addColumn<QDateTime>("current");
        QTest::addColumn<bool>("shown");
        // A gap of exactly one hour shows nothing, and 61 minutes does. The last row is only 15
        // minutes apart but crosses midnight, and the new day alone is enough to show the time.
        QTest::newRow("10:00 and 11:00") << localAt(2026, 3, 2, 10, 0) << localAt(2026, 3, 2, 11, 0) << false;
        QTest::newRow("10:00 and 11:01") << localAt(2026, 3, 2, 10, 0) << localAt(2026, 3, 2, 11, 1) << true;
        QTest::newRow("23:50 and 00:05") << localAt(2026, 3, 2, 23, 50) << localAt(2026, 3, 3, 0, 5) << true;
    }
    void showTimestamp()
    {
        QFETCH(QDateTime, previous);
        QFETCH(QDateTime, current);
        QFETCH(bool, shown);
        const QList<QDateTime> times{previous, current};
        // The first message has no predecessor and shows its time in both the short-gap and
        // long-gap rows. Index 2 lies past the end of the two times and must give false, not read
        // outside the list.
        QVERIFY(chatShouldShowTimestamp(times, 0));
        QCOMPARE(chatShouldShowTimestamp(times, 1), shown);
        QVERIFY(!chatShouldShowTimestamp(times, 2));
    }

    void links_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << "http://example.com/a" << true;
        // The scheme is matched whatever its case, and the padded row below shows that surrounding
        // spaces are dropped before the address is judged.
        QTest::newRow("HTTPS in capitals") << "HTTPS://Example.com/page" << true;
        QTest::newRow("padded") << "  https://example.com  " << true;
        QTest::newRow("mailto") << "mailto:someone@example.com" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("smb") << "smb://server/share" << false;
        QTest::newRow("relative") << "/notes/1" << false;
        QTest::newRow("no scheme") << "example.com/page" << false;
        // An accepted scheme is not enough: with three slashes the host is empty, and the link is
        // refused.
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("blank") << "   " << false;
    }
    void links()
    {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        QList<QUrl> opened;
        // The opener is passed in, so the test records the URL and reports success without
        // starting a browser. For a refused target the list must stay empty, which shows that the
        // refusal comes before the opener is called.
        const bool result = chatOpenLink(target, [&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        QCOMPARE(result, opens);
        QCOMPARE(opened.size(), opens ? 1 : 0);
        QCOMPARE(chatLinkUrl(target).has_value(), opens);
    }

    void domains_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("unparsed");
        QTest::addColumn<QString>("domain");
        QTest::newRow("leading www.") << "https://www.example.com/a" << "" << "example.com";
        QTest::newRow("inner www.") << "https://news.www.example.com" << "" << "news.example.com";
        QTest::newRow("only the first") << "https://www.www.example.com" << "" << "www.example.com";
        QTest::newRow("no www.") << "https://docs.example.org/x" << "" << "docs.example.org";
        QTest::newRow("www. inside a label stays") << "https://awww.example.com" << "" << "awww.example.com";
        // This address parses as a relative path, so the result is the empty host and not the
        // fallback text. The second argument is returned only when the address cannot be parsed at
        // all, as in the two rows below.
        QTest::newRow("no scheme parses without a host") << "example.com/page" << "example.com/page" << "";
        QTest::newRow("unparsable web source") << "http://exa mple.com" << "http://exa mple.com" << "http://exa mple.com";
        QTest::newRow("unparsable image falls back to its source") << "https://[broken" << "Photo Site" << "Photo Site";
    }
    void domains()
    {
        QFETCH(QString, address);
        QFETCH(QString, unparsed);
        QFETCH(QString, domain);
        QCOMPARE(chatLinkDomain(address, unparsed), domain);
    }

    void faviconQueryIsBuiltFromValues()
    {
        // The domain holds characters that mean something in a query. Pasted in unescaped,
        // "a&sz=1#b" would end the domain at "a", add a second sz and turn "b" into a fragment.
        const QUrl url = chatFaviconUrl(QStringLiteral("https://icons.example"), QStringLiteral("a&sz=1#b"));
        QCOMPARE(url.host(), QStringLiteral("icons.example"));
        QCOMPARE(url.path(), QStringLiteral("/s2/favicons"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("domain"), QUrl::FullyDecoded), QStringLiteral("a&sz=1#b"));
        // Asking for all values of sz proves that there is exactly one, so the domain did not
        // smuggle in another.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("sz")), QStringList{QStringLiteral("32")});
        QVERIFY(chatFaviconUrl(QStringLiteral("https://icons.example"), QString()).isEmpty());
    }

    void styleSheetsAreSharedPerBrightnessAndScript()
    {
        // GIVEN the four pairs asked for once each
        const int before = chatMarkdownStyleCount();
        // Addresses are kept, not copies, because the rule under test is identity: a reference
        // handed out earlier must still point to the same sheet after others have been added.
        const MarkdownStyle *lightLatin = &chatMarkdownStyle(false, false);
        const MarkdownStyle *lightBurmese = &chatMarkdownStyle(false, true);
        const MarkdownStyle *darkLatin = &chatMarkdownStyle(true, false);
        const MarkdownStyle *darkBurmese = &chatMarkdownStyle(true, true);
        QCOMPARE(chatMarkdownStyleCount(), 4);
        // The count before may already be above 0 if a sheet was asked for earlier in the process,
        // so only its upper limit, one per pair of flags, can be checked.
        QVERIFY(before <= 4);

        // WHEN bubbles are built again many times
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(&chatMarkdownStyle(false, false), lightLatin);
            QCOMPARE(&chatMarkdownStyle(true, true), darkBurmese);
        }
        // THEN no sheet is built anew and the earlier ones stay where they were
        QCOMPARE(chatMarkdownStyleCount(), 4);
        QCOMPARE(&chatMarkdownStyle(false, true), lightBurmese);
        QCOMPARE(&chatMarkdownStyle(true, false), darkLatin);
        QCOMPARE(lightLatin->lineHeights.body, 22.0);
        QCOMPARE(lightBurmese->lineHeights.body, 26.0);
        QCOMPARE(darkLatin->lineHeights.headings[0], 24.0);
        QCOMPARE(darkBurmese->lineHeights.headings[1], 27.0);
        QCOMPARE(darkBurmese->lineHeights.headings[5], 26.0);
        QCOMPARE(lightLatin->lineHeights.table, 20.0);
        QCOMPARE(lightBurmese->lineHeights.table, 22.0);
    }

    void renderedBlocksCarryTheLineHeights()
    {
        QTextDocument document;
        renderMarkdown(&document, QStringLiteral("# Title\n\nBody line\nsoft broken\n\n- item\n\n| a |\n|---|\n| b |\n"),
                       chatMarkdownStyle(false, true));
        QList<qreal> heights;
        // Blocks without text are skipped, since QTextDocument also holds empty blocks around a
        // table, and these would add heights that belong to no visible line.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
            heights.append(block.blockFormat().lineHeight());
        }
        // In order these are the title, the paragraph, the list item, the table's header cell and
        // its body cell. The soft break adds no sixth entry, because both lines land in one block.
        // The outer parentheses keep the commas inside the braces from being read as macro
        // arguments.
        QCOMPARE(heights, (QList<qreal>{28, 26, 26, 22, 22}));
        // A single line break inside a paragraph reads as a space.
        QVERIFY(document.toPlainText().contains(QStringLiteral("Body line soft broken")));
    }

    void gridColumns_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("tiles");
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("2") << 2 << 2 << 2;
        // Columns stop at 3, so four images take a second row with one tile. With 12 images the
        // grid stops at 9 tiles, three full rows.
        QTest::newRow("4") << 4 << 3 << 4;
        QTest::newRow("12") << 12 << 3 << 9;
    }
    void gridColumns()
    {
        QFETCH(int, images);
        QFETCH(int, columns);
        QFETCH(int, tiles);
        QCOMPARE(chatImageGridColumns(images), columns);
        QCOMPARE(chatImageGridTileCount(images), tiles);
    }

    void citationChips_data()
    {
        QTest::addColumn<QList<NoteSource>>("sources");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<QList<CitationChip>>("chips");
        const NoteSource own{QStringLiteral("n1"), QStringLiteral("This note")};
        const NoteSource other{QStringLiteral("n2"), QStringLiteral("Other")};
        const NoteSource noId{QString(), QStringLiteral("Lost")};
        // An empty excluded id leaves out nothing. In the rows below, "n1" drops the note's own
        // source by id, which can leave no chips at all.
        QTest::newRow("none excluded") << QList<NoteSource>{own, other} << QString()
                                       << QList<CitationChip>{{"n1", "This note", true}, {"n2", "Other", true}};
        QTest::newRow("own note left out") << QList<NoteSource>{own, other} << QStringLiteral("n1")
                                           << QList<CitationChip>{{"n2", "Other", true}};
        QTest::newRow("only own gives no row") << QList<NoteSource>{own} << QStringLiteral("n1") << QList<CitationChip>{};
        // A source without an id keeps its chip and title, but the last field turns false because
        // there is no note to open.
        QTest::newRow("empty id not tappable") << QList<NoteSource>{noId} << QStringLiteral("n1")
                                               << QList<CitationChip>{{"", "Lost", false}};
    }
    void citationChips()
    {
        QFETCH(QList<NoteSource>, sources);
        QFETCH(QString, excluded);
        QFETCH(QList<CitationChip>, chips);
        QCOMPARE(chatCitationChips(sources, excluded), chips);
    }

    void typingDots_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QList<double>>("offsets");
        QTest::newRow("0") << 0.0 << QList<double>{0.0, 0.0, 0.0};
        // The non-zero offsets in these rows fit 8 × (value − 0.2 × dot): at 0.25, dot 0 gives 2.0
        // and dot 1 gives 0.4, while dot 2 has not started. By 0.5 dot 0 is back at 0.
        QTest::newRow("0.25") << 0.25 << QList<double>{2.0, 0.4, 0.0};
        QTest::newRow("0.5") << 0.5 << QList<double>{0.0, 2.4, 0.8};
    }
    void typingDots()
    {
        QFETCH(double, value);
        QFETCH(QList<double>, offsets);
        // An absolute tolerance is used because QCOMPARE compares doubles relative to their size,
        // which does not work well when a computed value should be 0.
        for (int dot = 0; dot < 3; ++dot)
            QVERIFY2(qAbs(chatTypingDotOffset(value, dot) - offsets.at(dot)) < 1e-9, qPrintable(QString::number(dot)));
        QVERIFY(qAbs(chatTypingDotOpacity(0) - (0.4 + 0.2 / 3)) < 1e-9);
        QVERIFY(qAbs(chatTypingDotOpacity(2) - 0.6) < 1e-9);
    }

    void lightboxCounterAndZoom()
    {
        // The index counts from 0 and the text from 1, so 8 of 12 reads "9 / 12". A single image
        // needs no counter and gives an empty text.
        QCOMPARE(chatLightboxCounter(8, 12), QStringLiteral("9 / 12"));
        QCOMPARE(chatLightboxCounter(0, 1), QString());
        QCOMPARE(chatClampZoom(0.1), 0.5);
        QCOMPARE(chatClampZoom(5), 3.0);
        QCOMPARE(chatSourcesCountText(english(), 1), QStringLiteral("1 Source"));
        QCOMPARE(chatSourcesCountText(english(), 3), QStringLiteral("3 Sources"));
    }
};

// The test class is declared in a .cpp file, so the .moc output has to be included after it;
// without that the Q_OBJECT code would be missing at link time.
QTEST_MAIN(TstChatBubbleRules)
#include "tst_chat_bubble_rules.moc"
