// The mind map's rules without its screen: the key table, double taps, hits, folding every topic, the time
// format and the view's double-tap and reveal.
#include "features/notes/map/map_tap_tracker.h"
#include "features/notes/map/note_map_find.h"
#include "features/notes/map/note_map_keys.h"
#include "features/notes/map/note_map_kinds.h"
#include "features/notes/map/note_map_viewport.h"

#include <QTest>

using namespace corvella;
using Kind = NoteMapKeyAction::Kind;

// The data tables below hold these types as columns, and a QTest column goes through Qt's metatype
// system. The macro has to stand outside the namespace below and ahead of the first addColumn or
// QFETCH that names the type.
Q_DECLARE_METATYPE(NoteMapKeyPress)
Q_DECLARE_METATYPE(NoteMapKeyAction)

namespace {

// Key and text are given apart because the rules read both: Return, Escape and the arrows go by
// the key, while plain characters go by the text. Flags not set here keep the struct's defaults,
// so a row sets only the ones it is about.
NoteMapKeyPress mapRulesPress(int key, const QString &text = {})
{
    NoteMapKeyPress press;
    press.key = key;
    press.text = text;
    return press;
}

// The text stays empty, so a command row can match by its key alone. Shift is a parameter because
// it tells Ctrl+0, which fits, from Ctrl+Shift+0, which goes to 100 %.
NoteMapKeyPress mapRulesCommand(int key, bool shift = false)
{
    NoteMapKeyPress press = mapRulesPress(key);
    press.command = true;
    press.shift = shift;
    return press;
}

NoteMapKeyAction mapRulesHandled(Kind kind, QPointF pan = {})
{
    return NoteMapKeyAction{kind, true, pan};
}

// Owner and answer are optional: a leaf without one holds nullopt, not an empty string.
MapLeaf mapRulesLeaf(const QString &id, MapLeafKind kind, const QString &text, std::optional<QString> owner = {},
    std::optional<QString> answer = {})
{
    MapLeaf leaf;
    leaf.id = id;
    leaf.kind = kind;
    leaf.text = text;
    leaf.owner = std::move(owner);
    leaf.answer = std::move(answer);
    return leaf;
}

// isTopic is true for each hub made here, the one with the id "outline:2" included. Whether a hub
// can fold therefore rests on its leaves in these tests, not on this flag.
MapBranch mapRulesHub(const QString &id, const QString &label, QList<MapLeaf> leaves)
{
    MapBranch branch;
    branch.id = id;
    branch.label = label;
    branch.isTopic = true;
    branch.leaves = std::move(leaves);
    return branch;
}

// The word "budget" stands in a different field each time: the label of topic:0, the text of
// decision:0, the owner of action:0 and the answer of qa:0. A search that skips one of these
// fields loses exactly one hit. outline:2 has no leaves and no match, so it shows what is left out
// of folding and finding.
NoteMapModel mapRulesModel()
{
    NoteMapModel model;
    model.rootTitle = QStringLiteral("Plan");
    model.branches = {
        mapRulesHub("topic:0", "Budget", {mapRulesLeaf("decision:0", MapLeafKind::decision, "Cut the budget"),
                                    mapRulesLeaf("action:0", MapLeafKind::action, "Send figures", QStringLiteral("Budget team"))}),
        mapRulesHub("topic:1", "Hiring", {mapRulesLeaf("qa:0", MapLeafKind::qa, "When?", std::nullopt, QStringLiteral("After the budget"))}),
        mapRulesHub("outline:2", "Wrap up", {}),
    };
    // Set by hand and to be kept equal to the leaves listed above: 2 + 1 + 0 = 3.
    model.leafCount = 3;
    return model;
}

} // namespace

// QTest pairs a slot with the _data slot of the same name and runs it once for each row. Every
// test builds its own model, tracker or viewport, so none depends on what ran before it.
class TestNoteMapRules : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void commands();
    void constellationKeys_data();
    void constellationKeys();
    void constellationCommands();
    void doubleTaps_data();
    void doubleTaps();
    void hitsInMapOrder();
    void hiddenKindsAndFoldedHubsAreNotSearched();
    void toggleAllFoldsThenOpens();
    void stepsWrap_data();
    void stepsWrap();
    void clock_data();
    void clock();
    void doubleTapFramesCardsAndZoomsElsewhere();
    void revealBringsABoxIntoTheFreeArea();
};

void TestNoteMapRules::keys_data()
{
    QTest::addColumn<NoteMapKeyPress>("press");
    QTest::addColumn<NoteMapKeyAction>("expected");
    // An unhandled action of kind none: the key is left for whatever else may want it, such as the
    // find field.
    const NoteMapKeyAction passed{Kind::none, false, {}};

    NoteMapKeyPress find = mapRulesPress(Qt::Key_Return);
    find.findFocused = true;
    QTest::newRow("enter in find") << find << mapRulesHandled(Kind::nextHit);
    // The row above already holds its own copy of the press, so setting Shift now changes only the
    // next row.
    find.shift = true;
    QTest::newRow("shift+enter in find") << find << mapRulesHandled(Kind::previousHit);
    // Outside the field a typed E folds or opens all topics, so focus in the field has to be
    // looked at before the characters.
    NoteMapKeyPress typed = mapRulesPress(Qt::Key_E, "e");
    typed.findFocused = true;
    QTest::newRow("typing in find goes to the field") << typed << passed;
    // Qt has two codes, Key_Return for the main key and Key_Enter for the keypad. Only the first
    // steps through the hits from the find field.
    NoteMapKeyPress keypadEnter = mapRulesPress(Qt::Key_Enter);
    keypadEnter.findFocused = true;
    QTest::newRow("keypad enter goes to the field") << keypadEnter << passed;
    // Both flags are set at once, so the row shows Escape winning over the field as well as over
    // the open controls.
    NoteMapKeyPress escape = mapRulesPress(Qt::Key_Escape);
    escape.findFocused = true;
    escape.controlsOpen = true;
    QTest::newRow("escape always steps back") << escape << mapRulesHandled(Kind::stepBack);

    // The one action here with a kind but handled false: the controls close and the key still
    // travels on. With the controls closed the same key opens them and is handled.
    NoteMapKeyPress question = mapRulesPress(Qt::Key_Question, "?");
    question.controlsOpen = true;
    QTest::newRow("? closes the controls and goes on") << question << NoteMapKeyAction{Kind::closeControls, false, {}};
    NoteMapKeyPress other = mapRulesPress(Qt::Key_Plus, "+");
    other.controlsOpen = true;
    QTest::newRow("nothing else acts under the controls") << other << passed;

    QTest::newRow("ctrl+f") << mapRulesCommand(Qt::Key_F) << mapRulesHandled(Kind::focusFind);
    QTest::newRow("ctrl+=") << mapRulesCommand(Qt::Key_Equal) << mapRulesHandled(Kind::zoomIn);
    QTest::newRow("ctrl+-") << mapRulesCommand(Qt::Key_Minus) << mapRulesHandled(Kind::zoomOut);
    QTest::newRow("ctrl+0") << mapRulesCommand(Qt::Key_0) << mapRulesHandled(Kind::fit);
    QTest::newRow("ctrl+shift+0") << mapRulesCommand(Qt::Key_0, true) << mapRulesHandled(Kind::zoom100);
    QTest::newRow("ctrl+e") << mapRulesCommand(Qt::Key_E) << mapRulesHandled(Kind::toggleAll);
    QTest::newRow("ctrl+/") << mapRulesCommand(Qt::Key_Slash) << mapRulesHandled(Kind::openControls);
    QTest::newRow("ctrl+other") << mapRulesCommand(Qt::Key_K) << passed;

    // A pan has the opposite sign of its arrow: Left gives +80 in x, Down gives a negative y.
    // Shift makes the step four times as long, 4 × 80 = 320.
    QTest::newRow("left") << mapRulesPress(Qt::Key_Left) << mapRulesHandled(Kind::pan, QPointF(80, 0));
    NoteMapKeyPress shiftDown = mapRulesPress(Qt::Key_Down);
    shiftDown.shift = true;
    QTest::newRow("shift+down") << shiftDown << mapRulesHandled(Kind::pan, QPointF(0, -320));
    // Characters follow the layout: a key counts by what the layout types with it.
    QTest::newRow("+ typed") << mapRulesPress(Qt::Key_1, "+") << mapRulesHandled(Kind::zoomIn);
    QTest::newRow("_ typed") << mapRulesPress(Qt::Key_Minus, "_") << mapRulesHandled(Kind::zoomOut);
    // The key code says 9 but the text decides. The result is that of Ctrl+Shift+0, while a typed
    // 0 fits as Ctrl+0 does.
    QTest::newRow(") typed") << mapRulesPress(Qt::Key_9, ")") << mapRulesHandled(Kind::zoom100);
    QTest::newRow("0 typed") << mapRulesPress(Qt::Key_0, "0") << mapRulesHandled(Kind::fit);
    QTest::newRow("/ typed") << mapRulesPress(Qt::Key_7, "/") << mapRulesHandled(Kind::focusFind);
    QTest::newRow("? typed") << mapRulesPress(Qt::Key_Question, "?") << mapRulesHandled(Kind::openControls);
    QTest::newRow("E typed") << mapRulesPress(Qt::Key_E, "E") << mapRulesHandled(Kind::toggleAll);
    QTest::newRow("m typed") << mapRulesPress(Qt::Key_M, "m") << mapRulesHandled(Kind::toggleOverview);
    QTest::newRow("2 typed") << mapRulesPress(Qt::Key_2, "2") << mapRulesHandled(Kind::allNotes);
    QTest::newRow("f typed") << mapRulesPress(Qt::Key_F, "f") << mapRulesHandled(Kind::fullScreen);
    // Playing needs a selection. Without one the key is passed on instead of being used up with no
    // effect.
    QTest::newRow("p without a selection") << mapRulesPress(Qt::Key_P, "p") << passed;
    NoteMapKeyPress play = mapRulesPress(Qt::Key_P, "P");
    play.selection = true;
    QTest::newRow("P with a selection") << play << mapRulesHandled(Kind::play);
    QTest::newRow("another character") << mapRulesPress(Qt::Key_Z, "z") << passed;
}

// The three fields are checked apart, since the kind alone would not tell an action that uses up
// the key from one that lets it go on.
void TestNoteMapRules::keys()
{
    QFETCH(NoteMapKeyPress, press);
    QFETCH(NoteMapKeyAction, expected);
    const NoteMapKeyAction action = noteMapKeyAction(press);
    QCOMPARE(int(action.kind), int(expected.kind));
    QCOMPARE(action.handled, expected.handled);
    QCOMPARE(action.pan, expected.pan);
}

void TestNoteMapRules::commands()
{
    QCOMPARE(noteMapCommandAction("map.zoomIn").kind, Kind::zoomIn);
    QCOMPARE(noteMapCommandAction("map.zoomOut").kind, Kind::zoomOut);
    QCOMPARE(noteMapCommandAction("map.fit").kind, Kind::fit);
    QCOMPARE(noteMapCommandAction("map.actual").kind, Kind::zoom100);
    QCOMPARE(noteMapCommandAction("map.find").kind, Kind::focusFind);
    QCOMPARE(noteMapCommandAction("map.fold").kind, Kind::toggleAll);
    QCOMPARE(noteMapCommandAction("map.controls").kind, Kind::openControls);
    QCOMPARE(noteMapCommandAction("map.allNotes").kind, Kind::none);
    QVERIFY(!noteMapCommandAction("zoomIn").handled);
}

// The same presses go through the rules for the map of all notes. Return can mean three things
// there, and the rows fix the order: the open controls hold it back, focus in the find field steps
// the hits, and only otherwise does a selection open its note.
void TestNoteMapRules::constellationKeys_data()
{
    QTest::addColumn<NoteMapKeyPress>("press");
    QTest::addColumn<NoteMapKeyAction>("expected");
    const NoteMapKeyAction passed{Kind::none, false, {}};

    NoteMapKeyPress enter = mapRulesPress(Qt::Key_Return);
    QTest::newRow("enter without a selection") << enter << passed;
    enter.selection = true;
    QTest::newRow("enter opens the selected note") << enter << mapRulesHandled(Kind::openNote);
    NoteMapKeyPress keypad = mapRulesPress(Qt::Key_Enter);
    keypad.selection = true;
    QTest::newRow("keypad enter opens it too") << keypad << mapRulesHandled(Kind::openNote);
    // The selection is kept on purpose: both meanings of Return are possible, and the find field
    // has to win.
    NoteMapKeyPress find = mapRulesPress(Qt::Key_Return);
    find.selection = true;
    find.findFocused = true;
    QTest::newRow("enter in find steps the hits") << find << mapRulesHandled(Kind::nextHit);
    NoteMapKeyPress underHelp = mapRulesPress(Qt::Key_Return);
    underHelp.selection = true;
    underHelp.controlsOpen = true;
    QTest::newRow("enter under the controls is passed on") << underHelp << passed;
    NoteMapKeyPress question = mapRulesPress(Qt::Key_Question, "?");
    question.controlsOpen = true;
    QTest::newRow("? closes the controls and goes on") << question << NoteMapKeyAction{Kind::closeControls, false, {}};
    QTest::newRow("ctrl+/ opens the controls") << mapRulesCommand(Qt::Key_Slash) << mapRulesHandled(Kind::openControls);
    QTest::newRow("? opens the controls") << mapRulesPress(Qt::Key_Question, "?") << mapRulesHandled(Kind::openControls);
    QTest::newRow("M toggles the overview") << mapRulesPress(Qt::Key_M, "M") << mapRulesHandled(Kind::toggleOverview);
    QTest::newRow("f toggles full screen") << mapRulesPress(Qt::Key_F, "f") << mapRulesHandled(Kind::fullScreen);
    QTest::newRow("ctrl+0 fits") << mapRulesCommand(Qt::Key_0) << mapRulesHandled(Kind::fit);
    QTest::newRow("left pans") << mapRulesPress(Qt::Key_Left) << mapRulesHandled(Kind::pan, QPointF(80, 0));
    // What belongs to one note's map alone does nothing here.
    QTest::newRow("e is not folding") << mapRulesPress(Qt::Key_E, "e") << passed;
    QTest::newRow("ctrl+e is not folding") << mapRulesCommand(Qt::Key_E) << passed;
    QTest::newRow("2 is this map already") << mapRulesPress(Qt::Key_2, "2") << passed;
    // The selection is set so that the key is refused even with what it needs on one note's map.
    NoteMapKeyPress play = mapRulesPress(Qt::Key_P, "p");
    play.selection = true;
    QTest::newRow("p plays nothing") << play << passed;
}

void TestNoteMapRules::constellationKeys()
{
    QFETCH(NoteMapKeyPress, press);
    QFETCH(NoteMapKeyAction, expected);
    const NoteMapKeyAction action = constellationKeyAction(press);
    QCOMPARE(int(action.kind), int(expected.kind));
    QCOMPARE(action.handled, expected.handled);
    QCOMPARE(action.pan, expected.pan);
}

void TestNoteMapRules::constellationCommands()
{
    QCOMPARE(constellationCommandAction("map.zoomIn").kind, Kind::zoomIn);
    QCOMPARE(constellationCommandAction("map.controls").kind, Kind::openControls);
    QCOMPARE(constellationCommandAction("map.find").kind, Kind::focusFind);
    // Nothing folds on the map of all notes.
    QCOMPARE(constellationCommandAction("map.fold").kind, Kind::none);
    QVERIFY(!constellationCommandAction("map.fold").handled);
}

// The limits are exclusive: a travel of 6, a gap of 320 ms or a distance of 24 already fails. Each
// row brings one value near its limit and keeps the other two well inside, so a failure points at
// one rule.
void TestNoteMapRules::doubleTaps_data()
{
    QTest::addColumn<double>("travel");
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("second");
    QTest::newRow("a double tap") << 0.0 << qint64(100) << 0.0 << true;
    QTest::newRow("travel 5.9") << 5.9 << qint64(100) << 0.0 << true;
    QTest::newRow("travel 6") << 6.0 << qint64(100) << 0.0 << false;
    QTest::newRow("319 ms") << 0.0 << qint64(319) << 0.0 << true;
    QTest::newRow("320 ms") << 0.0 << qint64(320) << 0.0 << false;
    QTest::newRow("23.9 away") << 0.0 << qint64(100) << 23.9 << true;
    QTest::newRow("24 away") << 0.0 << qint64(100) << 24.0 << false;
}

// The first tap is released at (100, 100) at 1000 ms and never counts as a second one. The row
// then shapes the next tap: "319 ms" releases at 1319 and "23.9 away" at (123.9, 100).
void TestNoteMapRules::doubleTaps()
{
    QFETCH(double, travel);
    QFETCH(qint64, gapMs);
    QFETCH(double, distance);
    QFETCH(bool, second);
    MapTapTracker taps;
    taps.down();
    QVERIFY(!taps.released(QPointF(100, 100), 1000));
    taps.down();
    // down() takes no position, so moved() gets the way travelled since the press, not a point on
    // the screen.
    taps.moved(QPointF(travel, 0));
    QCOMPARE(taps.released(QPointF(100 + distance, 100), 1000 + gapMs), second);
    // A double tap uses up the first tap: a third tap right after is a first one again.
    if (second) {
        // This tap comes 10 ms after the pair and within 24 of it, so it would count if the second
        // tap were kept as a new first one.
        taps.down();
        QVERIFY(!taps.released(QPointF(100, 100), 1000 + gapMs + 10));
    }
}

// The query is trimmed and its case ignored. A hub is named by its id, a leaf by hub id, slash and
// leaf id.
void TestNoteMapRules::hitsInMapOrder()
{
    const NoteMapModel model = mapRulesModel();
    // The hub's own hit comes before its leaves'; owners and answers are searched.
    QCOMPARE(noteMapHits(model, {}, QStringLiteral("  BUDGET ")),
             (QStringList{"topic:0", "topic:0/decision:0", "topic:0/action:0", "topic:1/qa:0"}));
    // Only spaces is no query at all and finds nothing, rather than matching every card.
    QCOMPARE(noteMapHits(model, {}, QStringLiteral("   ")), QStringList());
    QCOMPARE(noteMapHits(model, {}, QStringLiteral("nothing like it")), QStringList());
}

void TestNoteMapRules::hiddenKindsAndFoldedHubsAreNotSearched()
{
    const NoteMapModel model = mapRulesModel();
    // The set names the kinds to hide. Branches stay even when they lose leaves: topic:0 keeps
    // only action:0.
    const NoteMapModel shown = shownNoteMap(model, {MapLeafKind::decision});
    QCOMPARE(shown.branches.size(), 3);
    QCOMPARE(shown.branches.first().leaves.size(), 1);
    // The counts stay those of the whole note.
    QCOMPARE(shown.leafCount, model.leafCount);
    // Of the four hits in the whole map, decision:0 is gone with its hidden kind and qa:0 with its
    // folded hub, which leaves two.
    QCOMPARE(noteMapHits(shown, {QStringLiteral("topic:1")}, QStringLiteral("budget")),
             (QStringList{"topic:0", "topic:0/action:0"}));
    QVERIFY(findMapLeaf(model, QStringLiteral("topic:1/qa:0")).has_value());
    // The leaf qa:0 exists, but under topic:1, so the hub part of the path has to match too.
    QVERIFY(!findMapLeaf(model, QStringLiteral("topic:0/qa:0")).has_value());
}

// toggledFolds returns the next set of folded hub ids and leaves the model alone. An empty set
// folds, and a set with something in it opens, whether all hubs or just one were folded.
void TestNoteMapRules::toggleAllFoldsThenOpens()
{
    const NoteMapModel model = mapRulesModel();
    const QSet<QString> folded = toggledFolds(model, {});
    // Only hubs with leaves fold.
    QCOMPARE(folded, (QSet<QString>{"topic:0", "topic:1"}));
    QCOMPARE(toggledFolds(model, folded), QSet<QString>());
    // One hub folded by a tap: the next toggle opens all.
    QCOMPARE(toggledFolds(model, {QStringLiteral("topic:1")}), QSet<QString>());
}

// An index of -1 means that no hit is current. Stepping back from there needs care: -1 - 1 = -2
// would wrap to 1 among three hits, but the last hit, 2, is expected. With no hits the index stays
// -1, so nothing is divided by a count of zero.
void TestNoteMapRules::stepsWrap_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("forward") << 0 << 1 << 3 << 1;
    QTest::newRow("forward wraps") << 2 << 1 << 3 << 0;
    QTest::newRow("back wraps") << 0 << -1 << 3 << 2;
    QTest::newRow("none current, forward") << -1 << 1 << 3 << 0;
    QTest::newRow("none current, back") << -1 << -1 << 3 << 2;
    QTest::newRow("no hits") << -1 << 1 << 0 << -1;
}

void TestNoteMapRules::stepsWrap()
{
    QFETCH(int, index);
    QFETCH(int, step);
    QFETCH(int, count);
    QFETCH(int, expected);
    QCOMPARE(steppedHit(index, step, count), expected);
}

// Part seconds are cut off, not rounded, so 59999 ms still reads 0:59. Minutes get a leading zero
// only once there are hours: 3725000 ms is 3600 + 2 × 60 + 5 seconds, hence 1:02:05.
void TestNoteMapRules::clock_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("59.999 s") << qint64(59999) << "0:59";
    QTest::newRow("65 s") << qint64(65000) << "1:05";
    QTest::newRow("10 min") << qint64(600000) << "10:00";
    QTest::newRow("1 h") << qint64(3600000) << "1:00:00";
    QTest::newRow("1 h 2 min 5 s") << qint64(3725000) << "1:02:05";
}

void TestNoteMapRules::clock()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(noteMapClock(ms), text);
}

void TestNoteMapRules::doubleTapFramesCardsAndZoomsElsewhere()
{
    NoteMapViewport viewport;
    viewport.setScreen(QSizeF(1280, 800));
    // Both cards have boxes, but only topic:0 is in the second argument. The root is left out of
    // it and is zoomed at like empty space.
    viewport.setBoxes({{"root", QRectF(0, 100, 280, 64)}, {"topic:0", QRectF(340, 100, 250, 64)}}, {"topic:0"});
    // At scale 1 without an offset, screen and map points are the same, so the tap at (400, 120)
    // falls inside the topic's box.
    viewport.setView(MapView(1, QPointF()));
    viewport.doubleTapAt(QPointF(400, 120));
    const MapView framed = viewport.current();
    // The upper bound of 1.6 lies below the 1.8 of a plain zoom, so a card that was zoomed at
    // instead of framed fails here.
    QVERIFY(framed.scale() >= 0.3 && framed.scale() <= 1.6);
    QVERIFY(rectVisible(QRectF(340, 100, 250, 64), framed, viewport.screen(), viewport.insets()));

    // The root card and empty space zoom by 1.8, keeping the point under the tap.
    for (const QPointF tap : {QPointF(100, 120), QPointF(1000, 700)}) {
        // Reset for each tap, since the zoom multiplies the current scale and the second tap would
        // otherwise start from 1.8.
        viewport.setView(MapView(1, QPointF()));
        viewport.doubleTapAt(tap);
        QCOMPARE(viewport.current().scale(), 1.8);
        // Before the tap this map point lay at the same screen point, so finding it there again
        // shows that the zoom held it in place.
        QCOMPARE(viewport.current().toScreen(tap), tap);
    }
}

void TestNoteMapRules::revealBringsABoxIntoTheFreeArea()
{
    NoteMapViewport viewport;
    viewport.setScreen(QSizeF(1280, 800));
    // At the scale of 0.5 set below, the far box starts at (1500, 1000), outside the 1280 × 800
    // screen, so the view has to move.
    viewport.setBoxes({{"root", QRectF(0, 0, 280, 64)}, {"topic:0/x", QRectF(3000, 2000, 300, 64)}}, {});
    viewport.setView(MapView(0.5, QPointF()));
    viewport.reveal(QStringLiteral("topic:0/x"));
    // Revealing also raises a small scale: from 0.5 it goes to 0.8, not just across to the box.
    QCOMPARE(viewport.current().scale(), 0.8);
    QVERIFY(rectVisible(QRectF(3000, 2000, 300, 64), viewport.current(), viewport.screen(), viewport.insets()));
    // A box already in view stays where it is.
    const MapView before = viewport.current();
    // The whole view is compared, so a second reveal may change neither the scale nor the offset.
    viewport.reveal(QStringLiteral("topic:0/x"));
    QCOMPARE(viewport.current(), before);
}

// Runs on a QCoreApplication, with no display needed. A test added here that uses windows or other
// GUI services would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestNoteMapRules)
#include "tst_note_map_rules.moc"
