/*
 * Checks the decisions of the styles screen as plain functions, with values in and values out and
 * no provider or backend behind them. Most tests are tables whose rows name one case each, and
 * small helpers build items that differ only in their level. The last test feeds in exceptions the
 * way a failed request would deliver them, to tell a duplicate row from other failures.
 */
#include "features/styles/styles_screen_cards.h"
#include "features/styles/styles_screen_rules.h"

#include "backend_client/backend_errors.h"
#include "core/l10n/current_app_locale.h"

#include <QTest>

using namespace corvella;
using namespace corvella::styles_screen;

namespace {

// The id doubles as the title and the remaining fields stay empty or zero, so only the level can
// make two items differ in a result.
StyleItem levelled(const QString &id, const std::optional<QString> &level)
{
    return StyleItem{id, StyleSource::styleTemplate, id, QString(), level, std::nullopt, 0};
}

// Keeps the order of the items, so a comparison with the result checks the order as well as the
// selection.
QStringList idsOfItems(const QList<StyleItem> &items)
{
    QStringList out;
    for (const StyleItem &i : items)
        out << i.id;
    return out;
}

// One item per stored spelling a level may come with.
QList<StyleItem> spellings()
{
    // The ids repeat the spelling where they can; spaced stands for a level with a leading blank
    // and none for an item without a level.
    return {levelled("HIGH", QStringLiteral("HIGH")), levelled("high", QStringLiteral("high")),
            levelled("Pro", QStringLiteral("Pro")), levelled("PRO", QStringLiteral("PRO")),
            levelled("Expert", QStringLiteral("Expert")), levelled("spaced", QStringLiteral(" high")),
            levelled("none", std::nullopt), levelled("Med", QStringLiteral("Med")), levelled("light", QStringLiteral("light"))};
}

} // namespace

// Lets the enum be a column of a test table and be fetched again. The macro has to stand outside
// any namespace, hence the full name.
Q_DECLARE_METATYPE(corvella::styles_screen::StyleToggleState)

// What the "My Styles" screen decides from the lists it is given: the level filter and marks, the catalogue
// toggles and their busy flags, the stars, and what counts as a row that is there already.
class TestStylesScreenRules : public QObject
{
    Q_OBJECT

private slots:
    // Labels such as All and Medium come from the current locale, which is shared by the whole
    // process.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentAppLocale(std::nullopt); }

    void levelFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("All keeps every item, in order")
            << QString() << QStringList{"HIGH", "high", "Pro", "PRO", "Expert", "spaced", "none", "Med", "light"};
        // Case does not matter and pro counts as high, but blanks are not trimmed. Expert belongs
        // to no level, so it appears under All and under none of the three filters.
        QTest::newRow("High: every spelling of high and pro, not a spaced one")
            << "HIGH" << QStringList{"HIGH", "high", "Pro", "PRO"};
        QTest::newRow("Medium: Med") << "MEDIUM" << QStringList{"Med"};
        QTest::newRow("Low: light") << "LOW" << QStringList{"light"};
    }
    void levelFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        // The table writes "no filter" as an empty string; the function expects nullopt for it,
        // not an empty key.
        const std::optional<QString> key = filter.isEmpty() ? std::nullopt : std::optional<QString>(filter);
        QCOMPARE(idsOfItems(applyLevelFilterItems(spellings(), key)), expected);
    }

    void levelMarks_data()
    {
        // A QVariant, so that an invalid one can stand for a level that is absent, which is
        // different from a text that matches no known level.
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("key");
        QTest::newRow("pro is High") << QVariant("pro") << true << "High" << "HIGH";
        QTest::newRow("MED is Medium") << QVariant("MED") << true << "Medium" << "MEDIUM";
        // The key is filled only for a recognised level. With an empty key the mark is still
        // shown, and its label is the stored text unchanged.
        QTest::newRow("Expert keeps its text, in grey") << QVariant("Expert") << true << "Expert" << "";
        QTest::newRow("a spaced level keeps its text") << QVariant(" high") << true << " high" << "";
        QTest::newRow("no level, no mark") << QVariant() << false << "" << "";
    }
    void levelMarks()
    {
        QFETCH(QVariant, level);
        QFETCH(bool, shown);
        QFETCH(QString, label);
        QFETCH(QString, key);
        const std::optional<QString> stored = level.isValid() ? std::optional<QString>(level.toString()) : std::nullopt;
        const QVariantMap card = styleCardMap(levelled("a", stored), false);
        QCOMPARE(card.value("hasLevel").toBool(), shown);
        QCOMPARE(card.value("levelLabel").toString(), label);
        QCOMPARE(card.value("levelKey").toString(), key);
    }

    // Collects the keys of all selected chips instead of looking at one, so a second selected chip
    // would fail the comparison.
    void levelChipsFollowTheFilter()
    {
        const QVariantList chips = levelChips(QStringLiteral("MEDIUM"));
        QStringList labels;
        QStringList selected;
        for (const QVariant &chip : chips) {
            labels << chip.toMap().value("label").toString();
            if (chip.toMap().value("selected").toBool())
                selected << chip.toMap().value("key").toString();
        }
        QCOMPARE(labels, (QStringList{"All", "Low", "Medium", "High"}));
        QCOMPARE(selected, QStringList{"MEDIUM"});
        // Without a filter the first chip, All, is the selected one.
        QVERIFY(levelChips(std::nullopt).first().toMap().value("selected").toBool());
    }

    void toggleStates_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<StyleToggleState>("expected");
        // The order of the questions matters: loaded comes first, then whether the library holds
        // the style, then whether it is in use. So a style in use that the library does not hold
        // can still be added, and only all three together give the lock.
        QTest::newRow("library not loaded") << false << false << false << StyleToggleState::unavailable;
        QTest::newRow("not loaded, even the style in use") << false << true << true << StyleToggleState::unavailable;
        QTest::newRow("not in the library") << true << false << false << StyleToggleState::add;
        QTest::newRow("in use but not in the library") << true << false << true << StyleToggleState::add;
        QTest::newRow("in the library") << true << true << false << StyleToggleState::remove;
        QTest::newRow("in the library and in use") << true << true << true << StyleToggleState::lockedDefault;
    }
    void toggleStates()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, holds);
        QFETCH(bool, inUse);
        QFETCH(StyleToggleState, expected);
        QCOMPARE(toggleState(loaded, holds, inUse), expected);
    }

    void busyFlag_data()
    {
        QTest::addColumn<StyleToggleState>("before");
        QTest::addColumn<StyleToggleState>("now");
        QTest::addColumn<bool>("wasLoading");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("keeps");
        // Right after a tap neither the state nor the loading flag has changed yet, and the ring
        // must survive that gap before the reload starts.
        QTest::newRow("nothing changed") << StyleToggleState::add << StyleToggleState::add << false << false << true;
        QTest::newRow("the reload started") << StyleToggleState::add << StyleToggleState::add << false << true << true;
        QTest::newRow("still reloading") << StyleToggleState::add << StyleToggleState::add << true << true << true;
        // Loading went from true to false while the state is still add, so nothing more will come
        // of this change. The flag is dropped, or the ring would turn forever.
        QTest::newRow("the reload ended") << StyleToggleState::add << StyleToggleState::add << true << false << false;
        // A moved state ends the wait at once, even though a reload is still running.
        QTest::newRow("the state moved") << StyleToggleState::add << StyleToggleState::remove << true << true << false;
        QTest::newRow("removed") << StyleToggleState::remove << StyleToggleState::add << false << false << false;
    }
    void busyFlag()
    {
        QFETCH(StyleToggleState, before);
        QFETCH(StyleToggleState, now);
        QFETCH(bool, wasLoading);
        QFETCH(bool, loading);
        QFETCH(bool, keeps);
        QCOMPARE(keepsBusy(before, now, wasLoading, loading), keeps);
    }

    void stars()
    {
        // A star is enabled only when its first argument is false and no save is running; either
        // one alone is enough to disable it.
        QVERIFY(starEnabled(false, std::nullopt));
        QVERIFY(!starEnabled(true, std::nullopt));
        // While any save runs every star waits, also the one of another style.
        QVERIFY(!starEnabled(false, QStringLiteral("email")));
    }

    void categories()
    {
        // b has no category, so it is found only when no category is asked for.
        const QList<StyleTemplate> templates{{"a", "a", QString(), QStringLiteral("work"), std::nullopt, 1},
                                             {"b", "b", QString(), std::nullopt, std::nullopt, 2},
                                             {"c", "c", QString(), QStringLiteral("school"), std::nullopt, 3}};
        QCOMPARE(templatesInCategory(templates, std::nullopt).size(), 3);
        const QList<StyleTemplate> work = templatesInCategory(templates, QStringLiteral("work"));
        QCOMPARE(work.size(), 1);
        QCOMPARE(work.first().id, QStringLiteral("a"));
        // A category without templates gives an empty list, not the full one.
        QVERIFY(templatesInCategory(templates, QStringLiteral("creative")).isEmpty());
    }

    void duplicateRows()
    {
        // Wraps the error in an exception_ptr, the form in which a caught failure can be passed on
        // and examined later.
        const auto failure = [](int status, const QString &code) {
            return std::make_exception_ptr(PostgrestError(QStringLiteral("refused"), status, code));
        };
        // Of the two backend refusals here only the one with code 23505, a unique violation,
        // counts as a duplicate.
        QVERIFY(isDuplicateRow(failure(409, QStringLiteral("23505"))));
        QVERIFY(!isDuplicateRow(failure(403, QStringLiteral("42501"))));
        // An exception of another type has no code to compare; it has to give false and must not
        // escape from the function.
        QVERIFY(!isDuplicateRow(std::make_exception_ptr(std::runtime_error("network"))));
        // No exception at all also gives false. Rethrowing a null exception_ptr is undefined
        // behaviour, so the function must test for it before it looks inside.
        QVERIFY(!isDuplicateRow(nullptr));
    }
};

// Nothing here needs a window or an item, so a core application is enough.
QTEST_GUILESS_MAIN(TestStylesScreenRules)
#include "tst_styles_screen_rules.moc"
