/*
 * Checks the measurements that loginLayoutFor derives from a width, a height and a Burmese flag.
 * Each test is a pair: Qt Test runs the _data slot first to fill a table, then calls the slot of
 * the same name once per row, and QFETCH reads that row's columns by name. Rows sit on both sides
 * of each width or height limit, so a limit that moves by one unit fails a named row. No state
 * passes from one row to the next.
 */
#include "features/auth/login_layout.h"

#include <QtTest>

using namespace corvella;

class TestLoginLayout : public QObject
{
    Q_OBJECT
private slots:
    void kindByWidth_data();
    void kindByWidth();
    void illustration_data();
    void illustration();
    void promiseByLanguage_data();
    void promiseByLanguage();
    void wideShowcaseWidth_data();
    void wideShowcaseWidth();
};

void TestLoginLayout::kindByWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("pillHeight");
    QTest::addColumn<double>("brandSize");
    // 599.5 is still a phone while 600 is a tablet, so the width must be compared as a fraction.
    // Rounding it first would turn 599.5 into 600 and fail that row.
    QTest::newRow("320 phone") << 320.0 << int(LoginLayout::phoneKind) << 50.0 << 28.0;
    QTest::newRow("599 phone") << 599.0 << int(LoginLayout::phoneKind) << 50.0 << 28.0;
    QTest::newRow("599.5 phone") << 599.5 << int(LoginLayout::phoneKind) << 50.0 << 28.0;
    QTest::newRow("600 tablet") << 600.0 << int(LoginLayout::tabletKind) << 54.0 << 34.0;
    QTest::newRow("904 tablet") << 904.0 << int(LoginLayout::tabletKind) << 54.0 << 34.0;
    QTest::newRow("905 wide") << 905.0 << int(LoginLayout::wideKind) << 54.0 << 34.0;
    QTest::newRow("1920 wide") << 1920.0 << int(LoginLayout::wideKind) << 54.0 << 34.0;
}

void TestLoginLayout::kindByWidth()
{
    QFETCH(double, width);
    QFETCH(int, kind);
    QFETCH(double, pillHeight);
    QFETCH(double, brandSize);
    // Kind, pill height and brand size must not depend on the language, so each row is checked
    // with the flag off and on.
    for (bool burmese : {false, true}) {
        const LoginLayout layout = loginLayoutFor(width, 800, burmese);
        QCOMPARE(layout.kind, kind);
        QCOMPARE(layout.pillHeight, pillHeight);
        QCOMPARE(layout.brandSize, brandSize);
    }
}

void TestLoginLayout::illustration_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("burmese");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("dense");
    // The height at which a phone stops being dense depends on the language: at 760 English is
    // already roomy but Burmese is still dense, and Burmese stays dense at 900. The scale follows
    // height alone, going from 1.0 to 1.15 at 900 in both languages.
    QTest::newRow("phone 759 en dense") << 390.0 << 759.0 << false << 1.0 << true;
    QTest::newRow("phone 760 en roomy") << 390.0 << 760.0 << false << 1.0 << false;
    QTest::newRow("phone 760 my dense") << 390.0 << 760.0 << true << 1.0 << true;
    QTest::newRow("phone 899 en") << 390.0 << 899.0 << false << 1.0 << false;
    QTest::newRow("phone 900 en larger") << 390.0 << 900.0 << false << 1.15 << false;
    QTest::newRow("phone 900 my larger dense") << 390.0 << 900.0 << true << 1.15 << true;
    QTest::newRow("tablet 1099") << 800.0 << 1099.0 << false << 1.1 << false;
    QTest::newRow("tablet 1100") << 800.0 << 1100.0 << false << 1.3 << false;
    // Even a short tablet in Burmese is not dense, which separates it from the phone rows. Tablets
    // change scale at 1100 instead of 900, and the wide row keeps 1.2 at a height of only 500.
    QTest::newRow("tablet short my") << 800.0 << 500.0 << true << 1.1 << false;
    QTest::newRow("wide any height") << 1280.0 << 500.0 << true << 1.2 << false;
}

void TestLoginLayout::illustration()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, burmese);
    QFETCH(double, scale);
    QFETCH(bool, dense);
    const LoginLayout layout = loginLayoutFor(width, height, burmese);
    QCOMPARE(layout.proofScale, scale);
    QCOMPARE(layout.proofDense, dense);
}

void TestLoginLayout::promiseByLanguage_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("burmese");
    QTest::addColumn<double>("titleSize");
    QTest::addColumn<double>("letterSpacing");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<bool>("subtitle");
    QTest::addColumn<double>("subtitleSize");
    QTest::addColumn<double>("gap");
    // Burmese marks under the title's last line reach below it: the subtitle stands further off.
    QTest::addColumn<double>("subtitleGap");
    // Values follow the order of the addColumn calls above, so a column added in the middle means
    // editing every row.
    QTest::newRow("wide en") << 1280.0 << false << 38.0 << -0.3 << 1.15 << false << true << 14.5 << 28.0 << 4.0;
    QTest::newRow("wide my") << 1280.0 << true << 34.0 << 0.0 << 1.45 << false << true << 13.5 << 28.0 << 14.0;
    QTest::newRow("tablet en") << 700.0 << false << 34.0 << -0.3 << 1.15 << true << true << 14.5 << 26.0 << 4.0;
    QTest::newRow("tablet my") << 700.0 << true << 30.0 << 0.0 << 1.45 << true << true << 13.5 << 26.0 << 14.0;
    // Phones hide the subtitle, yet its size and gap still carry the values of their language.
    QTest::newRow("phone en") << 390.0 << false << 25.0 << -0.3 << 1.15 << false << false << 14.5 << 10.0 << 4.0;
    QTest::newRow("phone my") << 390.0 << true << 21.0 << 0.0 << 1.45 << false << false << 13.5 << 8.0 << 14.0;
}

void TestLoginLayout::promiseByLanguage()
{
    QFETCH(double, width);
    QFETCH(bool, burmese);
    const LoginLayout layout = loginLayoutFor(width, 800, burmese);
    // QTEST fetches the named column itself and compares it, so these columns need no QFETCH.
    QTEST(layout.titleSize, "titleSize");
    QTEST(layout.titleLetterSpacing, "letterSpacing");
    QTEST(layout.titleLineHeight, "lineHeight");
    QTEST(layout.titleCentered, "centered");
    QTEST(layout.subtitleShown, "subtitle");
    QTEST(layout.subtitleSize, "subtitleSize");
    QTEST(layout.promiseGap, "gap");
    QTEST(layout.subtitleGap, "subtitleGap");
}

void TestLoginLayout::wideShowcaseWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("showcase");
    // The showcase takes 52% of the width up to 680. At 1280 that is 665.6, and at 1400 it would
    // be 728, so the limit applies.
    QTest::newRow("905 is 52%") << 905.0 << 905.0 * 0.52;
    QTest::newRow("1280 is 52%") << 1280.0 << 665.6;
    QTest::newRow("1400 clamps to 680") << 1400.0 << 680.0;
}

void TestLoginLayout::wideShowcaseWidth()
{
    QFETCH(double, width);
    QFETCH(double, showcase);
    QCOMPARE(loginLayoutFor(width, 800, false).showcaseWidth, showcase);
}

QTEST_GUILESS_MAIN(TestLoginLayout)
#include "tst_login_layout.moc"
