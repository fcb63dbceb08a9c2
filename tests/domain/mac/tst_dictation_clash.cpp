/*
 * Checks how a dictation clash, given as a loose map, turns into the title, body text and buttons
 * a user sees. Most cases take one path: clashOf builds the map from a kind and some extras,
 * DictationClash::fromMap reads it, and title, body or dictationClashButtons is then asked about
 * the result with the English texts. A slot ending in _data fills a table and Qt Test runs the
 * slot of the same name once per row, so column names and types must match the QFETCH calls.
 * Expected wording is literal English, so a change to those strings must be repeated here.
 */
#include "core/l10n/app_localizations.h"
#include "domain/mac/dictation_clash.h"

#include <QTest>

using namespace corvella;

namespace {

// The static object is built on the first call and lives until the program ends, so the returned
// reference stays valid for callers.
const AppLocalizations &clashEnglish()
{
    static AppLocalizationsEn l10n;
    return l10n;
}

// Starts from an open clash with weight "clash" and lays extra over it. Because extra is inserted
// last, its values win: passing {"weight", "note"} replaces the default weight.
DictationClash clashOf(const QString &kind, const QVariantMap &extra = {})
{
    QVariantMap map{{"id", "c1"}, {"kind", kind}, {"weight", "clash"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        map.insert(it.key(), it.value());
    return DictationClash::fromMap(map);
}

// Joining the actions lets one comparison check both which buttons exist and their order. An empty
// list gives an empty string.
QString actionsOf(const QList<DictationClashButton> &buttons)
{
    QStringList actions;
    for (const DictationClashButton &button : buttons)
        actions << button.action;
    return actions.join(QLatin1Char(','));
}

} // namespace

// Holds no fields, so no slot depends on what another one left behind.
class TestDictationClash : public QObject
{
    Q_OBJECT

private slots:
    void listFromKeepsOnlyMaps_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("none") << QVariant() << QStringList{};
        QTest::newRow("not a list") << QVariant(QStringLiteral("app")) << QStringList{};
        // The number, the text and the null entry are dropped without ending the read, so "b" is
        // still found after them and the order is kept.
        QTest::newRow("maps and other items") << QVariant(QVariantList{QVariantMap{{"id", "a"}}, 3, QStringLiteral("x"),
                                                                       QVariantMap{{"id", "b"}}, QVariant()})
                                              << QStringList{"a", "b"};
    }
    void listFromKeepsOnlyMaps()
    {
        QFETCH(QVariant, value);
        QFETCH(QStringList, ids);
        QStringList found;
        for (const DictationClash &clash : DictationClash::listFrom(value))
            found << clash.id;
        QCOMPARE(found, ids);
    }

    void fieldsReadTheHostsMap()
    {
        // Values of the wrong type count as absent: the text "true" does not set kept, and the
        // number 4 leaves app without a value. A missing id reads as empty text.
        const DictationClash note = DictationClash::fromMap({{"kind", "remapper"}, {"weight", "note"}, {"kept", "true"}, {"app", 4}});
        QVERIFY(note.id.isEmpty());
        QVERIFY(!note.clash);
        QVERIFY(!note.kept);
        QVERIFY(!note.app);
        const DictationClash kept = DictationClash::fromMap({{"weight", "clash"}, {"kept", true}, {"app", "Talky"}});
        QVERIFY(kept.clash);
        QVERIFY(kept.kept);
        // A clash the user has kept no longer counts as open, even though its weight is still
        // "clash".
        QVERIFY(!kept.open());
        QCOMPARE(*kept.app, QStringLiteral("Talky"));
    }

    void titleAndBody_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("bodyHas");
        QTest::newRow("app") << "app" << QVariantMap{{"app", "Talky"}} << "Talky also uses fn" << "To pause Talky,";
        QTest::newRow("maybe app") << "maybeApp" << QVariantMap{{"app", "Talky"}} << "Talky is open" << "If it also uses fn,";
        QTest::newRow("remapper") << "remapper" << QVariantMap{{"app", "Keys"}} << "Keys can change what keys do"
                                  << "check that app’s settings";
        // For this kind, detail picks the body while the title stays the same: "2" mentions the
        // emoji picker, "3" the system's dictation, and no detail falls back to switching the
        // keyboard language.
        QTest::newRow("fn key, 2") << "globeKey" << QVariantMap{{"detail", "2"}} << "This desktop also uses the fn key"
                                   << "emoji picker";
        QTest::newRow("fn key, 3") << "globeKey" << QVariantMap{{"detail", "3"}} << "This desktop also uses the fn key"
                                   << "own dictation";
        QTest::newRow("fn key, other") << "globeKey" << QVariantMap{} << "This desktop also uses the fn key"
                                       << "switches your keyboard language";
        QTest::newRow("system dictation") << "macDictation" << QVariantMap{} << "This desktop's own dictation is on" << "hands-free";
        // Here it is the other way round: detail changes the title, and both rows expect the same
        // fragment in the body.
        QTest::newRow("system shortcut, input") << "macShortcut" << QVariantMap{{"detail", "input"}}
                                                << "This desktop uses fn to switch keyboard language" << "gets it first";
        QTest::newRow("system shortcut, other") << "macShortcut" << QVariantMap{{"detail", "x"}}
                                                << "This desktop uses fn for one of its shortcuts" << "gets it first";
        QTest::newRow("taken by an app") << "taken" << QVariantMap{{"app", "Zoom"}} << "Zoom is using fn" << "can’t start";
        QTest::newRow("taken, no app") << "taken" << QVariantMap{} << "Another app is using fn" << "can’t start";
        // A kind the code does not know gives empty texts instead of a failure.
        QTest::newRow("unknown") << "later" << QVariantMap{} << "" << "";
    }
    void titleAndBody()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, extra);
        QFETCH(QString, title);
        QFETCH(QString, bodyHas);
        const DictationClash clash = clashOf(kind, extra);
        // The title must match in full, while the body is only searched for a fragment, so the
        // rest of its wording can change without touching the table.
        QCOMPARE(clash.title(clashEnglish(), QStringLiteral("fn")), title);
        const QString body = clash.body(clashEnglish(), QStringLiteral("fn"));
        // Every string contains the empty string, so a plain contains check would pass for any
        // body. An empty expectation therefore needs its own branch.
        if (bodyHas.isEmpty())
            QVERIFY(body.isEmpty());
        else
            QVERIFY2(body.contains(bodyHas), qPrintable(body));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<bool>("copyOnly");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("actions");
        QTest::newRow("app, fn") << "app" << QVariantMap{{"app", "Talky"}} << false << "fn" << "useKey,openApp,keep";
        // Copy only removes useKey and leaves the other two buttons in their order. Without an app
        // name, as in the next row, openApp goes instead.
        QTest::newRow("app, copy only") << "app" << QVariantMap{{"app", "Talky"}} << true << "fn" << "openApp,keep";
        QTest::newRow("app without a name") << "app" << QVariantMap{} << false << "fn" << "useKey,keep";
        QTest::newRow("fn key") << "globeKey" << QVariantMap{} << false << "rightOption" << "useKey,openKeyboard,keep";
        // For a system shortcut, copy only adds change at the front. With copy only off, neither
        // change nor useKey is offered.
        QTest::newRow("system shortcut, copy only") << "macShortcut" << QVariantMap{} << true << "fn" << "change,openKeyboard,keep";
        QTest::newRow("system shortcut, key") << "macShortcut" << QVariantMap{} << false << "fn" << "openKeyboard,keep";
        QTest::newRow("taken, copy only") << "taken" << QVariantMap{{"app", "Zoom"}} << true << "fn" << "change,openApp";
        // Neither row of this kind offers keep, so with no app to open and copy only off there is
        // no button left.
        QTest::newRow("taken, no app") << "taken" << QVariantMap{} << false << "fn" << "";
        QTest::newRow("a note keeps nothing") << "maybeApp" << QVariantMap{{"app", "Talky"}, {"weight", "note"}} << false << "fn"
                                              << "openApp";
        // Being kept overrides what the kind would offer: the same app clash gives useKey, openApp
        // and keep while it is open.
        QTest::newRow("kept: only undo") << "app" << QVariantMap{{"app", "Talky"}, {"kept", true}} << false << "fn" << "undo";
    }
    void buttons()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, extra);
        QFETCH(bool, copyOnly);
        QFETCH(QString, key);
        QFETCH(QString, actions);
        const QList<DictationClashButton> buttons = dictationClashButtons(clashOf(kind, extra), copyOnly, key, clashEnglish());
        QCOMPARE(actionsOf(buttons), actions);
    }

    void useKeyNamesTheOtherKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        // The label holds the name shown to the user and the value holds the key's id, so "Use
        // Right Alt" goes with rightOption. Only fn leads to the right key; both side keys lead
        // back to fn.
        QTest::newRow("fn offers the right key") << "fn" << "Use Right Alt" << "rightOption";
        QTest::newRow("the right key offers fn") << "rightOption" << "Use fn" << "fn";
        QTest::newRow("the left key offers fn") << "leftOption" << "Use fn" << "fn";
    }
    void useKeyNamesTheOtherKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, value);
        // An app clash with copy only off puts useKey first, which is why first() can be read
        // here. No app name is given, so the list is useKey and keep.
        const QList<DictationClashButton> buttons = dictationClashButtons(clashOf("app"), false, key, clashEnglish());
        QCOMPARE(buttons.first().label, label);
        QCOMPARE(buttons.first().key, value);
        QCOMPARE(buttons.first().look, QStringLiteral("prominent"));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDictationClash)
#include "tst_dictation_clash.moc"
