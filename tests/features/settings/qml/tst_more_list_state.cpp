/*
 * Checks the state behind the settings list without any backend: its title, its remembered scroll
 * offset and the texts it falls back to when attached to an empty set of sources. The offset is
 * static, shared by all MoreListState objects, and the locale is process-wide, so init() puts both
 * back before each test. Without that, a result would depend on which tests ran earlier.
 */
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/more_list_state.h"

#include <QTest>

using namespace corvella;

class TestMoreListState : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        MoreListState::resetPaneScrollOffset();
    }

    void theTitleSaysWhereTheListStands()
    {
        MoreListState list;
        list.attach({});
        QCOMPARE(list.title(), "More");
        list.setSelectedRow(QStringLiteral("notifications"));
        QCOMPARE(list.title(), "Settings");
        // The same object is asked again without a new attach(), so the title has to follow the
        // locale of the moment.
        setCurrentAppLocale(QStringLiteral("my"));
        QCOMPARE(list.title(), "ဆက်တင်များ");
    }

    void theOffsetIsKeptInThePane()
    {
        // GIVEN a list in the pane scrolled down
        MoreListState first;
        first.setSelectedRow(QStringLiteral("account"));
        QCOMPARE(first.startOffset(), 0.0);
        first.saveOffset(340);
        // WHEN another row's frame builds a new list, THEN it starts where the first was
        MoreListState second;
        second.setSelectedRow(QStringLiteral("notifications"));
        // The offset belongs to the pane, not to the row: 340 was saved under "account" and is
        // read under "notifications".
        QCOMPARE(second.startOffset(), 340.0);
    }

    void aListStandingAloneNeitherReadsNorWritesTheOffset()
    {
        MoreListState pane;
        pane.setSelectedRow(QStringLiteral("account"));
        pane.saveOffset(120);
        // Having no selected row is what makes this list stand alone. It starts at 0 although 120
        // is stored, and its 600 is dropped.
        MoreListState alone;
        QCOMPARE(alone.startOffset(), 0.0);
        alone.saveOffset(600);
        QCOMPARE(MoreListState::paneScrollOffset(), 120.0);
    }

    void withoutSourcesTheListStillReads()
    {
        MoreListState list;
        list.attach({});
        QCOMPARE(list.accountTitle(), "Account");
        QCOMPARE(list.rewardsSubtitle(), QString());
        QVERIFY(!list.updateBadge());
        QVERIFY(!list.dictationShown());
        QCOMPARE(list.versionLine(), "Corvella");
        // Nothing known about the tour: no badge flashes up.
        QVERIFY(list.tourOpened());
        QCOMPARE(list.textScaleLabels(), (QStringList{"Small", "Default", "Large", "XL", "2XL"}));
    }
};

QTEST_GUILESS_MAIN(TestMoreListState)
#include "tst_more_list_state.moc"
