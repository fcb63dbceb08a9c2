// The chrome of the map of all notes: the switches it shares with the mind map through the preferences, the
// controls help and Escape, the overview's room, framing a group with its name, the overview's jump, and
// moving with Space held.
#include "features/notes/map/constellation_world.h"
#include "features/notes/map/qml/note_constellation_screen_state.h"
#include "features/notes/map/qml/note_map_screen_state.h"

#include "core/providers/platform_providers.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

struct ChromeWorld
{
    QTemporaryDir dir;
    ProviderScope scope;
    qint64 now = 100000;
    NoteConstellationScreenState state;

    ChromeWorld()
    {
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        scope.overrideWith(preferencesProvider, [file](ProviderScope &) { return std::make_unique<Preferences>(file); });
        state.setClock([this] { return now; });
        state.setScreenSize(QSizeF(1280, 800));
        // The made-up library first, so that attaching loads nothing from a server.
        state.setSample(QStringLiteral("subjects"));
        state.attachTo(scope);
        QTRY_VERIFY(!state.layoutPending());
        for (const ConstellationNode &node : state.model().nodes)
            state.reportSize(node.id, 196, 70);
        QTRY_VERIFY(state.allMeasured());
        QTRY_VERIFY(!state.layoutPending());
    }

    Preferences &preferences() { return scope.read(preferencesProvider); }
};

QRectF chromeFreeArea(QSizeF screen, const MapInsets &insets)
{
    return QRectF(insets.left, insets.top, screen.width() - insets.left - insets.right,
        screen.height() - insets.top - insets.bottom);
}

QRectF chromeOnScreen(const QRectF &world, const MapView &view)
{
    return QRectF(view.toScreen(world.topLeft()), view.toScreen(world.bottomRight()));
}

} // namespace

class TestConstellationChrome : public QObject
{
    Q_OBJECT

private slots:
    void overviewAndWheelAreSharedWithTheMindMap();
    void eachMapHasItsOwnHint();
    void aFailedReadKeepsTheDefaults();
    void escapeClosesTheControlsFirst();
    void onlyQuestionMarkActsUnderTheControls();
    void theOverviewTakesRoomOnlyWhileShown();
    void aGroupIsFramedWithItsName();
    void theOverviewJumpKeepsTheZoom();
    void spaceHeldIsTheMapsOutsideTheFindField();
};

void TestConstellationChrome::overviewAndWheelAreSharedWithTheMindMap()
{
    ChromeWorld world;
    QVERIFY(world.state.overviewShown());
    QCOMPARE(world.state.wheel(), QStringLiteral("auto"));
    // WHEN the map of all notes turns the overview off and the wheel to moving
    world.state.toggleOverview();
    world.state.setWheel(QStringLiteral("pan"));
    QCOMPARE(world.preferences().getBool(QStringLiteral("map.overview")), std::optional<bool>(false));
    QCOMPARE(world.preferences().getString(QStringLiteral("map.wheel")), std::optional<QString>(QStringLiteral("pan")));
    // THEN a mind map opened afterwards starts the same way
    NoteMapScreenState mindMap;
    mindMap.attachTo(world.scope);
    QVERIFY(!mindMap.overviewShown());
    QCOMPARE(mindMap.wheel(), QStringLiteral("pan"));
    // and what the mind map chooses, the next map of all notes reads
    mindMap.setWheel(QStringLiteral("zoom"));
    NoteConstellationScreenState next;
    next.setSample(QStringLiteral("one"));
    next.attachTo(world.scope);
    QCOMPARE(next.wheel(), QStringLiteral("zoom"));
    // An unknown name chooses the automatic wheel.
    next.setWheel(QStringLiteral("sideways"));
    QCOMPARE(next.wheel(), QStringLiteral("auto"));
}

void TestConstellationChrome::eachMapHasItsOwnHint()
{
    ChromeWorld world;
    QVERIFY(world.state.hintShown());
    world.state.dismissHint();
    QVERIFY(!world.state.hintShown());
    QCOMPARE(world.preferences().getBool(QStringLiteral("map.linksHintSeen")), std::optional<bool>(true));
    // The mind map's hint is still to be seen.
    NoteMapScreenState mindMap;
    mindMap.attachTo(world.scope);
    QVERIFY(mindMap.hintShown());
}

void TestConstellationChrome::aFailedReadKeepsTheDefaults()
{
    ProviderScope scope;
    scope.overrideWith(preferencesProvider, [](ProviderScope &) -> std::unique_ptr<Preferences> {
        throw std::runtime_error("no preferences here");
    });
    NoteConstellationScreenState state;
    state.setSample(QStringLiteral("one"));
    state.attachTo(scope);
    QVERIFY(!state.hintShown());
    QVERIFY(state.overviewShown());
    QCOMPARE(state.wheel(), QStringLiteral("auto"));
    // A write that fails changes what the screen shows all the same.
    state.toggleOverview();
    QVERIFY(!state.overviewShown());
}

void TestConstellationChrome::escapeClosesTheControlsFirst()
{
    ChromeWorld world;
    NoteConstellationScreenState &state = world.state;
    const QString first = state.model().nodes.first().id;
    state.select(first);
    state.setFindText(QStringLiteral("tea"));
    QVERIFY(state.key(Qt::Key_Question, QStringLiteral("?"), 0, false));
    QVERIFY(state.controlsOpen());
    // GIVEN the controls, a find and a selection: each Escape takes one away, the controls first
    QVERIFY(state.key(Qt::Key_Escape, {}, 0, false));
    QVERIFY(!state.controlsOpen());
    QCOMPARE(state.findText(), QStringLiteral("tea"));
    state.key(Qt::Key_Escape, {}, 0, false);
    QCOMPARE(state.findText(), QString());
    QCOMPARE(state.selected(), first);
    state.key(Qt::Key_Escape, {}, 0, false);
    QCOMPARE(state.selected(), QString());
    QVERIFY(!state.escArmed());
    // An empty find field with the focus is a find still: Escape leaves it before arming.
    state.key(Qt::Key_Escape, {}, 0, true);
    QVERIFY(!state.escArmed());
    state.key(Qt::Key_Escape, {}, 0, false);
    QVERIFY(state.escArmed());
}

void TestConstellationChrome::onlyQuestionMarkActsUnderTheControls()
{
    ChromeWorld world;
    NoteConstellationScreenState &state = world.state;
    state.key(Qt::Key_Slash, {}, Qt::ControlModifier, false);
    QVERIFY(state.controlsOpen());
    const double zoom = state.viewScale();
    QVERIFY(!state.key(Qt::Key_Plus, QStringLiteral("+"), 0, false));
    QVERIFY(!state.key(Qt::Key_M, QStringLiteral("m"), 0, false));
    QCOMPARE(state.viewScale(), zoom);
    QVERIFY(state.overviewShown());
    // "?" closes the sheet and still goes on to whatever else takes it.
    QVERIFY(!state.key(Qt::Key_Question, QStringLiteral("?"), 0, false));
    QVERIFY(!state.controlsOpen());
    QVERIFY(state.key(Qt::Key_M, QStringLiteral("m"), 0, false));
    QVERIFY(!state.overviewShown());
}

void TestConstellationChrome::theOverviewTakesRoomOnlyWhileShown()
{
    ChromeWorld world;
    NoteConstellationScreenState &state = world.state;
    MapInsets shown;
    shown.bottom += 120;
    const MapView withOverview = constellationFit(state.world(), state.screenSize(), shown, false).view;
    QCOMPARE(state.viewScale(), withOverview.scale());
    QCOMPARE(state.viewOffset(), withOverview.offset());
    // WHEN the overview goes THEN the map fits itself to the room it leaves
    state.toggleOverview();
    const MapView without = constellationFit(state.world(), state.screenSize(), MapInsets(), false).view;
    QCOMPARE(state.viewScale(), without.scale());
    QCOMPARE(state.viewOffset(), without.offset());
    QVERIFY(without != withOverview);
    // and the whole world, the group names above the cards included, stays in the free area.
    const QRectF free = chromeFreeArea(state.screenSize(), MapInsets()).adjusted(-0.5, -0.5, 0.5, 0.5);
    QVERIFY(free.contains(chromeOnScreen(state.worldBounds(), without)));
}

void TestConstellationChrome::aGroupIsFramedWithItsName()
{
    ChromeWorld world;
    NoteConstellationScreenState &state = world.state;
    QVERIFY(state.world().groups.size() > 1);
    const QRectF group = state.world().groups.at(1).rect;
    state.frameGroup(1);
    const MapView view(state.viewScale(), state.viewOffset());
    MapInsets room;
    room.bottom += 120;
    const QRectF named = group.adjusted(-40, -constellationNameRoom(view.scale()), 40, 40);
    const QRectF free = chromeFreeArea(state.screenSize(), room).adjusted(-0.5, -0.5, 0.5, 0.5);
    QVERIFY(free.contains(chromeOnScreen(named, view)));
    QVERIFY(view.scale() >= 0.3 && view.scale() <= 1.0);
    // A group that is not there moves nothing.
    state.frameGroup(99);
    state.frameGroup(-1);
    QCOMPARE(state.viewScale(), view.scale());
    QCOMPARE(state.viewOffset(), view.offset());
}

void TestConstellationChrome::theOverviewJumpKeepsTheZoom()
{
    ChromeWorld world;
    NoteConstellationScreenState &state = world.state;
    state.zoomCentre(1.25);
    const double zoom = state.viewScale();
    state.goTo(QPointF(300, 200));
    QCOMPARE(state.viewScale(), zoom);
    const MapView view(state.viewScale(), state.viewOffset());
    QCOMPARE(view.toScreen(QPointF(300, 200)), QPointF(640, 400));
    QCOMPARE(state.overviewBoxes().size(), state.model().nodes.size());
    state.select(state.model().nodes.first().id);
    QCOMPARE(state.overviewMarked().size(), 1);
}

void TestConstellationChrome::spaceHeldIsTheMapsOutsideTheFindField()
{
    ChromeWorld world;
    NoteConstellationScreenState &state = world.state;
    // In the find field a space is a space.
    QVERIFY(!state.key(Qt::Key_Space, QStringLiteral(" "), 0, true));
    QVERIFY(!state.spaceHeld());
    QVERIFY(state.key(Qt::Key_Space, QStringLiteral(" "), 0, false));
    QVERIFY(state.spaceHeld());
    // Holding it repeats; only letting go ends it.
    QVERIFY(state.key(Qt::Key_Space, QStringLiteral(" "), 0, false));
    QVERIFY(!state.keyUp(Qt::Key_Space, true));
    QVERIFY(state.spaceHeld());
    QVERIFY(!state.keyUp(Qt::Key_A, false));
    QVERIFY(state.keyUp(Qt::Key_Space, false));
    QVERIFY(!state.spaceHeld());
    QVERIFY(!state.keyUp(Qt::Key_Space, false));
}

QTEST_MAIN(TestConstellationChrome)
#include "tst_constellation_chrome.moc"
