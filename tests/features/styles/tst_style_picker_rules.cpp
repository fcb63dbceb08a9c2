/*
 * Covers the rules behind two style pickers, as functions that take lists and choices and return
 * rows, states or labels. One group filters and sorts the user's library and the catalogue by
 * level or category; the other fills the refinement tabs, decides what an empty tab shows and
 * words the submit button. Small builders make the input, and most results are reduced to ids so
 * that content and order are compared in one step. The locale is the only state shared between
 * tests.
 */
#include "features/styles/refinement_rules.h"
#include "features/styles/style_look.h"
#include "features/styles/style_picker_rules.h"

#include "core/l10n/current_app_locale.h"

#include <QTest>

using namespace corvella;

namespace {

// The id doubles as the name, and custom switches the source, which matters to the rule on adding
// to the library.
StyleItem item(const QString &id, int order, const std::optional<QString> &level = std::nullopt, bool custom = false)
{
    return StyleItem{id, custom ? StyleSource::custom : StyleSource::styleTemplate, id, QString(), level, std::nullopt, order};
}

// An empty name falls back to the id; only the lookup by selection needs names that differ.
StyleTemplate templ(const QString &id, int order, const std::optional<QString> &category = std::nullopt,
                    const QString &name = QString())
{
    return StyleTemplate{id, name.isEmpty() ? id : name, QString(), category, std::nullopt, order};
}

QStringList ids(const QList<StyleItem> &items)
{
    QStringList out;
    for (const StyleItem &i : items)
        out << i.id;
    return out;
}

QStringList templateIds(const QList<StyleTemplate> &items)
{
    QStringList out;
    for (const StyleTemplate &i : items)
        out << i.id;
    return out;
}

} // namespace

// QtTest needs the type registered to hold a tab in a data column. The macro specialises a global
// template, so it stands outside the namespaces and names the type in full.
Q_DECLARE_METATYPE(corvella::RefinementTab)

// What the two pickers list and what their buttons read, worked out from the lists they are given.
class TestStylePickerRules : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentAppLocale(std::nullopt); }

    void libraryByLevel_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("kind");
        QTest::newRow("no filter: by sort order, custom and templates mixed")
            << QString() << QStringList{"first", "second", "third", "plain"} << int(style_picker::LibrarySection::Kind::rows);
        // Levels are matched by group and not by spelling: the item is stored as "PRO" and the
        // filter says "HIGH".
        QTest::newRow("PRO passes HIGH") << "HIGH" << QStringList{"second"} << int(style_picker::LibrarySection::Kind::rows);
        QTest::newRow("MED") << "MED" << QStringList{"first"} << int(style_picker::LibrarySection::Kind::rows);
        // The library has items but none passes, and that is reported apart from an empty library
        // so that the two can read differently.
        QTest::newRow("LOW: nothing at this level")
            << "LOW" << QStringList{} << int(style_picker::LibrarySection::Kind::noneAtLevel);
    }

    void libraryByLevel()
    {
        QFETCH(QString, filter);
        // Sort orders 3, 1, 2 and 4; a custom "PRO", a template "Med", one without a level.
        const QList<StyleItem> library{item("third", 3, QStringLiteral("Expert")), item("first", 1, QStringLiteral("Med")),
                                       item("second", 2, QStringLiteral("PRO"), true), item("plain", 4)};
        const style_picker::LibrarySection section = style_picker::librarySection(library, filter);
        QTEST(ids(section.rows), "expected");
        QTEST(int(section.kind), "kind");
        // The ids cover the whole library whatever the filter hides. If they followed the filter,
        // a hidden style would look as if it were missing from the library.
        QCOMPARE(section.libraryIds.size(), 4);
    }

    void anEmptyLibraryIsEmptyWhateverTheFilter()
    {
        // Emptiness is decided before the filter, so a chosen level does not turn this into "none
        // at this level".
        QCOMPARE(style_picker::librarySection({}, QStringLiteral("HIGH")).kind, style_picker::LibrarySection::Kind::emptyLibrary);
        QCOMPARE(style_picker::librarySection({}, QString()).kind, style_picker::LibrarySection::Kind::emptyLibrary);
    }

    void levelChipsToggle()
    {
        QString filter;
        filter = style_picker::toggledLevel(filter, QStringLiteral("MED"));
        QCOMPARE(filter, QStringLiteral("MED"));
        // Tapping the chosen level again clears the filter, while tapping another one, as in the
        // last check, replaces it in a single step.
        filter = style_picker::toggledLevel(filter, QStringLiteral("MED"));
        QCOMPARE(filter, QString());
        QCOMPARE(style_picker::toggledLevel(QStringLiteral("LOW"), QStringLiteral("HIGH")), QStringLiteral("HIGH"));
    }

    void pickerLevelColours()
    {
        QCOMPARE(StyleLook::pickerLevel(QStringLiteral("PRO")), QStringLiteral("HIGH"));
        QCOMPARE(StyleLook::pickerLevelColor(QStringLiteral("HIGH")), QColor::fromRgb(0x673AB7));
        // The text is matched as it stands, without trimming or changing case, so a leading space
        // and small letters leave it without a level.
        QCOMPARE(StyleLook::pickerLevel(QStringLiteral(" high")), QString());
        QCOMPARE(StyleLook::pickerLevelColor(QString()), QColor::fromRgb(0x9E9E9E));
    }

    void catalogueLeavesOutTheLibrary()
    {
        const QList<StyleTemplate> catalogue{templ("a", 1, QStringLiteral("work")), templ("b", 2, QStringLiteral("school")),
                                             templ("c", 3, QStringLiteral("work"))};
        // "b" is already in the library, so it is left out even though no category is set, and the
        // rest keep their order.
        const style_picker::CatalogueSection all = style_picker::catalogueSection(catalogue, {"b"}, QString());
        QVERIFY(!all.allInLibrary);
        QCOMPARE(templateIds(all.rows), (QStringList{"a", "c"}));
        QCOMPARE(templateIds(style_picker::catalogueSection(catalogue, {"b"}, QStringLiteral("work")).rows), (QStringList{"a", "c"}));
        // The only template of this category is in the library, so the rows are empty. That
        // differs from the case below, where the entire catalogue has been added and the flag is
        // set.
        QVERIFY(style_picker::catalogueSection(catalogue, {"b"}, QStringLiteral("school")).rows.isEmpty());
        const style_picker::CatalogueSection none = style_picker::catalogueSection(catalogue, {"a", "b", "c"}, QStringLiteral("work"));
        QVERIFY(none.allInLibrary);
        QVERIFY(none.rows.isEmpty());
    }

    void usageOrder()
    {
        // Counts 5, 0 and 5 for sort orders 3, 1 and 2.
        const QList<StyleItem> mine{item("s3", 3), item("s1", 1), item("s2", 2)};
        const QHash<QString, int> usage{{"s3", 5}, {"s1", 0}, {"s2", 5}};
        // Higher counts come first and ties go by sort order: s2 and s3 both have 5, and s2 wins
        // with order 2 against 3. The unused s1 comes last despite having the lowest sort order.
        QCOMPARE(ids(refinement::itemsForTab(RefinementTab::mine(), mine, {}, usage)), (QStringList{"s2", "s3", "s1"}));
    }

    void catalogueTabs()
    {
        const QList<StyleTemplate> catalogue{templ("b", 2, QStringLiteral("work")), templ("a", 1, QStringLiteral("school")),
                                             templ("c", 3, QStringLiteral("work"))};
        // The catalogue is given as b, a, c, so the result shows that these tabs sort by sort
        // order and do not keep the order they receive.
        QCOMPARE(ids(refinement::itemsForTab(RefinementTab::all(), {}, catalogue, {})), (QStringList{"a", "b", "c"}));
        QCOMPARE(ids(refinement::itemsForTab(RefinementTab::category("work"), {}, catalogue, {})), (QStringList{"b", "c"}));
        QVERIFY(refinement::itemsForTab(RefinementTab::category("none"), {}, catalogue, {}).isEmpty());
    }

    void tabBody_data()
    {
        QTest::addColumn<RefinementTab>("tab");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("entries");
        QTest::addColumn<int>("body");
        QTest::newRow("catalogue loading") << RefinementTab::all() << true << false << int(refinement::TabBody::spinner);
        QTest::newRow("catalogue failed, nothing") << RefinementTab::all() << false << false << int(refinement::TabBody::empty);
        QTest::newRow("empty category") << RefinementTab::category("x") << false << false << int(refinement::TabBody::empty);
        // Only the catalogue tabs wait with a spinner. The user's own tab shows its empty state
        // even while loading.
        QTest::newRow("library loading shows its empty state") << RefinementTab::mine() << true << false << int(refinement::TabBody::empty);
        // Entries win over loading, so a reload does not hide rows that are already there.
        QTest::newRow("entries") << RefinementTab::category("x") << true << true << int(refinement::TabBody::entries);
    }

    void tabBody()
    {
        QFETCH(RefinementTab, tab);
        QFETCH(bool, loading);
        QFETCH(bool, entries);
        QTEST(int(refinement::tabBody(tab, loading, entries)), "body");
    }

    void tabsCompareAndHash()
    {
        QCOMPARE(RefinementTab::category("a"), RefinementTab::category("a"));
        QVERIFY(!(RefinementTab::mine() == RefinementTab::all()));
        // Equal tabs must hash alike, or a hashed container would not find a tab it holds.
        QCOMPARE(qHash(RefinementTab::category("a")), qHash(RefinementTab::category("a")));
        QVERIFY(qHash(RefinementTab::mine()) != qHash(RefinementTab::all()));
    }

    void submitLabel_data()
    {
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<bool>("styleChanged");
        QTest::addColumn<bool>("languageChanged");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::newRow("transcribe, nothing changed") << false << false << false << "Transcribe" << "sparkle";
        // In transcribe mode the changes make no difference to the label; they count only for a
        // rewrite.
        QTest::newRow("transcribe, both changed") << false << true << true << "Transcribe" << "sparkle";
        QTest::newRow("rewrite, nothing changed") << true << false << false << "Regenerate again" << "refresh";
        QTest::newRow("rewrite, language changed") << true << false << true << "Translate" << "translate";
        QTest::newRow("rewrite, style changed") << true << true << false << "Rewrite" << "sparkle";
        // A changed style takes precedence over a changed language, so "Translate" appears only
        // when the language is the sole change.
        QTest::newRow("rewrite, both changed") << true << true << true << "Rewrite" << "sparkle";
    }

    void submitLabel()
    {
        QFETCH(bool, rewrite);
        QFETCH(bool, styleChanged);
        QFETCH(bool, languageChanged);
        // The style in use is "s" and the language in use is the original. A change is expressed
        // by passing a different value, since the function compares the chosen with the current.
        const auto button = refinement::submitButton(rewrite ? RefinementMode::rewrite : RefinementMode::transcribe,
                                                     styleChanged ? std::optional<QString>("other") : std::optional<QString>("s"),
                                                     std::optional<QString>("s"),
                                                     languageChanged ? QStringLiteral("JAPANESE") : QStringLiteral("ORIGINAL"),
                                                     QStringLiteral("ORIGINAL"));
        QTEST(button.label, "label");
        QTEST(button.icon, "icon");
    }

    void translateTarget_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("target");
        // Neither an empty language nor the original is something to translate into, so both fall
        // back to English.
        QTest::newRow("none") << "" << "ENGLISH";
        QTest::newRow("the original") << "ORIGINAL" << "ENGLISH";
        QTest::newRow("Japanese") << "JAPANESE" << "JAPANESE";
    }

    void translateTarget()
    {
        QFETCH(QString, current);
        QTEST(refinement::initialTranslateTarget(current), "target");
    }

    void catalogueTapAddsOnlyMissingTemplates()
    {
        // Four conditions in turn: a missing template on a catalogue tab is added; one already
        // held, a custom style, and a tap off the catalogue tabs are not.
        QVERIFY(refinement::addsToLibrary(item("t", 1), true, {}));
        QVERIFY(!refinement::addsToLibrary(item("t", 1), true, {"t"}));
        QVERIFY(!refinement::addsToLibrary(item("c", 1, std::nullopt, true), true, {}));
        QVERIFY(!refinement::addsToLibrary(item("t", 1), false, {}));
    }

    void selectedIsLookedUpInTheLibraryFirst()
    {
        // The id "k" exists in both lists under different names, so the name returned tells which
        // list was searched first. It comes back with its spaces and capitals untouched.
        const QList<StyleItem> mine{StyleItem{"k", StyleSource::custom, " keep ORIGINAL ", QString(), std::nullopt, std::nullopt, 0}};
        const QList<StyleTemplate> catalogue{templ("k", 1, std::nullopt, "Email"), templ("t", 2, std::nullopt, "Keep Original")};
        QCOMPARE(refinement::findSelected(QStringLiteral("k"), mine, catalogue)->name, QStringLiteral(" keep ORIGINAL "));
        QCOMPARE(refinement::findSelected(QStringLiteral("t"), mine, catalogue)->name, QStringLiteral("Keep Original"));
        // An id found in neither list and no id at all both give an empty result, so callers have
        // to check before using it.
        QVERIFY(!refinement::findSelected(QStringLiteral("gone"), mine, catalogue));
        QVERIFY(!refinement::findSelected(std::nullopt, mine, catalogue));
    }
};

QTEST_GUILESS_MAIN(TestStylePickerRules)
#include "tst_style_picker_rules.moc"
