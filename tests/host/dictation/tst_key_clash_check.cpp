/*
 * Checks which running programs and desktop shortcuts are reported as clashing with the dictation
 * key or shortcut. Each row of the main table is turned into a set of desktop facts and a
 * situation, passed through KeyClashCheck::run, and compared as short texts, order included. Two
 * smaller tests look at the lookup of a desktop shortcut and at the map made from a single clash.
 * No state is shared between rows, as each builds its own facts.
 */
#include "host/dictation/key_clash_check.h"
#include "host/platform/fake_desktop_facts.h"
#include "host/platform/global_hot_keys.h"

#include <QTest>

// Lets a KeyClash be stored in a QVariant, as the "clash" column further down requires. The macro
// has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(corvella::KeyClash)

using namespace corvella;

namespace {

constexpr quint32 kCheckSpace = 0x20;
constexpr quint32 kCheckD = 0x64;

// One record as "id|weight|bundle identifier", "-" for none.
QStringList describedClashes(const QList<KeyClash> &clashes)
{
    QStringList described;
    // The three values are filled in together, so a percent sign inside an id would not be taken
    // for a placeholder.
    for (const KeyClash &clash : clashes)
        described << QStringLiteral("%1|%2|%3").arg(clash.id(), clash.weight == KeyClash::Weight::clash ? "clash" : "note",
                                                     clash.bundleId.value_or("-"));
    return described;
}

// Programs as "name" (identified by the same text) or "name=id".
QList<RunningProgram> programsOf(const QStringList &texts)
{
    QList<RunningProgram> programs;
    for (const QString &text : texts) {
        const QStringList parts = text.split(QLatin1Char('='));
        // The last part is the identifier. For "bash" that is also the first part, giving bash for
        // both; "Kuu=com.getkuu.mac.beta" gives two different texts.
        programs.append(RunningProgram{parts[0], parts.value(parts.size() - 1)});
    }
    return programs;
}

} // namespace

// Which software clashes with the dictation key or shortcut, from the running programs and the desktop's own
// shortcuts.
class TestKeyClashCheck : public QObject
{
    Q_OBJECT

private slots:
    // An expected id has three parts: the kind, the name or detail, and the key or shortcut
    // concerned. "copies" chooses between them: false checks the held key and true the shortcut.
    void whatClashes_data()
    {
        QTest::addColumn<bool>("copies");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QStringList>("clashes");
        // A marker of its own is needed for "no desktop shortcut", because an empty text already
        // means one that has no detail.
        const QString none = QStringLiteral("<none>");
        const QString ctrlAlt = QStringLiteral("49:6144");
        // Returns the row by reference, so the values that follow with << go into the table's own
        // row.
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("held key, nothing runs") << false << "rightOption" << ctrlAlt << false << QStringList{"bash"} << none
                                      << QStringList{};
        row("held key, another dictation") << false << "rightOption" << ctrlAlt << false << QStringList{"nerd-dictation"}
                                           << none << QStringList{"maybeApp:nerd-dictation:rightOption|note|nerd-dictation"};
        // The two records name different keys for the same situation: the dictation program is
        // listed with rightOption although leftOption is chosen, and the remapper takes the chosen
        // key.
        row("left alt names the dictation like right alt, the remapper by its own key")
            << false << "leftOption" << ctrlAlt << false << QStringList{"nerd-dictation", "keyd"} << none
            << QStringList{"maybeApp:nerd-dictation:rightOption|note|nerd-dictation", "remapper:keyd:leftOption|note|keyd"};
        // Two programs on the same key with different certainty: one is known to use fn and is a
        // clash, the other only may use it and is a note.
        row("fn dictation on fn") << false << "fn" << ctrlAlt << false
                                  << QStringList{"Wispr Flow=com.electron.wispr-flow", "Superwhisper=com.superduper.superwhisper"}
                                  << none
                                  << QStringList{"app:Wispr Flow:fn|clash|com.electron.wispr-flow",
                                                 "maybeApp:Superwhisper:fn|note|com.superduper.superwhisper"};
        // The program that clashed on fn is not even a note here, since it is tied to that one
        // key.
        row("fn dictation on another key") << false << "rightOption" << ctrlAlt << false
                                           << QStringList{"Wispr Flow=com.electron.wispr-flow"} << none << QStringList{};
        // The identifier only begins like the known one, and the record keeps the running
        // program's full identifier.
        row("a row by the beginning of its name") << false << "fn" << ctrlAlt << false << QStringList{"Kuu=com.getkuu.mac.beta"}
                                                  << none << QStringList{"app:Kuu:fn|clash|com.getkuu.mac.beta"};
        row("a row by the name alone") << false << "rightOption" << ctrlAlt << false << QStringList{"Spokenly=spokenly-bin"}
                                       << none << QStringList{"maybeApp:Spokenly:rightOption|note|spokenly-bin"};
        // Five programs give four records: the third is a second form of the first and is left
        // out, so the identifier of the first one found is kept.
        row("each remapper once, in the order found")
            << false << "rightOption" << ctrlAlt << false
            << QStringList{"autokey-gtk", "xremap", "autokey-qt", "input-remapper-", "kmonad"} << none
            << QStringList{"remapper:AutoKey:rightOption|note|autokey-gtk", "remapper:xremap:rightOption|note|xremap",
                           "remapper:input-remapper:rightOption|note|input-remapper-", "remapper:kmonad:rightOption|note|kmonad"};
        // The same Alt+Space that clashes in the next row is harmless here, because a held key is
        // in use and the stored shortcut is not.
        row("a launcher is no clash of a held key") << false << "rightOption" << "49:2048" << false << QStringList{"krunner"}
                                                    << none << QStringList{};
        // Three programs run and one record results: not every launcher is tied to Alt+Space.
        row("shortcut Alt+Space with a launcher") << true << "rightOption" << "49:2048" << false
                                                  << QStringList{"bash", "krunner", "ulauncher"} << none
                                                  << QStringList{"taken:KRunner:49:2048|clash|krunner"};
        // A single record, with the launcher's name in it. The nameless "taken" record, as in the
        // row for a shortcut another program holds, is not added to it.
        row("the launcher named even when the shortcut is taken") << true << "rightOption" << "49:2048" << true
                                                                  << QStringList{"albert"} << none
                                                                  << QStringList{"taken:Albert:49:2048|clash|albert"};
        // Both identifiers lead to the same launcher, so the second would repeat an id already in
        // the list.
        row("two rows of one launcher, once") << true << "rightOption" << "49:2048" << false
                                              << QStringList{"Alfred=com.runningwithcrayons.Alfred",
                                                             "Alfred=com.runningwithcrayons.Alfred-3"}
                                              << none << QStringList{"taken:Alfred:49:2048|clash|com.runningwithcrayons.Alfred"};
        row("a launcher is no clash of another shortcut") << true << "rightOption" << ctrlAlt << false
                                                          << QStringList{"krunner"} << none << QStringList{};
        // With no known program to blame, the name in the middle of the id stays empty and there
        // is no identifier.
        row("a shortcut another program holds") << true << "rightOption" << ctrlAlt << true << QStringList{} << none
                                                << QStringList{"taken::49:6144|clash|-"};
        row("the keyboard language switch") << true << "rightOption" << "49:4096" << false << QStringList{} << "input"
                                            << QStringList{"macShortcut:input:49:4096|clash|-"};
        // The empty text is a desktop shortcut without a detail, which still clashes; only the id
        // has a gap in the middle.
        row("another shortcut of the desktop") << true << "rightOption" << "2:6144" << false << QStringList{} << ""
                                               << QStringList{"macShortcut::2:6144|clash|-"};
        // The key is fn, but in this mode the shortcut is what the remapper could disturb, so the
        // id ends with 49:6144.
        row("a remapper names the shortcut") << true << "fn" << ctrlAlt << false << QStringList{"xremap"} << none
                                             << QStringList{"remapper:xremap:49:6144|note|xremap"};
        // The identifier "own" is also what the situation gives for this program itself, so the
        // launcher row is passed over.
        row("this program is never a clash") << true << "rightOption" << "49:2048" << false << QStringList{"krunner=own"}
                                             << none << QStringList{};
    }

    void whatClashes()
    {
        QFETCH(bool, copies);
        QFETCH(QString, key);
        QFETCH(QString, shortcut);
        QFETCH(bool, taken);
        QFETCH(QStringList, programs);
        QFETCH(QString, system);
        QFETCH(QStringList, clashes);
        FakeDesktopFacts facts;
        facts.programs = programsOf(programs);
        // The optional is opened without a check, so a shortcut in the table has to be one that
        // fromStored can read.
        const DictationShortcut chosen = *DictationShortcut::fromStored(shortcut);
        // The desktop shortcut is entered under the chosen combination itself, by keysym and
        // modifiers, so a row cannot miss it by a mismatch.
        if (system != QLatin1String("<none>"))
            facts.shortcuts.insert({*chosen.keysym(), chosen.desktopModifiers()}, system);
        const KeyClashCheck::Situation situation{copies, key, chosen, taken, QStringLiteral("own")};
        QCOMPARE(describedClashes(KeyClashCheck::run(situation, facts)), clashes);
    }

    // Three results to keep apart: a shortcut with a detail, one with an empty detail, and nothing
    // at all. The caller must test for a value and not for an empty text. The second lookup also
    // shows that the stored name controlOptionD means Ctrl+Alt+D.
    void theSystemShortcutOfACombination()
    {
        FakeDesktopFacts facts;
        facts.shortcuts.insert({kCheckSpace, GlobalHotKeys::controlMask}, QStringLiteral("input"));
        facts.shortcuts.insert({kCheckD, GlobalHotKeys::controlMask | GlobalHotKeys::altMask}, QString());
        QCOMPARE(KeyClashCheck::systemShortcut(*DictationShortcut::fromStored("49:4096"), facts), std::optional<QString>("input"));
        QCOMPARE(KeyClashCheck::systemShortcut(*DictationShortcut::fromStored("controlOptionD"), facts),
                 std::optional<QString>(QString()));
        QCOMPARE(KeyClashCheck::systemShortcut(DictationShortcut::standard(), facts), std::nullopt);
    }

    // Absent parts are left out of the map and not stored as empty values. The middle of the id is
    // the app's name if there is one, else the detail, else empty, as in "macDictation::fn".
    void aClashsMapHoldsWhatIsPresent_data()
    {
        QTest::addColumn<KeyClash>("clash");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QVariantMap>("map");
        using K = KeyClash::Kind;
        using W = KeyClash::Weight;
        QTest::newRow("an app") << KeyClash{K::taken, W::clash, QStringLiteral("KRunner"), QStringLiteral("krunner"), {}, "49:2048"}
                                << true
                                << QVariantMap{{"id", "taken:KRunner:49:2048"}, {"kind", "taken"}, {"weight", "clash"},
                                               {"kept", true}, {"app", "KRunner"}, {"bundleId", "krunner"}};
        QTest::newRow("a detail") << KeyClash{K::macShortcut, W::clash, {}, {}, QStringLiteral("input"), "49:4096"} << false
                                  << QVariantMap{{"id", "macShortcut:input:49:4096"}, {"kind", "macShortcut"},
                                                 {"weight", "clash"}, {"kept", false}, {"detail", "input"}};
        QTest::newRow("nothing else") << KeyClash{K::macDictation, W::note, {}, {}, {}, "fn"} << false
                                      << QVariantMap{{"id", "macDictation::fn"}, {"kind", "macDictation"}, {"weight", "note"},
                                                     {"kept", false}};
        QTest::newRow("the globe key") << KeyClash{K::globeKey, W::clash, {}, {}, QStringLiteral("2"), "fn"} << false
                                       << QVariantMap{{"id", "globeKey:2:fn"}, {"kind", "globeKey"}, {"weight", "clash"},
                                                      {"kept", false}, {"detail", "2"}};
    }

    void aClashsMapHoldsWhatIsPresent()
    {
        QFETCH(KeyClash, clash);
        QFETCH(bool, kept);
        QFETCH(QVariantMap, map);
        // Compares whole maps, so an entry too many fails as surely as a wrong one. "kept" comes
        // from the argument and not from the clash.
        QCOMPARE(clash.map(kept), map);
    }
};

// The checks work on plain data, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestKeyClashCheck)
#include "tst_key_clash_check.moc"
