/*
 * Checks the pure rules behind the extracted sections without any Qt Quick item or backend. Most
 * tests are tables: a _data slot lists the named cases, and the slot of the same name runs once
 * for each row and fetches its columns by name. Sections are built from raw JSON through the same
 * parser the models offer, and the layout functions are then asked what to show, offer or
 * announce. Open editors are passed around as string keys, so the key formats checked at the end
 * are what the folding and visibility cases rest on.
 */
#include "core/l10n/app_localizations.h"
#include "features/notes/extraction/extraction_layout.h"
#include "domain/notes/models/note.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace corvella;
namespace layout = extraction_layout;

namespace {

// JSON the parser turns down becomes an empty extraction, so a case without any sections can run
// through the same checks.
OverviewExtraction extractionOf(const QJsonObject &raw)
{
    return OverviewExtraction::fromJson(raw).value_or(OverviewExtraction());
}

QJsonArray lines(int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(QStringLiteral("Line %1").arg(i + 1));
    return array;
}

} // namespace

// The rules the extracted sections follow: folding, which sections show and which the add picker offers,
// the order in which a correction announces itself, and when a word is offered for the whole note.
class TestExtractionLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // openIndex counts from zero and is the row being edited, with -1 for none; "shown" is the
    // number of visible rows.
    void folding_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("openIndex");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("showAll");

        QTest::newRow("six rows all show") << 6 << false << -1 << 6 << false;
        // Folding starts at seven rows and leaves five, so a fold hides at least two rows; six
        // rows are shown whole instead of hiding just one.
        QTest::newRow("seven rows fold to five") << 7 << false << -1 << 5 << true;
        QTest::newRow("expanded shows all") << 7 << true << -1 << 7 << false;
        // Index 4 is the fifth row, the last one still visible when folded, so its editor needs no
        // unfolding.
        QTest::newRow("editing the fifth row keeps the fold") << 7 << false << 4 << 5 << true;
        // Index 5 is the first row the fold would hide. All seven rows are shown so that the open
        // editor stays in view, and the button goes away although the user did not expand the
        // section.
        QTest::newRow("editing the sixth row forces open") << 7 << false << 5 << 7 << false;
        QTest::newRow("editing the last row forces open") << 12 << false << 11 << 12 << false;
    }
    void folding()
    {
        QFETCH(int, rows);
        QFETCH(bool, expanded);
        QFETCH(int, openIndex);
        QFETCH(int, shown);
        QFETCH(bool, showAll);

        QStringList keys;
        // The keys must be made by the same function the sections use, because the open row is
        // found by comparing keys, not indexes.
        for (int i = 0; i < rows; ++i)
            keys << layout::rowKey(extractionSections::decisions, i, QStringLiteral("Line %1").arg(i + 1));
        const bool forced = layout::forcedOpen(keys, openIndex >= 0 ? keys.at(openIndex) : QString());
        QCOMPARE(layout::shownRowCount(rows, expanded, forced), shown);
        QCOMPARE(layout::showsShowAll(rows, expanded, forced), showAll);
    }

    // "shown" and "picker" are compared as ordered lists, so a section in the wrong place fails as
    // well as a missing one.
    void visibility_data()
    {
        QTest::addColumn<QJsonObject>("raw");
        QTest::addColumn<QString>("openKey");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("picker");

        // Leaves out questions, keyPoints and takeaways, which are then exactly what the picker
        // should offer.
        const QJsonObject someOfEach{{"actionItems", QJsonArray{QJsonObject{{"id", "a1"}, {"text", "Call Jon"}}}},
                                     {"decisions", lines(1)},
                                     {"qa", QJsonArray{QJsonObject{{"question", "When?"}}}},
                                     {"quotes", lines(1)}};
        QTest::newRow("sections with lines, picker in table order")
            << someOfEach << QString()
            << QStringList{"actionItems", "decisions", "qa", "quotes"}
            << QStringList{"questions", "keyPoints", "takeaways"};
        // The open key "add#keyPoints" makes the empty section appear at its usual place, between
        // decisions and qa, and takes it off the picker so that it is not offered twice.
        QTest::newRow("an empty section being added to shows")
            << someOfEach << QStringLiteral("add#keyPoints")
            << QStringList{"actionItems", "decisions", "keyPoints", "qa", "quotes"}
            << QStringList{"questions", "takeaways"};
        QTest::newRow("all four present: no add button")
            << QJsonObject{{"decisions", lines(1)}, {"questions", lines(1)}, {"keyPoints", lines(1)}, {"takeaways", lines(2)}}
            << QString() << QStringList{"decisions", "questions", "keyPoints", "takeaways"} << QStringList{};
        // The open key brings the empty quotes section into view, but the picker stays empty: it
        // deals only with the other sections.
        QTest::newRow("quotes and Q&A are never offered")
            << QJsonObject{{"decisions", lines(1)}, {"questions", lines(1)}, {"keyPoints", lines(1)}, {"takeaways", lines(1)}}
            << QStringLiteral("add#quotes") << QStringList{"decisions", "questions", "keyPoints", "takeaways", "quotes"}
            << QStringList{};
    }
    void visibility()
    {
        QFETCH(QJsonObject, raw);
        QFETCH(QString, openKey);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, picker);

        const OverviewExtraction extraction = extractionOf(raw);
        QCOMPARE(layout::shownSections(extraction, openKey), shown);
        QCOMPARE(layout::hiddenPickerSections(extraction, openKey), picker);
    }

    // What the undo of a removed line writes: the line at its old place, clamped to what the section holds
    // by then, and the section made again when it had gone.
    void undoPutsTheLineBack_data()
    {
        QTest::addColumn<QJsonObject>("raw");
        QTest::addColumn<int>("oldIndex");
        QTest::addColumn<QJsonArray>("expected");

        // Index 1 is still inside the section, so "B" goes between "A" and "C edited", and the
        // edit made in the meantime is kept.
        QTest::newRow("old index after other edits")
            << QJsonObject{{"decisions", QJsonArray{"A", "C edited", "D"}}} << 1
            << QJsonArray{"A", "B", "C edited", "D"};
        // Index 3 lies past the single remaining line and is clamped to 1, which puts "B" at the
        // end.
        QTest::newRow("end of a shorter section")
            << QJsonObject{{"decisions", QJsonArray{"A"}}} << 3 << QJsonArray{"A", "B"};
        // There is no decisions list left, so index 2 becomes 0 in a new one. "K" is missing from
        // the expected lines because only decisions is compared.
        QTest::newRow("section made again")
            << QJsonObject{{"keyPoints", QJsonArray{"K"}}} << 2 << QJsonArray{"B"};
        QTest::newRow("note without any extraction") << QJsonObject{} << 0 << QJsonArray{"B"};
    }
    void undoPutsTheLineBack()
    {
        QFETCH(QJsonObject, raw);
        QFETCH(int, oldIndex);
        QFETCH(QJsonArray, expected);

        const OverviewExtraction extraction = extractionOf(raw);
        const std::optional<QJsonObject> written =
            extraction.addStringItem(qint64(oldIndex), extractionSections::decisions, QStringLiteral("B"));
        // Leaves the test when nothing was returned, so the next line does not read an empty
        // optional.
        QVERIFY(written);
        QCOMPARE(written->value("decisions").toArray(), expected);
    }

    // The steps are compared in order. When they apply, capture comes first, then divergence, then
    // propagation, and one closing message ends the list.
    void announcementOrder_data()
    {
        QTest::addColumn<bool>("substitution");
        QTest::addColumn<bool>("diverged");
        QTest::addColumn<bool>("captured");
        QTest::addColumn<QStringList>("steps");

        QTest::newRow("plain rewrite") << false << false << false << QStringList{"toast"};
        QTest::newRow("diverged to-do, no word") << false << true << false << QStringList{"divergence", "toast"};
        QTest::newRow("word captured")
            << true << false << true << QStringList{"capture", "propagation", "snackbar"};
        // A word that could not be captured still goes through the capture and propagation steps;
        // only the closing message changes, from snackbar to toast.
        QTest::newRow("word not captured") << true << false << false << QStringList{"capture", "propagation", "toast"};
        // The to-do question comes between the two word steps, and a single snackbar closes the
        // whole correction.
        QTest::newRow("word and diverged to-do")
            << true << true << true << QStringList{"capture", "divergence", "propagation", "snackbar"};
    }
    void announcementOrder()
    {
        QFETCH(bool, substitution);
        QFETCH(bool, diverged);
        QFETCH(bool, captured);
        QFETCH(QStringList, steps);
        QCOMPARE(layout::itemEditAnnouncements(substitution, diverged, captured), steps);
    }

    void propagationOffer_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<bool>("offered");

        QTest::newRow("online, whole word") << true << "Then Jon said yes." << true;
        QTest::newRow("offline") << false << "Then Jon said yes." << false;
        // "Jon" occurs in "Jonathan" only as a part, so replacing it across the note would damage
        // another word.
        QTest::newRow("only inside another word") << true << "Then Jonathan said yes." << false;
        // The search respects case: "jon" does not count as an occurrence of "Jon".
        QTest::newRow("only the case matches") << true << "then jon said yes." << false;
    }
    void propagationOffer()
    {
        QFETCH(bool, online);
        QFETCH(QString, transcript);
        QFETCH(bool, offered);
        const Note note = Note::fromJson(QJsonObject{{"id", "n1"}, {"user_id", "u1"}, {"title", "Weekly"}, {"original_text", transcript},
                                                     {"created_at", "2026-01-01T00:00:00Z"},
                                                     {"updated_at", "2026-01-01T00:00:00Z"}});
        // The pair holds the word replaced and its replacement. The transcript is searched for the
        // first, "Jon", since it does not yet contain "John".
        QCOMPARE(layout::mayOfferPropagation(online, note, {QStringLiteral("Jon"), QStringLiteral("John")}), offered);
    }

    void addedToTodo()
    {
        const AppLocalizations &english = lookupAppLocalizations(QStringLiteral("en"));
        // A single item is announced without a number; from two on, the count leads the text.
        QCOMPARE(layout::addedToTodo(english, 1), QStringLiteral("Added to To-do"));
        QCOMPARE(layout::addedToTodo(english, 2), QStringLiteral("2 added to To-do"));
        // Checks only that the other language also starts with the digit 2 and a space, so its
        // translation can change without breaking the test.
        QVERIFY(layout::addedToTodo(lookupAppLocalizations(QStringLiteral("my")), 2).startsWith(QStringLiteral("2 ")));
    }

    void keys()
    {
        // The index is part of the key, so two lines with the same text in one section still get
        // different keys.
        QCOMPARE(layout::rowKey(extractionSections::decisions, 2, QStringLiteral("Ship v1")), QStringLiteral("decisions#2#Ship v1"));
        // With the first member empty, the question itself identifies the row.
        QCOMPARE(layout::qaKey(OverviewQA{std::nullopt, QStringLiteral("When?")}), QStringLiteral("qa#When?"));
        // Here the key is made from "a1" and the text does not enter it, so rewording the item
        // keeps its key.
        QCOMPARE(layout::actionItemKey(OverviewActionItem{QStringLiteral("a1"), QStringLiteral("Call")}),
                 QStringLiteral("actionItems#a1"));
    }
};

// The layout rules need no window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestExtractionLayout)
#include "tst_extraction_layout.moc"
