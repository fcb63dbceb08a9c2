/*
 * Checks the functions of the word search with data tables and short cases, without a store or a
 * network. A query is split into terms; deviceMatches() scores notes by them, highlightRanges()
 * gives the places to mark in a text, and snippetFor() cuts an excerpt round a hit. Finding and
 * marking follow different rules: a term counts anywhere in a note but, in Latin text, is marked
 * at word starts. Positions and lengths are UTF-16 code units, which is why the excerpt rows with
 * Burmese signs and emoji watch where a cut falls.
 */
#include "features/search/utils/search_text.h"
#include "features/search/utils/searchable_note.h"
#include "search_test_notes.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

Q_DECLARE_METATYPE(QList<corvella::HighlightRange>)

namespace {

// Each unit given is one position in the text, so expected ranges can be counted from the lists
// below: kLu is two long and kYone four.
QString myanmar(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

// "အလုပ်" (work) and "ရုံး" (office): clusters အ, လု, ပ် and ရုံး.
const QString kA = myanmar({0x1021});
const QString kLu = myanmar({0x101C, 0x102F});
const QString kPa = myanmar({0x1015, 0x103A});
const QString kYone = myanmar({0x101B, 0x102F, 0x1036, 0x1038});

QList<HighlightRange> ranges(std::initializer_list<std::pair<qsizetype, qsizetype>> pairs)
{
    QList<HighlightRange> result;
    for (const auto &[start, end] : pairs)
        result.append(HighlightRange{start, end});
    return result;
}

// A text of `length` characters of the filler word "lorem " (spaces at 5, 11, 17 ...), with the word "target"
// at `at`, a space on either side.
QString textWithHitAt(qsizetype at, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("lorem ");
    text.truncate(length);
    // Eight characters go out and eight come in, so the length stays as asked. This holds while
    // `at` is at least 1 and at + 7 does not exceed the length.
    text.replace(at - 1, 8, QStringLiteral(" target "));
    return text;
}

} // namespace

// The word search's pure functions: terms, ranking, highlights and excerpts.
class TestSearchText : public QObject
{
    Q_OBJECT
private slots:
    void splitsOnEveryWhiteSpace_data();
    void splitsOnEveryWhiteSpace();
    void keepsPunctuationAndRepeats();

    void scoresAndRanks_data();
    void scoresAndRanks();
    void capsAtThirtyAndCountsAll();
    void fieldsHoldTermsAsTheTextDoes_data();
    void fieldsHoldTermsAsTheTextDoes();

    void highlights_data();
    void highlights();

    void cutsSnippets_data();
    void cutsSnippets();
    void takesTheFirstFieldWithAHit();
};

void TestSearchText::splitsOnEveryWhiteSpace_data()
{
    QTest::addColumn<char16_t>("space");
    QTest::addColumn<bool>("splits");

    const char16_t spaces[] = {0x20,   0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002,
                               0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F,
                               0x205F, 0x3000, 0xFEFF};
    for (char16_t space : spaces)
        QTest::addRow("U+%04X", unsigned(space)) << space << true;
    QTest::newRow("U+0085 next line") << char16_t(0x85) << false;
    QTest::newRow("U+200B zero width space") << char16_t(0x200B) << false;
}

void TestSearchText::splitsOnEveryWhiteSpace()
{
    QFETCH(char16_t, space);
    QFETCH(bool, splits);

    // One space in front, two in the middle and one at the end: a splitting character must yield
    // no empty terms. With one that does not split, the whole lower-cased query is expected as a
    // single term.
    const QString query = QChar(space) + QStringLiteral("Budget") + QChar(space) + QChar(space) + QStringLiteral("Team")
                          + QChar(space);
    const QStringList expected = splits ? QStringList{"budget", "team"} : QStringList{query.toLower()};
    QCOMPARE(searchTerms(query), expected);
}

void TestSearchText::keepsPunctuationAndRepeats()
{
    QCOMPARE(searchTerms(QStringLiteral("Hello, hello WORLD!")), QStringList({"hello,", "hello", "world!"}));
    QCOMPARE(searchTerms(QStringLiteral("   ")), QStringList());
    QCOMPARE(deviceMatches({searchNote("n1", "anything")}, QStringLiteral(" \t ")).total, 0);
}

// A term gives 3 points in the title, 2 in the summary and 1 in the body texts, and the points of
// the terms are added. For "alpha alpha beta", A gets 3 + 3 + 1 = 7 and B gets 1 + 1 + 3 = 5, so A
// leads although B has the later update.
void TestSearchText::scoresAndRanks_data()
{
    QTest::addColumn<QList<Note>>("notes");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("title 3 beats summary 2 beats body 1")
        << QList<Note>{searchNote("body", "x", {}, "plan"), searchNote("title", "Plan"),
                       searchNote("summary", "x", QStringLiteral("the plan"))}
        << "PLAN" << QStringList{"title", "summary", "body"};
    QTest::newRow("both texts count once: 1 + 1 loses to summary 2")
        << QList<Note>{searchNote("texts", "x", {}, "plan a", "plan b"),
                       searchNote("summary", "x", QStringLiteral("plan"), {}, {}, -100)}
        << "plan" << QStringList{"summary", "texts"};
    QTest::newRow("title 3 + summary 2 beats title 3 + body 1")
        << QList<Note>{searchNote("body", "Budget", {}, {}, "review", 50),
                       searchNote("summary", "Budget", QStringLiteral("review"))}
        << "budget Review" << QStringList{"summary", "body"};
    QTest::newRow("a term in no field drops the note")
        << QList<Note>{searchNote("n1", "budget"), searchNote("n2", "budget review")} << "budget review"
        << QStringList{"n2"};
    // Counted once, both notes would score 4 and the newer one would lead.
    QTest::newRow("a term typed twice counts twice")
        << QList<Note>{searchNote("A", "alpha", {}, "beta"), searchNote("B", "beta", {}, "alpha", {}, 10)}
        << "alpha alpha beta" << QStringList{"A", "B"};
    QTest::newRow("equal points: later update first")
        << QList<Note>{searchNote("old", "plan", {}, {}, {}, 1), searchNote("new", "plan", {}, {}, {}, 2)} << "plan"
        << QStringList{"new", "old"};
    QTest::newRow("equal points and update: as listed")
        << QList<Note>{searchNote("first", "plan", {}, {}, {}, 1), searchNote("second", "plan", {}, {}, {}, 1),
                       searchNote("third", "plan", {}, {}, {}, 1)}
        << "plan" << QStringList{"first", "second", "third"};
    // The term sits at position 3 of Concatenate. Such a note is found, although highlights()
    // expects no mark inside a word.
    QTest::newRow("substring anywhere, not only at word starts")
        << QList<Note>{searchNote("n1", "Concatenate")} << "cat" << QStringList{"n1"};
}

void TestSearchText::scoresAndRanks()
{
    QFETCH(QList<Note>, notes);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);

    const DeviceMatches matches = deviceMatches(notes, query);
    QCOMPARE(noteIds(matches.notes), expected);
    QCOMPARE(matches.total, expected.size());
    QVERIFY(!matches.capped());
}

// Notes 0 to 44 score the same, so the latest updates lead: 44 down to 15 makes thirty. The total
// counts the 45 that match before the cut and leaves out the one that does not.
void TestSearchText::capsAtThirtyAndCountsAll()
{
    QList<Note> notes;
    for (int i = 0; i < 45; ++i)
        notes.append(searchNote(QString::number(i), QStringLiteral("plan"), {}, {}, {}, i));
    notes.append(searchNote("other", "nothing"));

    const DeviceMatches matches = deviceMatches(notes, QStringLiteral("plan"));

    QCOMPARE(matches.notes.size(), 30);
    QCOMPARE(matches.total, 45);
    QVERIFY(matches.capped());
    QCOMPARE(matches.notes.first().id(), QStringLiteral("44"));
    QCOMPARE(matches.notes.last().id(), QStringLiteral("15"));
}

void TestSearchText::fieldsHoldTermsAsTheTextDoes_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("filler");

    QTest::newRow("one byte") << "q" << "abcdefgh";
    QTest::newRow("two bytes") << "qz" << "aqzaqaza";
    QTest::newRow("first and last byte agree, middle differs") << "budget" << "buddet budgex bxxxxt ";
    QTest::newRow("repeated bytes") << "aaab" << "aaaaaaaa";
    QTest::newRow("longer than a block") << "quarterly finance forecast" << "quarterly finance forecas ";
    QTest::newRow("Burmese") << QString::fromUtf8("\xE1\x80\x98\xE1\x80\x90\xE1\x80\xBA")
                             << QString::fromUtf8("\xE1\x80\x98\xE1\x80\x90 \xE1\x80\x90\xE1\x80\xBA");
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x81 ");
}

// The term at every place of texts longer and shorter than the sixteen bytes tried at once, and texts that
// only come close to it: a field holds it exactly when the text does.
void TestSearchText::fieldsHoldTermsAsTheTextDoes()
{
    QFETCH(QString, term);
    QFETCH(QString, filler);

    const SearchTerm prepared = SearchTerm::listFrom({term}).first();
    QString padding;
    for (int i = 0; i < 6; ++i)
        padding += filler;
    // Beyond the end of the padding left() gives the whole string, so the text stops growing. Six
    // times "abcdefgh" is 48 long: lengths 49 to 70 repeat that text, and places past its end put
    // the term last.
    for (qsizetype length = 0; length <= 70; ++length) {
        const QString text = padding.left(length);
        QCOMPARE(SearchableField::from(text).contains(prepared), text.contains(term));
        for (qsizetype at = 0; at <= length; ++at) {
            const QString holding = text.left(at) + term + text.mid(at);
            QVERIFY2(SearchableField::from(holding).contains(prepared), qPrintable(holding));
            // Cut by one code unit at either end, the term is no longer whole.
            const QString cut = holding.left(holding.size() - 1);
            // Compared with QString::contains() and not with false: the cut breaks a term standing
            // at that end, but with the term further in, just filler is lost and both must still
            // find it.
            QCOMPARE(SearchableField::from(cut).contains(prepared), cut.contains(term));
            QCOMPARE(SearchableField::from(holding.mid(1)).contains(prepared), holding.mid(1).contains(term));
        }
    }
}

void TestSearchText::highlights_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<HighlightRange>>("expected");

    QTest::newRow("inside a word: not marked") << "concatenate" << "cat" << QList<HighlightRange>{};
    QTest::newRow("at a word start: marked") << "a category" << "cat" << ranges({{2, 5}});
    QTest::newRow("after punctuation is a word start") << "(cat)" << "cat" << ranges({{1, 4}});
    // A two-letter term is marked when it is the whole query, here at 0 to 2 and 7 to 9. Beside
    // another term, as in the next row, it is not.
    QTest::newRow("two letters alone") << "AI and ai" << "ai" << ranges({{0, 2}, {7, 9}});
    QTest::newRow("two letters beside another term") << "ai ml" << "ai ml" << QList<HighlightRange>{};
    QTest::newRow("one letter never") << "a b c" << "a" << QList<HighlightRange>{};
    QTest::newRow("overlaps merge") << "notes" << "note notes" << ranges({{0, 5}});
    // The text is 1 + 2 + 2 = 5 long. The first term covers 0 to 3 and the second 3 to 5; they
    // meet without overlapping and still become one range.
    QTest::newRow("touching ranges join") << (kA + kLu + kPa) << (kA + kLu + QStringLiteral(" ") + kPa)
                                          << ranges({{0, 5}});
    QTest::newRow("duplicate terms once") << "plan" << "plan PLAN" << ranges({{0, 4}});
    QTest::newRow("empty text") << "" << "plan" << QList<HighlightRange>{};
    QTest::newRow("Burmese as typed, any position")
        << (QStringLiteral("x") + kA + kLu + kPa) << (kA + kLu) << ranges({{1, 4}});
    // The space before kPa keeps the whole term from being found. kYone and a space take positions
    // 0 to 4, so the two clusters kA and kLu lie at 5 to 8 and are marked together; kPa, left on
    // its own, is not.
    QTest::newRow("Burmese through two clusters")
        << (kYone + QStringLiteral(" ") + kA + kLu + QStringLiteral(" ") + kPa) << (kA + kLu + kPa)
        << ranges({{5, 8}});
    QTest::newRow("Burmese single clusters are never marked")
        << (kA + QStringLiteral(" ") + kLu + QStringLiteral(" ") + kPa) << (kA + kLu + kPa) << QList<HighlightRange>{};
    // Whether toLower() turns U+0130 into one unit or more is asked at run time. If the length
    // changes, positions in the lowered text no longer fit the original, so the text is searched
    // as typed and just the second word, 9 to 17, is found. If it does not, both words are marked.
    const QString dotted = QString::fromUtf8("\xC4\xB0stanbul istanbul");
    const bool lengthChanges = dotted.toLower().size() != dotted.size();
    QTest::newRow("U+0130: a text that changes length is searched as it is")
        << dotted << "istanbul"
        << (lengthChanges ? ranges({{9, 17}}) : ranges({{0, 8}, {9, 17}}));
}

void TestSearchText::highlights()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QList<HighlightRange>, expected);

    QCOMPARE(highlightRanges(text, query), expected);
}

// A window edge never separates a Burmese letter from its signs, nor the halves of a surrogate pair.
static void addJoinedCharacterRows()
{
    // A window start at 160 (no space near) that falls just before a Burmese sign moves back to its letter.
    QString signAtStart = QString(300, QLatin1Char('x'));
    // The hit is at 200 and the window would start 40 before it, at 160, between the letter and
    // its sign. It starts at 159 instead, and 159 + 141 reaches the end at 300, so no ellipsis
    // follows.
    signAtStart[159] = QChar(0x101C);
    signAtStart[160] = QChar(0x102F);
    signAtStart.replace(199, 7, QStringLiteral(" target"));
    QTest::newRow("Burmese sign at the start") << signAtStart << (QChar(0x2026) + signAtStart.mid(159, 141));

    // A window end at 220 that falls just before a vowel sign moves back so the letter and sign stay together.
    QString signAtEnd = QStringLiteral("target ") + QString(400, QLatin1Char('x'));
    // The window is 220 long and would end between the letter at 219 and the sign at 220. Moving
    // the end back leaves both out, whereas moving the start back in the row above keeps both.
    signAtEnd[219] = QChar(0x101C);
    signAtEnd[220] = QChar(0x102F);
    QTest::newRow("Burmese sign at the end") << signAtEnd << (signAtEnd.left(219) + QChar(0x2026));

    // The same for surrogate pairs: an emoji is never cut in half.
    QString pairAtEnd = QStringLiteral("target ") + QString(400, QLatin1Char('x'));
    pairAtEnd[219] = QChar(0xD83D);
    pairAtEnd[220] = QChar(0xDE00);
    QTest::newRow("surrogate pair at the end") << pairAtEnd << (pairAtEnd.left(219) + QChar(0x2026));
    QString pairAtStart = QString(300, QLatin1Char('x'));
    pairAtStart[159] = QChar(0xD83D);
    pairAtStart[160] = QChar(0xDE00);
    pairAtStart.replace(199, 7, QStringLiteral(" target"));
    QTest::newRow("surrogate pair at the start") << pairAtStart << (QChar(0x2026) + pairAtStart.mid(159, 141));
}

void TestSearchText::cutsSnippets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString at50 = textWithHitAt(50, 1000);
    QTest::newRow("hit at 50: from the start")
        << at50 << (at50.left(220).trimmed() + QChar(0x2026));
    // "lorem " repeats every 6 characters: the last space at or before 160 is at 155, five characters back.
    const QString at200 = textWithHitAt(200, 1000);
    QTest::newRow("hit at 200: after the last space before 160")
        << at200 << (QChar(0x2026) + at200.mid(156, 220).trimmed() + QChar(0x2026));
    // The one space is at 199, just before the hit at 200, so looking back from 160 finds none to
    // start after. 160 + 140 is the end of the text, hence no ellipsis behind.
    QString far = QString(300, QLatin1Char('x'));
    far.replace(199, 7, QStringLiteral(" target"));
    QTest::newRow("no space within 24: cut at 160")
        << far << (QChar(0x2026) + far.mid(160, 140));
    // Runs of spaces, line breaks and tabs become one space and the outer ones go; the text fits
    // the window, so no ellipsis is added.
    QTest::newRow("white space folded")
        << "  one\n\n\ttarget  two " << "one target two";
    addJoinedCharacterRows();
}

void TestSearchText::cutsSnippets()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const std::optional<SearchSnippet> snippet = snippetFor({text}, QStringLiteral("target"));
    QVERIFY(snippet);
    QCOMPARE(snippet->text, expected);
}

void TestSearchText::takesTheFirstFieldWithAHit()
{
    const QString query = QStringLiteral("budget");
    // No summary: the refined text, then the original text.
    QCOMPARE(snippetFor({std::nullopt, QStringLiteral("the budget"), QStringLiteral("budget too")}, query)->text,
             QStringLiteral("the budget"));
    QCOMPARE(snippetFor({QStringLiteral("no hit"), QStringLiteral("  "), QStringLiteral("budget too")}, query)->text,
             QStringLiteral("budget too"));
    // With no hit in the given fields the result is empty, so a caller has to test it before using
    // the text.
    QVERIFY(!snippetFor({QStringLiteral("nothing"), std::nullopt}, query));
}

QTEST_GUILESS_MAIN(TestSearchText)
#include "tst_search_text.moc"
