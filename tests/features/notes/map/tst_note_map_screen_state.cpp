// The mind map's screen state: Escape's steps with a clock of the test's, find, folding and hiding kinds, the
// measured sizes, and the preferences it keeps.
#include "features/notes/map/qml/note_map_screen_state.h"

#include "core/providers/platform_providers.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A note without an id, so that the map reaches no recording and no to-dos.
Note mapStateNote()
{
    NoteFields fields;
    fields.title = QStringLiteral("Launch plan");
    fields.outline = {QStringLiteral("Pricing"), QStringLiteral("Team")};
    fields.outlineStartMs = {5000, 9000};
    fields.extractions = OverviewExtraction::fromJson(QJsonDocument::fromJson(R"({
        "decisions": ["Ship on Friday", "Keep the old price"],
        "actionItems": [{"id": "a1", "text": "Write the notes", "owner": "Mya"}],
        "keyPoints": ["Sales are up"]
    })").object());
    return Note(fields);
}

struct MapStateWorld
{
    QTemporaryDir dir;
    ProviderScope scope;
    qint64 now = 100000;
    NoteMapScreenState state;

    MapStateWorld()
    {
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        scope.overrideWith(preferencesProvider, [file](ProviderScope &) { return std::make_unique<Preferences>(file); });
        state.setClock([this] { return now; });
        state.setNote(mapStateNote());
        state.setScreenSize(QSizeF(1280, 800));
        state.attachTo(scope);
    }
};

} // namespace

class TestNoteMapScreenState : public QObject
{
    Q_OBJECT

private slots:
    void escapeArmsThenCloses();
    void escapeStepsBackThroughWhatIsOpen();
    void findCountsAndWraps();
    void foldingAndHidingKinds();
    void cardsShowOnceAllAreMeasured();
    void preferencesRoundTrip();
};

void TestNoteMapScreenState::escapeArmsThenCloses()
{
    MapStateWorld world;
    // GIVEN nothing open: a first Escape arms
    QVERIFY(world.state.key(Qt::Key_Escape, {}, 0));
    QVERIFY(world.state.escArmed());
    // WHEN the second comes 1800 ms later THEN it arms again rather than closing
    world.now += 1800;
    world.state.stepBack();
    QVERIFY(world.state.escArmed());
    QSignalSpy closing(&world.state, &NoteMapScreenState::closing);
    QCOMPARE(closing.count(), 0);
    // and one 1799 ms after that closes the map
    world.now += 1799;
    world.state.stepBack();
    QCOMPARE(closing.count(), 1);
}

void TestNoteMapScreenState::escapeStepsBackThroughWhatIsOpen()
{
    MapStateWorld world;
    world.state.openControls();
    world.state.setFindText(QStringLiteral("price"));
    world.state.tapLeaf(QStringLiteral("list:decision/decision:1"));
    QVERIFY(!world.state.panel().isEmpty());
    world.state.stepBack();
    QVERIFY(!world.state.controlsOpen());
    QCOMPARE(world.state.findText(), QStringLiteral("price"));
    world.state.stepBack();
    QVERIFY(world.state.findText().isEmpty());
    QCOMPARE(world.state.selected(), QStringLiteral("list:decision/decision:1"));
    world.state.stepBack();
    QVERIFY(world.state.selected().isEmpty());
    QVERIFY(world.state.panel().isEmpty());
    QVERIFY(!world.state.escArmed());
    world.state.stepBack();
    QVERIFY(world.state.escArmed());
}

void TestNoteMapScreenState::findCountsAndWraps()
{
    MapStateWorld world;
    world.state.setFindText(QStringLiteral("  "));
    QVERIFY(!world.state.searching());
    world.state.setFindText(QStringLiteral("zzz"));
    QCOMPARE(world.state.hitText(), QStringLiteral("None"));
    world.state.setFindText(QStringLiteral("the"));
    // "Ship on Friday" does not match; "Keep the old price" and "Write the notes" do.
    QCOMPARE(world.state.hits(), (QStringList{"list:decision/decision:1", "list:action/action:0"}));
    QCOMPARE(world.state.hitText(), QStringLiteral("1 of 2"));
    // Right after typing, the first hit becomes the current one after the frame.
    QTRY_COMPARE(world.state.hitIndex(), 0);
    world.state.stepHit(1);
    QCOMPARE(world.state.hitText(), QStringLiteral("2 of 2"));
    world.state.stepHit(1);
    QCOMPARE(world.state.hitIndex(), 0);
    world.state.stepHit(-1);
    QCOMPARE(world.state.hitIndex(), 1);
}

void TestNoteMapScreenState::foldingAndHidingKinds()
{
    MapStateWorld world;
    QVERIFY(world.state.canFold());
    world.state.key(Qt::Key_E, QStringLiteral("e"), 0);
    QCOMPARE(world.state.folded(), (QSet<QString>{"list:decision", "list:action", "list:keyPoint"}));
    QVERIFY(!world.state.layout().positions.contains(QStringLiteral("list:decision/decision:0")));
    world.state.key(Qt::Key_E, QStringLiteral("e"), 0);
    QVERIFY(world.state.folded().isEmpty());
    world.state.tapHub(QStringLiteral("outline:0"));
    QVERIFY(world.state.folded().isEmpty());

    world.state.toggleKind(QStringLiteral("decision"));
    QVERIFY(!world.state.layout().positions.contains(QStringLiteral("list:decision/decision:0")));
    // The legend and the counts keep the hidden kind.
    QCOMPARE(world.state.legend().size(), 3);
    QVERIFY(world.state.legend().first().toMap().value(QStringLiteral("hidden")).toBool());
    QVERIFY(world.state.subtitle().contains(QStringLiteral("4 items")));
}

void TestNoteMapScreenState::cardsShowOnceAllAreMeasured()
{
    MapStateWorld world;
    QVERIFY(!world.state.allMeasured());
    const QStringList ids = world.state.layout().positions.keys();
    QSignalSpy laidOut(&world.state, &NoteMapScreenState::layoutChanged);
    for (const QString &id : ids)
        world.state.reportSize(id, 200, 50);
    // Nothing is laid out while the reports come; once, after them.
    QCOMPARE(laidOut.count(), 0);
    QTRY_VERIFY(world.state.allMeasured());
    // Five hubs from the root, one curve each; four leaves from their hubs.
    QCOMPARE(world.state.rootEdges().count(QLatin1Char('M')), 5);
    QCOMPARE(world.state.leafEdges().count(QLatin1Char('C')), 4);
    const int layouts = laidOut.count();
    for (const QString &id : ids)
        world.state.reportSize(id, 200, 50);
    QTest::qWait(10);
    QCOMPARE(laidOut.count(), layouts);
}

void TestNoteMapScreenState::preferencesRoundTrip()
{
    MapStateWorld world;
    QVERIFY(world.state.hintShown());
    QVERIFY(world.state.overviewShown());
    QCOMPARE(world.state.wheel(), QStringLiteral("auto"));
    world.state.dismissHint();
    world.state.toggleOverview();
    world.state.setWheel(QStringLiteral("pan"));

    NoteMapScreenState again;
    again.setNote(mapStateNote());
    again.attachTo(world.scope);
    QVERIFY(!again.hintShown());
    QVERIFY(!again.overviewShown());
    QCOMPARE(again.wheel(), QStringLiteral("pan"));
    again.setWheel(QStringLiteral("sideways"));
    QCOMPARE(again.wheel(), QStringLiteral("auto"));
}

QTEST_MAIN(TestNoteMapScreenState)
#include "tst_note_map_screen_state.moc"
