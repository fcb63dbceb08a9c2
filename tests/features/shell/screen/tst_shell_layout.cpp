// The shell's layout rules: the bottom bar's items with the update badge, when the sidebar folds without a
// side page, and when the narrow record button gives way.
#include "features/shell/screen/shell_layout.h"

#include <QTest>

using namespace corvella;

// Checks three layout functions as plain calls, values in and result out, with no provider scope
// or QML behind them. Each test is a pair: the _data slot fills a table, and the slot of the same
// name runs once for each row. A row's name appears in the output when it fails, so it says which
// case broke.
class TestShellLayout : public QObject
{
    Q_OBJECT

private slots:
    void bottomBarItems_data();
    void bottomBarItems();
    void defaultFold_data();
    void defaultFold();
    void recordButtonShows_data();
    void recordButtonShows();
};

void TestShellLayout::bottomBarItems_data()
{
    QTest::addColumn<bool>("communityTab");
    QTest::addColumn<bool>("updateWaiting");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("fourthLabel");
    QTest::addColumn<QString>("fourthGlyph");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<QString>("hint");

    QTest::newRow("more") << false << false << "" << "More" << "squares-four" << false << "";
    QTest::newRow("more with update") << false << true << "2.4.0" << "More" << "squares-four" << true << "Version 2.4.0 is ready";
    // The empty version is put in as it stands, so the spaces on both sides of it remain and the
    // expected hint has two in a row.
    QTest::newRow("more with update without version") << false << true << "" << "More" << "squares-four" << true << "Version  is ready";
    QTest::newRow("community") << true << false << "" << "Community" << "chats-circle" << false << "";
    // The badge belongs to More: Community never carries it.
    QTest::newRow("community with update") << true << true << "2.4.0" << "Community" << "chats-circle" << false << "";
}

void TestShellLayout::bottomBarItems()
{
    // QFETCH finds a column by the variable's name and type, so a rename has to be made here and
    // in the _data slot together.
    QFETCH(bool, communityTab);
    QFETCH(bool, updateWaiting);
    QFETCH(QString, version);
    QFETCH(QString, fourthLabel);
    QFETCH(QString, fourthGlyph);
    QFETCH(bool, badge);
    QFETCH(QString, hint);

    const QList<ShellNavItem> items = shellBottomBarItems(communityTab, updateWaiting, version);
    // A failed QCOMPARE leaves the function, so the indexing below is not reached with a shorter
    // list.
    QCOMPARE(items.size(), 4);
    const QStringList glyphs{items[0].glyph, items[1].glyph, items[2].glyph};
    QCOMPARE(glyphs, (QStringList{"house-simple", "notepad", "sparkle"}));
    // An item's branch equals its position in the bar, whichever item is fourth.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(items[i].branch, i);
    // Holds for the rows with an update waiting too: only the fourth item may carry the badge.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!items[i].badge);
    QCOMPARE(items[3].label, fourthLabel);
    QCOMPARE(items[3].glyph, fourthGlyph);
    QCOMPARE(items[3].badge, badge);
    QCOMPARE(items[3].hint, hint);
}

void TestShellLayout::defaultFold_data()
{
    QTest::addColumn<int>("branch");
    QTest::addColumn<bool>("communityTab");
    QTest::addColumn<bool>("fold");

    QTest::newRow("home") << 0 << false << false;
    QTest::newRow("notes") << 1 << false << false;
    QTest::newRow("ask ai") << 2 << false << true;
    QTest::newRow("ask ai with community") << 2 << true << true;
    // Branch 3 is the one the flag decides: it folds as More and stays open as Community, while
    // branch 2 folds either way.
    QTest::newRow("more") << 3 << false << true;
    QTest::newRow("community") << 3 << true << false;
}

void TestShellLayout::defaultFold()
{
    QFETCH(int, branch);
    QFETCH(bool, communityTab);
    QFETCH(bool, fold);
    QCOMPARE(shellDefaultFold(branch, communityTab), fold);
}

void TestShellLayout::recordButtonShows_data()
{
    QTest::addColumn<bool>("sheetOpen");
    QTest::addColumn<bool>("expanded");
    // The column is a double, so the rows write 0.0 rather than 0: Qt Test requires the streamed
    // type to match the column.
    QTest::addColumn<double>("keyboard");
    QTest::addColumn<bool>("shows");

    QTest::newRow("plain") << false << false << 0.0 << true;
    // This row and the next set one flag each, showing that either is enough to hide the button.
    QTest::newRow("sheet open") << true << false << 0.0 << false;
    QTest::newRow("expanded") << false << true << 0.0 << false;
    // The limit is inclusive: a keyboard height of 80 still leaves the button, 81 hides it.
    QTest::newRow("keyboard 80") << false << false << 80.0 << true;
    QTest::newRow("keyboard 81") << false << false << 81.0 << false;
}

void TestShellLayout::recordButtonShows()
{
    QFETCH(bool, sheetOpen);
    QFETCH(bool, expanded);
    QFETCH(double, keyboard);
    QFETCH(bool, shows);
    QCOMPARE(shellShowsRecordButton(sheetOpen, expanded, keyboard), shows);
}

// Runs on a QCoreApplication without a GUI, which is enough because no window or item is created.
QTEST_GUILESS_MAIN(TestShellLayout)
#include "tst_shell_layout.moc"
