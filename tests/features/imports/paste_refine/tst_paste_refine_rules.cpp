/*
 * Checks the pure text rules behind the paste screen with Qt data tables, where each _data slot
 * fills the rows that the slot of the same name then runs one by one. The rules take all their
 * input as arguments, so a row is a complete case and rows can be added or reordered freely.
 */
#include "features/imports/paste_refine/paste_refine_rules.h"

#include <QTest>

using namespace corvella;

class TestPasteRefineRules : public QObject
{
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString sixty(60, QLatin1Char('a'));
        QTest::newRow("60 characters stay whole") << sixty << sixty;
        // The cut keeps 60 characters and then adds the ellipsis, so a cut title is 61 long.
        QTest::newRow("61 characters are cut") << sixty + "b" << sixty + QStringLiteral("\u2026");
        QTest::newRow("only the first line") << "Shopping\nmilk\neggs" << "Shopping";
        QTest::newRow("first line trimmed") << "  Plan for Monday  \nrest" << "Plan for Monday";
        QTest::newRow("blank first line") << "\nSecond line" << "";
        // Trimming comes before the length check: 3 + 60 + 3 characters shrink to 60, so nothing
        // is cut.
        QTest::newRow("cut after trimming") << "   " + sixty + "   " << sixty;
    }
    void title()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(textNoteTitle(text), title);
    }

    void needsSave_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lastSaved");
        QTest::addColumn<bool>("save");
        QTest::newRow("new text") << "hello" << "" << true;
        // Text of spaces alone counts as empty, so no note is made for it.
        QTest::newRow("empty") << "   " << "" << false;
        QTest::newRow("unchanged") << "hello" << "hello" << false;
        QTest::newRow("trailing space only") << "hello " << "hello" << false;
        QTest::newRow("changed") << "hello there" << "hello" << true;
    }
    void needsSave()
    {
        QFETCH(QString, text);
        QFETCH(QString, lastSaved);
        QFETCH(bool, save);
        QCOMPARE(textNeedsSave(text, lastSaved), save);
    }

    void pasteOverSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("cursor");
        // The cursor ends behind the pasted text: start 1 plus the two characters of "XY" gives 3.
        QTest::newRow("at the caret") << "ab" << 1 << 1 << "aXYb" << 3;
        QTest::newRow("over the selection") << "abcd" << 1 << 3 << "aXYd" << 3;
        QTest::newRow("no valid selection goes to the end") << "ab" << -1 << -1 << "abXY" << 4;
        // A range that ends past the text is dropped as a whole, not clamped; clamping 1 to 9
        // would have given "aXY".
        QTest::newRow("range past the text goes to the end") << "ab" << 1 << 9 << "abXY" << 4;
        QTest::newRow("empty field") << "" << 0 << 0 << "XY" << 2;
    }
    void pasteOverSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, result);
        QFETCH(int, cursor);
        const PastedText pasted = corvella::pasteOverSelection(text, QStringLiteral("XY"), start, end);
        QCOMPARE(pasted.text, result);
        QCOMPARE(pasted.cursor, cursor);
    }
};

QTEST_GUILESS_MAIN(TestPasteRefineRules)
#include "tst_paste_refine_rules.moc"
