/*
 * Checks how the search screen turns its state into rows. chooseSearchBody picks one body from the
 * field and the queries, and idleRows, typingRows and submittedRows each build the list for a
 * body; the tests flatten or filter those lists and compare them with the expected text. Results
 * of a submitted search combine server hits, notes on the device and word matches, and a set of
 * seen ids, owned by the caller, carries knowledge from one build to the next. Fallback texts and
 * highlighting are also tested on their own.
 */
#include "expected_device_word.h"
#include "core/l10n/app_localizations.h"
#include "features/search/screen/search_highlight.h"
#include "features/search/screen/search_rows.h"
#include "features/search/screen/search_screen_texts.h"
#include "../search_test_notes.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

// These enums are used as data columns, and QTest stores column values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(corvella::SearchBody)
Q_DECLARE_METATYPE(corvella::SearchFallback)
Q_DECLARE_METATYPE(corvella::FallbackPlace)

namespace {

const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }

// The hits share one similarity, so it cannot decide between them. Summary and refined text stay
// unset unless a test fills them in.
SearchResult hit(const QString &id, const QString &title, const QString &original = {})
{
    SearchResult result;
    result.id = id;
    result.title = title;
    result.originalText = original;
    result.similarity = 0.7;
    return result;
}

// The ids start with w while countLines numbers its hits from s0, so the two sets never overlap
// and no row is merged away.
QList<Note> budgetNotes(int count)
{
    QList<Note> notes;
    for (int i = 0; i < count; ++i)
        notes.append(searchNote(QStringLiteral("w%1").arg(i), QStringLiteral("Budget %1").arg(i)));
    return notes;
}

// A row as "kind|text|detail", the parts a person reads.
QStringList describe(const QList<SearchRow> &rows)
{
    QStringList lines;
    for (const SearchRow &row : rows) {
        // The kind is written as its number, so expected lines such as "4|..." depend on the order
        // of the values in SearchRow::Kind. Inserting a value there shifts them.
        QString line = QString::number(int(row.kind)) + QLatin1Char('|') + row.text;
        if (!row.detail.isEmpty())
            line += QLatin1Char('|') + row.detail;
        lines << line;
    }
    return lines;
}

// Returns copies in their original order. The result therefore stays valid when the list passed in
// is a temporary, as in the loop of countLines.
QList<SearchRow> rowsOfKind(const QList<SearchRow> &rows, SearchRow::Kind kind)
{
    QList<SearchRow> found;
    for (const SearchRow &row : rows) {
        if (row.kind == kind)
            found.append(row);
    }
    return found;
}

} // namespace

// How the search screen's bodies are put together from the field, the query and what the searches found.
class TestSearchRows : public QObject
{
    Q_OBJECT
private slots:
    void bodyChoice_data();
    void bodyChoice();
    void countLines_data();
    void countLines();
    void fallbackTexts_data();
    void fallbackTexts();
    void highlightSegments_data();
    void highlightSegments();
    void markupNeverCarriesTheNotesOwnMarkup();
    void smartHitOnThisDeviceIsItsNoteCard_data();
    void smartHitOnThisDeviceIsItsNoteCard();
    void blankHitTitleIsUntitled();
    void hitWithoutHighlightShowsItsFirstText();
    void wordMatchThatIsAlsoASmartHitIsListedOnce();
    void deletedNotesHitDisappearsAndANeverSeenHitStays();
    void noResultsOffersRetryOnlyWithAFallback_data();
    void noResultsOffersRetryOnlyWithAFallback();
    void submittedWaitsForEveryPart_data();
    void submittedWaitsForEveryPart();
    void idleShowsRecentsOrExamples();
    void typingListsTheMatchesUnderTheByMeaningRow();
};

void TestSearchRows::bodyChoice_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("providerQuery");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SearchBody>("body");

    QTest::newRow("empty field") << "" << "" << "" << SearchBody::idle;
    // A field of spaces is idle even though a query is still submitted: the trimmed field is
    // looked at first.
    QTest::newRow("spaces only") << "   " << "budget" << "budget" << SearchBody::idle;
    QTest::newRow("field equals the submitted query") << "budget" << "budget" << "budget" << SearchBody::submitted;
    // Both sides are trimmed before they are compared, so stray spaces do not turn a submitted
    // search back into typing.
    QTest::newRow("spaces around both") << " budget " << "budget  " << "budget" << SearchBody::submitted;
    // The typed text may lag behind the field. "budget" is not yet "budget plan", but having some
    // typed text is enough for the typing body.
    QTest::newRow("typed after a submit") << "budget plan" << "budget" << "budget" << SearchBody::typing;
    QTest::newRow("typed, nothing submitted") << "bud" << "" << "bud" << SearchBody::typing;
    // The field has a letter, but the typed text is still empty and nothing is submitted, so there
    // is nothing to list yet.
    QTest::newRow("first keys before the pause") << "b" << "" << "" << SearchBody::blank;
    // Letter case counts in this comparison, so "Budget" is not the submitted "budget".
    QTest::newRow("capitals differ") << "Budget" << "budget" << "Budget" << SearchBody::typing;
}

void TestSearchRows::bodyChoice()
{
    QFETCH(QString, field);
    QFETCH(QString, providerQuery);
    QFETCH(QString, typed);
    QFETCH(SearchBody, body);
    QCOMPARE(chooseSearchBody(field, providerQuery, typed), body);
}

void TestSearchRows::countLines_data()
{
    QTest::addColumn<int>("fallback"); // -1: none
    QTest::addColumn<int>("smartHits");
    QTest::addColumn<int>("matchTotal");
    QTest::addColumn<int>("matchShown");
    QTest::addColumn<QStringList>("lines"); // every count line as "text|note"

    const int none = -1;
    QTest::newRow("4 hits sorted by relevance") << none << 4 << 0 << 0 << QStringList{"4 matches|Sorted by relevance"};
    // The note changes at five hits: four are "Sorted by relevance", five are "Showing the top 5".
    QTest::newRow("5 hits show the top 5") << none << 5 << 0 << 0 << QStringList{"5 matches|Showing the top 5"};
    QTest::newRow("1 hit takes the one form") << none << 1 << 0 << 0 << QStringList{"1 match|Sorted by relevance"};
    // Without a fallback the two groups get a line each. The second has no note, because all 3
    // word matches are shown.
    QTest::newRow("hits and other word matches")
        << none << 2 << 3 << 3 << QStringList{"2 matches|Sorted by relevance", "Also contains your words"};
    QTest::newRow("word matches capped") << none << 0 << 40 << 30 << QStringList{"Also contains your words|Showing the top 30"};
    // The line gives the total of 40, not the 30 notes listed; the note beside it tells how many
    // are shown.
    QTest::newRow("offline, 40 on this device")
        << int(SearchFallback::offline) << 0 << 40 << 30 << QStringList{QStringLiteral("40 notes on this %1|Showing the top 30").arg(expectedDeviceWord())};
    QTest::newRow("unreachable, 1 on this device")
        << int(SearchFallback::unreachable) << 0 << 1 << 1 << QStringList{QStringLiteral("1 note on this %1|Word matches").arg(expectedDeviceWord())};
    // With the words fallback, hits and word matches share one line: 2 + 3 = 5.
    QTest::newRow("words counts hits and word matches")
        << int(SearchFallback::words) << 2 << 3 << 3 << QStringList{"5 matches|Word matches"};
    // The sum uses the matches shown, not the total: 1 + 30 = 31, although 40 were found.
    QTest::newRow("words, capped") << int(SearchFallback::words) << 1 << 40 << 30 << QStringList{"31 matches|Showing the top 30"};
}

void TestSearchRows::countLines()
{
    QFETCH(int, fallback);
    QFETCH(int, smartHits);
    QFETCH(int, matchTotal);
    QFETCH(int, matchShown);
    QFETCH(QStringList, lines);

    SubmittedInputs inputs;
    inputs.query = QStringLiteral("budget");
    SearchOutcome outcome;
    for (int i = 0; i < smartHits; ++i)
        outcome.results.append(hit(QStringLiteral("s%1").arg(i), QStringLiteral("Budget talk")));
    // Only values from 0 up are turned into a fallback, so the -1 of the rows leaves it unset.
    if (fallback >= 0)
        outcome.fallback = SearchFallback(fallback);
    inputs.outcome = outcome;
    // An empty list means the device notes were read and there are none. Left unset, it would give
    // the loading row and no count lines.
    inputs.deviceNotes = QList<Note>{};
    inputs.matches = DeviceMatches{budgetNotes(matchShown), matchTotal};

    QSet<QString> seen;
    QStringList found;
    for (const SearchRow &row : rowsOfKind(submittedRows(en(), inputs, seen), SearchRow::Kind::countLine))
        found << (row.detail.isEmpty() ? row.text : row.text + QLatin1Char('|') + row.detail);
    QCOMPARE(found, lines);
}

void TestSearchRows::fallbackTexts_data()
{
    QTest::addColumn<SearchFallback>("fallback");
    QTest::addColumn<FallbackPlace>("place");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("startsWith");
    QTest::addColumn<bool>("blockedLine");

    const FallbackPlace notice = FallbackPlace::notice;
    // Named none for short, but it is the place shown when a search has no results.
    const FallbackPlace none = FallbackPlace::noResults;
    QTest::newRow("words notice") << SearchFallback::words << notice << true << "Showing notes that contain your words." << false;
    QTest::newRow("words no results") << SearchFallback::words << none << true << "Only exact words were checked. Search" << false;
    // A blocked verdict changes nothing while offline, nor for the words fallback; the extra line
    // goes with unreachable alone.
    QTest::newRow("offline notice, blocked verdict") << SearchFallback::offline << notice << true << QStringLiteral("You're offline — showing notes on this %1").arg(expectedDeviceWord()) << false;
    QTest::newRow("offline no results") << SearchFallback::offline << none << false << QStringLiteral("Only exact words were checked on this %1. Connect").arg(expectedDeviceWord()) << false;
    QTest::newRow("unreachable notice") << SearchFallback::unreachable << notice << false << "Smart search isn't reachable right now — showing" << false;
    QTest::newRow("unreachable notice, blocked") << SearchFallback::unreachable << notice << true << "Smart search isn't reachable right now — showing" << true;
    QTest::newRow("unreachable no results, blocked") << SearchFallback::unreachable << none << true << QStringLiteral("Only exact words were checked on this %1. Smart").arg(expectedDeviceWord()) << true;
}

void TestSearchRows::fallbackTexts()
{
    QFETCH(SearchFallback, fallback);
    QFETCH(FallbackPlace, place);
    QFETCH(bool, blocked);
    QFETCH(QString, startsWith);
    QFETCH(bool, blockedLine);

    const QString text = fallbackText(en(), fallback, place, blocked);
    // Only the start is compared, enough to tell the texts apart without repeating them whole.
    QVERIFY2(text.startsWith(startsWith), qPrintable(text));
    const QString line = QStringLiteral("\nYour internet is working, but this network is blocking Corvella's servers.");
    QCOMPARE(text.contains(line), blockedLine);

    // The Burmese text is a different text, never the English one.
    const QString burmese = fallbackText(lookupAppLocalizations(QStringLiteral("my")), fallback, place, blocked);
    QVERIFY(burmese != text);
    // The Burmese wording is not checked. Its line break stands for the extra line, so the other
    // Burmese texts must stay on one line.
    QCOMPARE(burmese.contains(QLatin1Char('\n')), blockedLine);
}

void TestSearchRows::highlightSegments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("runs"); // hits in brackets

    QTest::newRow("no hit") << "Holiday plan" << "budget" << QStringList{"Holiday plan"};
    QTest::newRow("hit at the start") << "Budget review" << "budget" << QStringList{"[Budget]", " review"};
    QTest::newRow("hit at the end") << "Team budget" << "budget" << QStringList{"Team ", "[budget]"};
    // Runs follow the order of the text, not of the query: "budget" comes first although "trip"
    // was typed first.
    QTest::newRow("two terms") << "The budget for the trip" << "trip budget"
                               << QStringList{"The ", "[budget]", " for the ", "[trip]"};
    // A term counts only at the start of a word, so the one inside "Rebudgeted" stays in the plain
    // run.
    QTest::newRow("only word starts") << "Rebudgeted budget" << "budget" << QStringList{"Rebudgeted ", "[budget]"};
    QTest::newRow("whole text") << "budget" << "budget" << QStringList{"[budget]"};
}

void TestSearchRows::highlightSegments()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QStringList, runs);

    QStringList found;
    QString joined;
    for (const HighlightRun &run : highlightRuns(text, query)) {
        found << (run.hit ? QLatin1Char('[') + run.text + QLatin1Char(']') : run.text);
        joined += run.text;
    }
    QCOMPARE(found, runs);
    // Joining the runs must give back the text exactly, so no character is lost, doubled or
    // changed in case when it is cut.
    QCOMPARE(joined, text);
}

void TestSearchRows::markupNeverCarriesTheNotesOwnMarkup()
{
    // Highlighting works on the raw text, and escaping is left to highlightMarkup. The tags of the
    // note must come out as plain characters, with the span around the hit as real markup.
    const QString markup = highlightMarkup(highlightRuns(QStringLiteral("<b>budget</b> & <img src=x>"), QStringLiteral("budget")),
                                           QStringLiteral("#d0f4f5"));
    QVERIFY2(!markup.contains(QStringLiteral("<b>")), qPrintable(markup));
    QVERIFY(!markup.contains(QStringLiteral("<img")));
    QVERIFY(markup.contains(QStringLiteral("&lt;b&gt;")));
    QVERIFY(markup.contains(QStringLiteral("&amp;")));
    // The hit is found although it directly follows a tag: the ">" before it ends the previous
    // word.
    QVERIFY(markup.contains(QStringLiteral("background-color:#d0f4f5\">budget</span>")));
}

void TestSearchRows::smartHitOnThisDeviceIsItsNoteCard_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("excerpt");

    // A hit in the title is already visible on the card, so no excerpt is needed to show it.
    QTest::newRow("title has the hit: no excerpt") << "Budget review" << "";
    QTest::newRow("hit only in the original text, past summary and refined text")
        << "Weekly call" << "We agreed the budget for spring.";
}

void TestSearchRows::smartHitOnThisDeviceIsItsNoteCard()
{
    QFETCH(QString, title);
    QFETCH(QString, excerpt);

    // Neither the summary nor the refined text holds "budget". In the "Weekly call" row the search
    // has to pass both to reach the original text.
    const Note onDevice = searchNote("n1", title, QStringLiteral("Summary of the call"), QStringLiteral("Refined notes"),
                                     QStringLiteral("We agreed the budget for spring."));
    SubmittedInputs inputs;
    inputs.query = QStringLiteral("budget");
    inputs.outcome = SearchOutcome{{hit("n1", QStringLiteral("Server title"))}, std::nullopt};
    inputs.deviceNotes = QList<Note>{onDevice};
    // The same note is also a word match, so the single row expected below shows that it is not
    // listed a second time.
    inputs.matches = DeviceMatches{{onDevice}, 1};

    QSet<QString> seen;
    const QList<SearchRow> results = rowsOfKind(submittedRows(en(), inputs, seen), SearchRow::Kind::noteResult);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().noteId, QStringLiteral("n1"));
    QVERIFY(results.first().note.has_value());
    // The card shows the title held on the device, not "Server title" from the hit.
    QCOMPARE(results.first().note->title(), title);
    QCOMPARE(results.first().excerpt, excerpt);
}

void TestSearchRows::blankHitTitleIsUntitled()
{
    SubmittedInputs inputs;
    inputs.query = QStringLiteral("budget");
    // The id is not among the device notes, so the hit becomes a smartResult row built from the
    // server's own fields.
    inputs.outcome = SearchOutcome{{hit("far", QStringLiteral("   "), QStringLiteral("budget notes"))}, std::nullopt};
    inputs.deviceNotes = QList<Note>{};
    inputs.matches = DeviceMatches{};

    QSet<QString> seen;
    const QList<SearchRow> results = rowsOfKind(submittedRows(en(), inputs, seen), SearchRow::Kind::smartResult);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().text, QStringLiteral("Untitled"));
    QCOMPARE(results.first().noteId, QStringLiteral("far"));
}

void TestSearchRows::hitWithoutHighlightShowsItsFirstText()
{
    SearchResult meaning = hit("far", QStringLiteral("Trip ideas"), QStringLiteral("Original words"));
    // Two spaces, not an empty summary, so the test covers text that is present but has nothing to
    // show.
    meaning.summary = QStringLiteral("  ");
    meaning.refinedText = QStringLiteral("**Refined** text about travel");
    SubmittedInputs inputs;
    // No text of the hit contains this word. There is no place to cut an excerpt around, and the
    // first text that is not blank is used.
    inputs.query = QStringLiteral("holiday");
    inputs.outcome = SearchOutcome{{meaning}, std::nullopt};
    inputs.deviceNotes = QList<Note>{};
    inputs.matches = DeviceMatches{};

    QSet<QString> seen;
    const QList<SearchRow> results = rowsOfKind(submittedRows(en(), inputs, seen), SearchRow::Kind::smartResult);
    QCOMPARE(results.size(), 1);
    // A blank summary is passed over; the refined text is shown whole, as plain text.
    QCOMPARE(results.first().excerpt, QStringLiteral("Refined text about travel"));
}

void TestSearchRows::wordMatchThatIsAlsoASmartHitIsListedOnce()
{
    const Note both = searchNote("n1", "Budget review");
    const Note wordsOnly = searchNote("n2", "Budget plan");
    SubmittedInputs inputs;
    inputs.query = QStringLiteral("budget");
    inputs.outcome = SearchOutcome{{hit("n1", QStringLiteral("Budget review"))}, std::nullopt};
    inputs.deviceNotes = QList<Note>{both, wordsOnly};
    inputs.matches = DeviceMatches{{both, wordsOnly}, 2};

    QSet<QString> seen;
    QStringList ids;
    for (const SearchRow &row : submittedRows(en(), inputs, seen)) {
        // Count lines and notices carry no note id, so only the result rows are collected.
        if (!row.noteId.isEmpty())
            ids << row.noteId;
    }
    // Hits come first and the remaining word matches follow; n1 keeps its place as a hit. The
    // parentheses stop the comma in the braces from splitting the macro's arguments.
    QCOMPARE(ids, QStringList({"n1", "n2"}));
}

void TestSearchRows::deletedNotesHitDisappearsAndANeverSeenHitStays()
{
    // GIVEN results with one hit on this device and one never on it
    const Note local = searchNote("local", "Budget review");
    SubmittedInputs inputs;
    inputs.query = QStringLiteral("budget");
    inputs.outcome = SearchOutcome{{hit("local", QStringLiteral("Budget review")), hit("far", QStringLiteral("Budget far away"))},
                                   std::nullopt};
    inputs.deviceNotes = QList<Note>{local};
    inputs.matches = DeviceMatches{{local}, 1};
    // One set serves both builds. The first records that "local" was on this device, and the
    // second uses that to drop its hit. With a fresh set, "local" would look just like "far" and
    // stay.
    QSet<QString> seen;
    QCOMPARE(rowsOfKind(submittedRows(en(), inputs, seen), SearchRow::Kind::noteResult).size(), 1);

    // WHEN the local note is deleted while the server still returns it
    inputs.deviceNotes = QList<Note>{};
    inputs.matches = DeviceMatches{};
    const QList<SearchRow> rows = submittedRows(en(), inputs, seen);

    // THEN only the hit never on this device is left
    QStringList ids;
    for (const SearchRow &row : rows) {
        if (!row.noteId.isEmpty())
            ids << row.noteId;
    }
    QCOMPARE(ids, QStringList{"far"});
    // The count follows the rows that are left: the server still returns two hits, but the line
    // says one.
    QCOMPARE(rowsOfKind(rows, SearchRow::Kind::countLine).first().text, QStringLiteral("1 match"));
}

void TestSearchRows::noResultsOffersRetryOnlyWithAFallback_data()
{
    QTest::addColumn<int>("fallback"); // -1: none; -2: no outcome at all
    QTest::addColumn<bool>("retry");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("detailStart");

    // An answer without a fallback is complete, so asking again is not offered and the text
    // suggests other words instead.
    QTest::newRow("plain empty answer") << -1 << false << false << "Try rephrasing in your own words —\nsemantic";
    QTest::newRow("words") << int(SearchFallback::words) << true << false << "Only exact words were checked. Search";
    QTest::newRow("offline") << int(SearchFallback::offline) << true << true << QStringLiteral("Only exact words were checked on this %1. Connect").arg(expectedDeviceWord());
    // With -2 the outcome stays unset. That is treated like a server that did not answer, with the
    // same text, retry and cloud icon.
    QTest::newRow("no outcome counts as unreachable") << -2 << true << true << QStringLiteral("Only exact words were checked on this %1. Smart").arg(expectedDeviceWord());
}

void TestSearchRows::noResultsOffersRetryOnlyWithAFallback()
{
    QFETCH(int, fallback);
    QFETCH(bool, retry);
    QFETCH(bool, cloud);
    QFETCH(QString, detailStart);

    SubmittedInputs inputs;
    inputs.query = QStringLiteral("zebra");
    if (fallback != -2)
        inputs.outcome = SearchOutcome{{}, fallback >= 0 ? std::optional(SearchFallback(fallback)) : std::nullopt};
    inputs.deviceNotes = QList<Note>{};
    inputs.matches = DeviceMatches{};

    QSet<QString> seen;
    const QList<SearchRow> rows = submittedRows(en(), inputs, seen);
    // The message stands alone: without any result there is no count line and no separate fallback
    // notice.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().kind, SearchRow::Kind::noResults);
    QCOMPARE(rows.first().text, QStringLiteral("Nothing matched “zebra”"));
    QVERIFY2(rows.first().detail.startsWith(detailStart), qPrintable(rows.first().detail));
    QCOMPARE(rows.first().offerRetry, retry);
    QCOMPARE(rows.first().cloudIcon, cloud);
}

void TestSearchRows::submittedWaitsForEveryPart_data()
{
    QTest::addColumn<bool>("outcomeLoading");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<bool>("loading");

    QTest::newRow("all there") << false << true << true << false;
    // An outcome from before is present in this row, but while a new one is loading it is not
    // shown.
    QTest::newRow("smart search asking again") << true << true << true << true;
    QTest::newRow("device notes not read yet") << false << false << true << true;
    // One missing part is enough to hold back the whole list, even though the hits have already
    // arrived.
    QTest::newRow("device matches not there yet") << false << true << false << true;
}

void TestSearchRows::submittedWaitsForEveryPart()
{
    QFETCH(bool, outcomeLoading);
    QFETCH(bool, notes);
    QFETCH(bool, matches);
    QFETCH(bool, loading);

    const Note local = searchNote("n1", "Budget review");
    SubmittedInputs inputs;
    inputs.query = QStringLiteral("budget");
    inputs.outcomeLoading = outcomeLoading;
    inputs.outcome = SearchOutcome{{hit("n1", QStringLiteral("Budget review"))}, std::nullopt};
    if (notes)
        inputs.deviceNotes = QList<Note>{local};
    if (matches)
        inputs.matches = DeviceMatches{{local}, 1};

    QSet<QString> seen;
    const QList<SearchRow> rows = submittedRows(en(), inputs, seen);
    QCOMPARE(rows.first().kind == SearchRow::Kind::loading, loading);
    // Loading is a single row that replaces the results. Once everything is there, a count line
    // and a note card make it more than one.
    QCOMPARE(rows.size() == 1, loading);
}

void TestSearchRows::idleShowsRecentsOrExamples()
{
    // The detail of a recent search is the label for removing it, so it names the query it belongs
    // to.
    QCOMPARE(describe(idleRows(en(), {"budget", "trip"})),
             QStringList({"0|Describe what you remember — exact words aren't needed.", "1|Recent",
                          "2|budget|Remove “budget” from recent searches", "2|trip|Remove “trip” from recent searches"}));
    // Without recent searches the header changes and example questions take their place; the hint
    // on top stays.
    QCOMPARE(describe(idleRows(en(), {})),
             QStringList({"0|Describe what you remember — exact words aren't needed.", "1|Try asking",
                          "3|Ideas worth revisiting", "3|Goals & plans", "3|Anything about travel"}));
    // Row 1 is the "Recent" header, and clearing is offered there, not on the separate searches.
    QVERIFY(idleRows(en(), {"budget"}).at(1).withClear);
}

void TestSearchRows::typingListsTheMatchesUnderTheByMeaningRow()
{
    // No value means the device has not answered yet, so only the by-meaning row appears and
    // nothing is said about missing notes.
    QCOMPARE(describe(typingRows(en(), QStringLiteral("budget"), std::nullopt)),
             QStringList({"4|Search by meaning for “budget”|budget"}));
    // An empty answer is different from no answer: the search is done, and the row says that no
    // note here has these words.
    QCOMPARE(describe(typingRows(en(), QStringLiteral("zebra"), DeviceMatches{})),
             QStringList({"4|Search by meaning for “zebra”|zebra", QStringLiteral("0|No notes on this %1 contain these words.").arg(expectedDeviceWord())}));
    // 30 notes are handed over with a total of 41. The line above them gives 41, and the cards
    // stop at the 30 supplied.
    const QList<SearchRow> capped = typingRows(en(), QStringLiteral("budget"), DeviceMatches{budgetNotes(30), 41});
    QCOMPARE(describe(capped.mid(0, 2)),
             QStringList({"4|Search by meaning for “budget”|budget", QStringLiteral("5|41 notes on this %1|Showing the top 30").arg(expectedDeviceWord())}));
    QCOMPARE(rowsOfKind(capped, SearchRow::Kind::noteResult).size(), 30);
}

// No window is created: the tests look at row data, never at painted rows.
QTEST_GUILESS_MAIN(TestSearchRows)
#include "tst_search_rows.moc"
