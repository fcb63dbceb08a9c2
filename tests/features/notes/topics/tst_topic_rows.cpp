/*
 * Checks how topic chips are split into rows, first as plain arithmetic in TopicRows and then in
 * TopicChipsLayout, which measures with a real font. The TopicRows tests pass in a measuring
 * function that reads a width out of the topic's own name, so the expected rows follow from
 * numbers and not from the fonts installed. Each _data slot fills a table, and Qt Test runs the
 * slot of the same name once per row. The last tests cover asking about a topic: the question's
 * wording, the lookup of an earlier chat and the event's properties.
 */
#include "core/l10n/app_localizations.h"
#include "features/notes/suggestions/note_suggestion_rules.h"
#include "features/notes/topics/topic_chips_layout.h"
#include "features/notes/topics/topic_questions.h"
#include "features/notes/topics/topic_rows.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

using Rows = QList<QList<int>>;

// Topics whose text widths are given: "w60" is 60 px wide. The chip adds 38 px around its text.
QStringList topicsOfWidths(const QList<int> &widths)
{
    QStringList topics;
    for (int width : widths)
        topics.append(QStringLiteral("w%1").arg(width));
    return topics;
}

// Drops the first letter and reads the rest as a number, so "w60" measures 60. A topic without a
// number there would measure 0, so use it only with topicsOfWidths.
qreal widthOf(const QString &topic)
{
    return topic.mid(1).toDouble();
}

// Written out here and not taken from the layout code: if the chip's padding changes, this number
// and the widths worked out in the tables below must follow.
constexpr int kChipRoom = 38;

} // namespace

class TestTopicRows : public QObject
{
    Q_OBJECT

private slots:
    // A text of 50 px gives a chip of 88 px. One of 400 px would need 438 px, so it is cut to the
    // 300 px offered.
    void chipWidthAddsRoomAndIsCappedAtTheWidth()
    {
        TopicRows rows(widthOf);
        rows.setTopics(topicsOfWidths({50, 400}));
        QCOMPARE(rows.chipWidth(0, 300), 50.0 + kChipRoom);
        QCOMPARE(rows.chipWidth(1, 300), 300.0);
    }

    // Counts the lines of a plain left-to-right wrap. An empty list still counts as one line, not
    // zero.
    void linesFor_data()
    {
        QTest::addColumn<QList<int>>("textWidths");
        QTest::addColumn<int>("n");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("lines");
        // Chips of 62 px take 68 px with their spacing: four fit in 272 px, the spacing after the last one
        // does not count against the line.
        QTest::newRow("no chips") << QList<int>{} << 0 << 300.0 << 1;
        QTest::newRow("three short chips on one line") << QList<int>{24, 24, 24} << 3 << 300.0 << 1;
        // Four chips and three gaps: 4 × 62 + 3 × 6 = 266 px.
        QTest::newRow("exact fit without the last spacing") << QList<int>{24, 24, 24, 24} << 4 << 266.0 << 1;
        QTest::newRow("one pixel short") << QList<int>{24, 24, 24, 24} << 4 << 265.0 << 2;
        // Two chips need 62 + 6 + 62 = 130 px, so they break at 100 px. Counting all four would
        // give four lines.
        QTest::newRow("only the first n count") << QList<int>{24, 24, 24, 24} << 2 << 100.0 << 2;
        QTest::newRow("a chip wider than the line takes a line of its own") << QList<int>{500, 24} << 2 << 200.0 << 2;
        // Each chip is 108 px, and two with their gap need 222 px, so no two share a line of 200
        // px.
        QTest::newRow("four wide chips") << QList<int>{70, 70, 70, 70} << 4 << 200.0 << 4;
    }
    void linesFor()
    {
        QFETCH(QList<int>, textWidths);
        QFETCH(int, n);
        QFETCH(qreal, width);
        QFETCH(int, lines);
        TopicRows rows(widthOf);
        rows.setTopics(topicsOfWidths(textWidths));
        QCOMPARE(rows.linesFor(n, width), lines);
    }

    void balancedRows_data()
    {
        QTest::addColumn<QList<int>>("textWidths");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<Rows>("rows");
        // The last row takes 108 + 6 + 108 = 222 px: a balanced row may be wider than the width
        // passed in.
        QTest::newRow("four chips wider than half") << QList<int>{70, 70, 70, 70} << 200.0 << Rows{{0}, {1}, {2, 3}};
        QTest::newRow("nine equal chips, three a row") << QList<int>{40, 40, 40, 40, 40, 40, 40, 40, 40} << 200.0
                                                     << Rows{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
        // All six chips would fit on one line here (658 of 1000 px), yet they are still split:
        // balancedRows does not ask whether wrapping would do. That choice shows in layoutFor.
        QTest::newRow("a long first chip") << QList<int>{300, 20, 20, 20, 20, 20} << 1000.0
                                           << Rows{{0}, {1, 2, 3}, {4, 5}};
        QTest::newRow("three chips, one a row") << QList<int>{10, 10, 10} << 100.0 << Rows{{0}, {1}, {2}};
        QTest::newRow("never more than three rows") << QList<int>{200, 200, 200, 200, 200} << 150.0
                                                    << Rows{{0, 1}, {2, 3}, {4}};
    }
    void balancedRows()
    {
        QFETCH(QList<int>, textWidths);
        QFETCH(qreal, width);
        QFETCH(Rows, rows);
        TopicRows layout(widthOf);
        layout.setTopics(topicsOfWidths(textWidths));
        QCOMPARE(layout.balancedRows(width), rows);
    }

    // Three chips of 108 px take three lines at 200 px and stay wrapped; a fourth would take a
    // fourth line, which switches to balanced rows. A wrapped layout lists its chips as one row,
    // so its rows do not tell where the lines break.
    void layoutWrapsWhileThreeLinesAreEnough()
    {
        TopicRows rows(widthOf);
        rows.setTopics(topicsOfWidths({70, 70, 70}));
        const TopicRows::Layout &wrap = rows.layoutFor(200);
        QVERIFY(!wrap.balanced);
        QCOMPARE(wrap.rows, (Rows{{0, 1, 2}}));

        // The first layout is held by reference, so it is checked before the topics change under
        // it.
        rows.setTopics(topicsOfWidths({70, 70, 70, 70}));
        const TopicRows::Layout &balanced = rows.layoutFor(200);
        QVERIFY(balanced.balanced);
        QCOMPARE(balanced.rows, (Rows{{0}, {1}, {2, 3}}));
        QCOMPARE(balanced.chipWidths, (QList<qreal>{108, 108, 108, 108}));
    }

    // Counts calls of the measuring function, the costly part of a layout. The five topics have
    // the same text and still count as five: the measuring is once per entry, not per distinct
    // text.
    void eachTopicIsMeasuredOnceAndTheSameWidthLaysOutNothing()
    {
        int measured = 0;
        TopicRows rows([&measured](const QString &topic) {
            ++measured;
            return widthOf(topic);
        });
        rows.setTopics(topicsOfWidths({70, 70, 70, 70, 70}));
        // GIVEN a layout that needed the balanced rows
        QVERIFY(rows.layoutFor(200).balanced);
        QCOMPARE(measured, 5);
        // WHEN the section gets the same width again, or another one THEN nothing is measured again
        rows.layoutFor(200);
        // Another width may change the cap and the rows, but not the text widths, so the count
        // must stay at 5.
        rows.layoutFor(320);
        QCOMPARE(measured, 5);
        // AND a new list of topics is measured afresh
        rows.setTopics(topicsOfWidths({10, 20}));
        rows.layoutFor(320);
        QCOMPARE(measured, 7);
    }

    void viewLayoutMeasuresInTheChipFontAndSkipsAResizeToTheSameWidth()
    {
        TopicChipsLayout layout;
        QCOMPARE(layout.font().pixelSize(), 13);
        QCOMPARE(layout.font().weight(), QFont::Medium);
        QSignalSpy widthChanges(&layout, &TopicChipsLayout::availableWidthChanged);
        QSignalSpy layoutChanges(&layout, &TopicChipsLayout::layoutChanged);
        layout.setTopics({QStringLiteral("Budget"), QStringLiteral("Hiring plan")});
        layout.setAvailableWidth(400);
        QCOMPARE(layout.measured(), 2);
        const QFontMetricsF metrics(layout.font());
        // The expected width comes from the layout's own font, so the check holds whatever font
        // the machine supplies. It needs a chip narrower than the 400 px available, or the cap
        // would apply.
        QCOMPARE(layout.chipWidths().at(0).toReal(), metrics.horizontalAdvance(QStringLiteral("Budget")) + kChipRoom);
        // Counts are taken after the first layout, so only signals from the repeated width matter.
        const int widthChangesBefore = int(widthChanges.count());
        const int layoutChangesBefore = int(layoutChanges.count());
        layout.setAvailableWidth(400);
        QCOMPARE(widthChanges.count(), widthChangesBefore);
        QCOMPARE(layoutChanges.count(), layoutChangesBefore);
        QCOMPARE(layout.measured(), 2);
    }

    // The topic's place in the sentence depends on the language, so a fixed prefix with the topic
    // added behind it would fail the second row.
    void question_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("en") << "en" << "What was said about Budget?";
        QTest::newRow("my: the topic first") << "my" << "Budget အကြောင်း ဘာတွေ ပြောခဲ့လဲ?";
    }
    void question()
    {
        QFETCH(QString, language);
        QFETCH(QString, question);
        QCOMPARE(topics::questionFor(lookupAppLocalizations(language), QStringLiteral("Budget")), question);
    }

    void askSession_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("found");
        // Both sides carry blanks, the question around it and the stored title behind it, so both
        // have to be trimmed before they are compared.
        QTest::newRow("a chat titled with the question, blanks aside") << " Budget? " << "chat";
        QTest::newRow("a document of that title is no earlier chat") << "Plan?" << "";
        QTest::newRow("a blank question finds nothing") << "  " << "";
        QTest::newRow("no session of that title") << "Other?" << "";
    }
    void askSession()
    {
        QFETCH(QString, question);
        QFETCH(QString, found);
        // Has no title, so a blank question that was trimmed and then compared could match it by
        // mistake.
        ChatSession untitled;
        untitled.id = QStringLiteral("untitled");
        ChatSession chat;
        chat.id = QStringLiteral("chat");
        chat.title = QStringLiteral("Budget?  ");
        ChatSession document;
        document.id = QStringLiteral("document");
        document.title = QStringLiteral("Plan?");
        document.kind = QStringLiteral("document");
        const std::optional<ChatSession> session = findAskSession({untitled, document, chat}, question);
        QCOMPARE(session ? session->id : QString(), found);
    }

    void askedEvent()
    {
        // The whole map is compared, so an extra property, such as the topic's text, would fail
        // too.
        QCOMPARE(topics::askedEventProperties(true),
                 (QVariantMap{{QStringLiteral("kind"), QStringLiteral("topic")}, {QStringLiteral("cached"), true}}));
    }
};

// Makes a GUI application, which the font metrics need.
QTEST_MAIN(TestTopicRows)
#include "tst_topic_rows.moc"
