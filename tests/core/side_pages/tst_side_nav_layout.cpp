#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_page_insets.h"
#include "preferences/preferences.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

void runSync(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace

class TestSideNavLayout : public QObject
{
    Q_OBJECT
private slots:
    void railAndWidthFollowTheWindow_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<bool>("rail");
        QTest::addColumn<double>("width");
        QTest::newRow("599: no sidebar") << 599.0 << false << false << true << 0.0;
        QTest::newRow("600: rail") << 600.0 << false << false << true << 84.0;
        QTest::newRow("904: rail whatever collapsed says") << 904.0 << false << false << true << 84.0;
        QTest::newRow("905: full") << 905.0 << false << false << false << 264.0;
        QTest::newRow("905 collapsed: rail") << 905.0 << true << false << true << 84.0;
        QTest::newRow("905 folding: rail") << 905.0 << false << true << true << 84.0;
        QTest::newRow("1099 folding: rail") << 1099.0 << false << true << true << 84.0;
        QTest::newRow("1100 folding: full") << 1100.0 << false << true << false << 264.0;
        QTest::newRow("1400 collapsed: rail") << 1400.0 << true << false << true << 84.0;
        QTest::newRow("1400 collapsed and folding: rail") << 1400.0 << true << true << true << 84.0;
    }
    void railAndWidthFollowTheWindow()
    {
        QFETCH(double, window);
        QFETCH(bool, collapsed);
        QFETCH(bool, fold);
        QFETCH(bool, rail);
        QFETCH(double, width);
        QCOMPARE(sideNavIsRail(collapsed, fold, window), rail);
        QCOMPARE(sideNavWidth(collapsed, window, fold), width);
    }

    void insetsOfASidePage_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<double>("window");
        QTest::addColumn<bool>("foldNav");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<double>("dock");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("safeBottom");
        QTest::addColumn<double>("area");
        QTest::newRow("beside the full sidebar") << false << 1200.0 << false << false << 0.0 << 264.0 << 0.0 << 20.0 << 936.0;
        QTest::newRow("first route: nothing beside it") << true << 1200.0 << false << false << 0.0 << 0.0 << 0.0 << 20.0 << 1200.0;
        QTest::newRow("dock 120 drops the safe area") << false << 1200.0 << false << false << 120.0 << 264.0 << 120.0 << 0.0 << 936.0;
        QTest::newRow("folding page at 1000 beside the rail") << false << 1000.0 << true << false << 0.0 << 84.0 << 0.0 << 20.0 << 916.0;
        QTest::newRow("folding page at 1100 beside the full sidebar") << false << 1100.0 << true << false << 0.0 << 264.0 << 0.0 << 20.0 << 836.0;
        QTest::newRow("collapsed") << false << 1200.0 << false << true << 0.0 << 84.0 << 0.0 << 20.0 << 1116.0;
        QTest::newRow("narrowed below 600") << false << 580.0 << false << false << 0.0 << 0.0 << 0.0 << 20.0 << 580.0;
    }
    void insetsOfASidePage()
    {
        QFETCH(bool, first);
        QFETCH(double, window);
        QFETCH(bool, foldNav);
        QFETCH(bool, collapsed);
        QFETCH(double, dock);
        QFETCH(double, left);
        QFETCH(double, bottom);
        QFETCH(double, safeBottom);
        QFETCH(double, area);
        const SidePageInsets insets = sidePageInsets(first, window, foldNav, collapsed, dock, 20);
        QCOMPARE(insets.left, left);
        QCOMPARE(insets.bottom, bottom);
        QCOMPARE(insets.contentSafeBottom, safeBottom);
        QCOMPARE(insets.areaWidth, area);
    }

    void restoreReadsTheStoredFlag_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("nothing stored") << QString() << false;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        // A value of another type reads as missing.
        QTest::newRow("text") << "text" << false;
    }
    void restoreReadsTheStoredFlag()
    {
        QFETCH(QString, stored);
        QFETCH(bool, collapsed);
        QTemporaryDir dir;
        Preferences preferences(dir.filePath("prefs.ini"));
        if (stored == QLatin1String("true") || stored == QLatin1String("false"))
            preferences.setBool(SideNavLayout::kCollapsedKey, stored == QLatin1String("true"));
        else if (!stored.isEmpty())
            preferences.setString(SideNavLayout::kCollapsedKey, stored);
        SideNavLayout layout(&preferences);
        runSync(layout.restore());
        QCOMPARE(layout.collapsed(), collapsed);
    }

    void toggleFlipsAtOnceAndIsStoredLater()
    {
        // GIVEN a sidebar restored expanded
        QTemporaryDir dir;
        const QString file = dir.filePath("prefs.ini");
        Preferences preferences(file);
        SideNavLayout layout(&preferences);
        runSync(layout.restore());
        QSignalSpy changed(&layout, &SideNavLayout::collapsedChanged);

        // WHEN it is toggled
        layout.toggle();

        // THEN it is collapsed at once, and a later start restores it collapsed
        QVERIFY(layout.collapsed());
        QCOMPARE(changed.size(), 1);
        QTRY_COMPARE(Preferences(file).getBool(SideNavLayout::kCollapsedKey), std::optional<bool>(true));
        Preferences again(file);
        SideNavLayout restarted(&again);
        runSync(restarted.restore());
        QVERIFY(restarted.collapsed());

        // AND toggling back stores false
        layout.toggle();
        QTRY_COMPARE(Preferences(file).getBool(SideNavLayout::kCollapsedKey), std::optional<bool>(false));
    }

    void withoutPreferencesToggleStillWorks()
    {
        SideNavLayout layout(nullptr);
        runSync(layout.restore());
        QVERIFY(!layout.collapsed());
        layout.toggle();
        QVERIFY(layout.collapsed());
    }
};

QTEST_GUILESS_MAIN(TestSideNavLayout)
#include "tst_side_nav_layout.moc"
