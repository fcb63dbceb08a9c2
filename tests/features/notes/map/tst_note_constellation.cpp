// The map of all notes: the world read from the model and layout (neighbours, groups and their labels), the
// label sizes by zoom, closeness words, the summary line, and the screen state: what rebuilds and what does
// not, find, selection and Escape, and the card under a point of the screen.
#include "features/notes/map/constellation_world.h"
#include "features/notes/map/qml/constellation_samples.h"
#include "features/notes/map/qml/note_constellation_screen_state.h"
#include "thread_share/thread_share.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <QDir>

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace corvella;

namespace {

ConstellationNoteInput worldNote(const QString &id, const QString &title, int day)
{
    return {id, title, QDateTime(QDate(2026, 12, day), QTime(9, 0), Qt::UTC)};
}

// Three notes: a and b linked, c on its own; three sampled notes give the floor threshold of 0.45.
ConstellationModel pairAndLoner()
{
    ConstellationPayload payload;
    payload.stats = {5, 3, 3, 0.3, 0.1, std::nullopt, std::nullopt};
    payload.notes = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    payload.candidates = {{QStringLiteral("a"), QStringLiteral("b"), 0.8}, {QStringLiteral("a"), QStringLiteral("c"), 0.2}};
    return buildConstellation({worldNote(QStringLiteral("a"), QStringLiteral("Tea order"), 1),
                                  worldNote(QStringLiteral("b"), QStringLiteral("Tea supplier"), 2),
                                  worldNote(QStringLiteral("c"), QStringLiteral("Running plan"), 3)},
        payload);
}

struct ConstellationStateWorld
{
    qint64 now = 100000;
    NoteConstellationScreenState state;

    ConstellationStateWorld()
    {
        state.setClock([this] { return now; });
        state.setScreenSize(QSizeF(1280, 800));
        state.setSample(QStringLiteral("subjects"));
        QTRY_VERIFY(!state.layoutPending());
        // Every card reports the size it was laid out with, as the cards on screen do.
        for (const ConstellationNode &node : state.model().nodes)
            state.reportSize(node.id, 196, 70);
        QTRY_VERIFY(state.allMeasured());
        QTRY_VERIFY(!state.layoutPending());
    }
};

#if defined(Q_OS_LINUX)
// The nice value of each of the program's threads but the calling one, as the system reports it.
QList<int> otherThreadsNice()
{
    QList<int> values;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        const int id = thread.toInt();
        if (id == ::gettid())
            continue;
        errno = 0;
        const int value = ::getpriority(PRIO_PROCESS, id_t(id));
        if (value != -1 || errno == 0)
            values.append(value);
    }
    return values;
}
#endif

} // namespace

class TestNoteConstellation : public QObject
{
    Q_OBJECT

private slots:
    void aPairListsEachOtherAndTheLonerStandsApart();
    void labelSizesFollowTheZoom_data();
    void labelSizesFollowTheZoom();
    void labelWidthRule_data();
    void labelWidthRule();
    void closenessWords_data();
    void closenessWords();
    void summaryNamesLinksLonersAndNewest();
    void hoverSelectionFindAndZoomNeverRebuild();
    void aSizeChangeLaysOutOnce();
    void aNewLibraryIsMeasuredAgain();
    void aLayoutEndsWhileTheSharedThreadsAreBusy();
    void theLayoutsThreadYieldsToTheOthers();
    void eachCardsAnswersMatchTheLists();
    void findStepsAndWraps();
    void tapSelectsThenOpensAndEscapeStepsBack();
    void theCardUnderAPointFollowsTheView_data();
    void theCardUnderAPointFollowsTheView();
    void tooFewNotesAndNoLinks();
};

void TestNoteConstellation::aPairListsEachOtherAndTheLonerStandsApart()
{
    const ConstellationModel model = pairAndLoner();
    ConstellationLayout layout;
    layout.positions = {{QStringLiteral("a"), QPointF(0, 0)}, {QStringLiteral("b"), QPointF(300, 0)}};
    const ConstellationWorld world = constellationWorldOf(model, layout, {{QStringLiteral("a"), QSizeF(100, 50)}});

    QCOMPARE(world.neighbours.value(QStringLiteral("a")).size(), 1);
    QCOMPARE(world.neighbours.value(QStringLiteral("a")).first().id, QStringLiteral("b"));
    QCOMPARE(world.neighbours.value(QStringLiteral("b")).first().id, QStringLiteral("a"));
    QCOMPARE(world.neighbours.value(QStringLiteral("a")).first().similarity,
        world.neighbours.value(QStringLiteral("b")).first().similarity);
    QVERIFY(world.neighbours.value(QStringLiteral("c")).isEmpty());
    // Unplaced at the origin, unmeasured at the usual card size.
    QCOMPARE(world.boxes.value(QStringLiteral("c")), QRectF(0, 0, 196, 76));
    QCOMPARE(world.boxes.value(QStringLiteral("a")), QRectF(0, 0, 100, 50));

    QCOMPARE(world.groups.size(), 2);
    QCOMPARE(world.groups.at(0).cluster, 0);
    QCOMPARE(world.groups.at(0).count, 2);
    QVERIFY(world.groups.at(0).name.startsWith(QStringLiteral("Around “Tea ")));
    QCOMPARE(world.groups.at(0).rect, QRectF(0, 0, 496, 76));
    QCOMPARE(world.groups.at(1).cluster, -1);
    QCOMPARE(world.groups.at(1).name, QStringLiteral("Not linked yet"));
}

void TestNoteConstellation::labelSizesFollowTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("name");
    QTest::addColumn<double>("count");
    QTest::addColumn<double>("room");
    QTest::addColumn<double>("lineRatio");
    QTest::newRow("at 1") << 1.0 << 17.0 << 12.0 << 17 * 1.6 + 12 * 1.5 + 24 << 1.0;
    QTest::newRow("above 1 they stay") << 2.0 << 17.0 << 12.0 << 17 * 1.6 + 12 * 1.5 + 24 << 1.0;
    QTest::newRow("at 0.5") << 0.5 << 34.0 << 24.0 << 114.4 << 1.0;
    QTest::newRow("capped at 0.1") << 0.1 << 150.0 << 100.0 << 150 * 1.6 + 100 * 1.5 + 24 << 1.0;
    QTest::newRow("lines shorter than Latin keep the room") << 0.5 << 34.0 << 24.0 << 114.4 << 0.8;
    QTest::newRow("taller lines take more") << 0.5 << 34.0 << 24.0 << (114.4 - 24) * 1.5 + 24 << 1.5;
}

void TestNoteConstellation::labelSizesFollowTheZoom()
{
    QFETCH(double, zoom);
    QFETCH(double, name);
    QFETCH(double, count);
    QFETCH(double, room);
    QFETCH(double, lineRatio);
    QCOMPARE(constellationNameSize(zoom), name);
    QCOMPARE(constellationCountSize(zoom), count);
    QVERIFY(qAbs(constellationNameRoom(zoom, lineRatio) - room) < 1e-9);
}

void TestNoteConstellation::labelWidthRule_data()
{
    QTest::addColumn<QRectF>("group");
    QTest::addColumn<QRectF>("label");
    QTest::newRow("narrow group: 160 wide, centred") << QRectF(100, 200, 100, 80) << QRectF(70, 146, 160, 40);
    QTest::newRow("wide group: as wide as the group") << QRectF(100, 200, 400, 80) << QRectF(100, 146, 400, 40);
}

void TestNoteConstellation::labelWidthRule()
{
    QFETCH(QRectF, group);
    QFETCH(QRectF, label);
    QCOMPARE(constellationLabelRect(group, 40), label);
}

void TestNoteConstellation::closenessWords_data()
{
    QTest::addColumn<double>("strength");
    QTest::addColumn<QString>("word");
    QTest::newRow("0.66") << 0.66 << QStringLiteral("Very close");
    QTest::newRow("0.33") << 0.33 << QStringLiteral("Close");
    QTest::newRow("0.329") << 0.329 << QStringLiteral("Related");
}

void TestNoteConstellation::closenessWords()
{
    QFETCH(double, strength);
    QFETCH(QString, word);
    QCOMPARE(constellationCloseness(strength), word);
    QCOMPARE(constellationNeighbourLine({QStringLiteral("x"), 0.736, strength}), word + QStringLiteral(" in meaning · 74% alike"));
}

void TestNoteConstellation::summaryNamesLinksLonersAndNewest()
{
    const ConstellationModel model = pairAndLoner();
    QCOMPARE(constellationSummary(model),
        QStringLiteral("1 link between 2 of 3 notes · 1 on its own (dashed, at the bottom) · links get more precise once "
                       "you have 5 notes · the newest 3 of your 5 notes"));
    QCOMPARE(constellationSummary(ConstellationModel()), QString());
}

void TestNoteConstellation::hoverSelectionFindAndZoomNeverRebuild()
{
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    const int models = state.modelBuilds();
    const int layouts = state.layoutRuns();
    const QString first = state.model().nodes.first().id;

    state.setHovered(first);
    QVERIFY(state.focusSet().contains(first));
    QCOMPARE(state.focusSet().size(), 1 + world.state.world().neighbours.value(first).size());
    state.setHovered(QString());
    state.select(first);
    state.setFindText(QStringLiteral("tea"));
    state.zoomCentre(1.25);
    state.dragBy(QPointF(30, 10));
    QTest::qWait(20);

    QCOMPARE(state.modelBuilds(), models);
    QCOMPARE(state.layoutRuns(), layouts);
    QVERIFY(!state.layoutPending());
}

void TestNoteConstellation::aSizeChangeLaysOutOnce()
{
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    const int layouts = state.layoutRuns();
    const QString first = state.model().nodes.first().id;
    // Two reports in one frame, and an unchanged one, make one new layout.
    state.reportSize(first, 196, 90);
    state.reportSize(state.model().nodes.at(1).id, 196, 90);
    state.reportSize(state.model().nodes.at(2).id, 196, 70);
    QTRY_COMPARE(state.layoutRuns(), layouts + 1);
    QTRY_VERIFY(!state.layoutPending());
    QCOMPARE(state.world().boxes.value(first).height(), 90.0);
    // A narrow window lays out again with its own gaps; a resize within the same width class does not.
    state.setScreenSize(QSizeF(1000, 700));
    QCOMPARE(state.layoutRuns(), layouts + 1);
    state.setScreenSize(QSizeF(420, 800));
    QTRY_COMPARE(state.layoutRuns(), layouts + 2);
}

void TestNoteConstellation::aNewLibraryIsMeasuredAgain()
{
    // GIVEN every card measured
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    QVERIFY(state.allMeasured());
    // WHEN the library comes again with a note more
    ConstellationData data = constellationSample(QStringLiteral("subjects"));
    const QString added = QStringLiteral("00000000-0000-4000-8000-000000000099");
    data.notes.append({added, QStringLiteral("A new note"), data.notes.first().createdAt});
    data.payload.notes.append(added);
    state.setData(data);
    // THEN the map waits for the new card's size, and no longer once it has reported
    QVERIFY(!state.allMeasured());
    QTRY_VERIFY(!state.layoutPending());
    QVERIFY(!state.allMeasured());
    state.reportSize(added, 196, 70);
    QTRY_VERIFY(state.allMeasured());
    // and a library without it is measured at once.
    state.setData(constellationSample(QStringLiteral("subjects")));
    QVERIFY(state.allMeasured());
}

void TestNoteConstellation::aLayoutEndsWhileTheSharedThreadsAreBusy()
{
    // GIVEN every card measured, and the shared pool's only thread held, as on a one-processor machine where
    // Qt's image work waits for that thread
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    QThreadPool *shared = QThreadPool::globalInstance();
    const int threads = shared->maxThreadCount();
    shared->setMaxThreadCount(1);
    QSemaphore held;
    shared->start([&held] { held.acquire(); });
    struct Release
    {
        QSemaphore &held;
        QThreadPool *shared;
        int threads;
        ~Release()
        {
            held.release();
            shared->waitForDone();
            shared->setMaxThreadCount(threads);
        }
    } release{held, shared, threads};
    const int revision = state.layoutRevision();
    // WHEN a card grows
    state.reportSize(state.model().nodes.first().id, 196, 94);
    // THEN its layout still comes, without the shared thread
    QTRY_VERIFY(state.layoutRevision() != revision);
    QVERIFY(!state.layoutPending());
    QCOMPARE(state.world().boxes.value(state.model().nodes.first().id).height(), 94.0);
}

void TestNoteConstellation::theLayoutsThreadYieldsToTheOthers()
{
#if defined(Q_OS_LINUX)
    // GIVEN every card measured, and the program's own share of the processor
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    const int own = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    const int lowered = std::min(19, own + thread_share::kBackgroundNiceStep);
    if (lowered == own)
        QSKIP("the program already runs at the least share there is");
    const int revision = state.layoutRevision();
    // WHEN a card grows and the map is laid out again on its worker
    state.reportSize(state.model().nodes.first().id, 196, 94);
    // THEN, read while the layout runs or as soon as it came, one thread of the program runs at a lower share
    bool seenWhilePending = false;
    QElapsedTimer waiting;
    waiting.start();
    while ((state.layoutRevision() == revision || state.layoutPending()) && waiting.elapsed() < 10000) {
        if (state.layoutPending())
            seenWhilePending = seenWhilePending || otherThreadsNice().count(lowered) == 1;
        QTest::qWait(1);
    }
    QVERIFY(state.layoutRevision() != revision);
    QVERIFY2(seenWhilePending || otherThreadsNice().count(lowered) == 1, "no thread laid out at a lower share");
    // and neither the frames' thread nor the shared pool's threads, which Qt's own image work waits for, are lowered.
    QCOMPARE(::getpriority(PRIO_PROCESS, id_t(::gettid())), own);
    int sharedNice = -100;
    QThreadPool::globalInstance()->start([&sharedNice] { sharedNice = ::getpriority(PRIO_PROCESS, id_t(::gettid())); });
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCOMPARE(sharedNice, own);
#else
    QSKIP("a thread's share of the processor is lowered on Linux only");
#endif
}

void TestNoteConstellation::eachCardsAnswersMatchTheLists()
{
    // The cards ask whether they are out of focus or a hit; the answers must be the lists' own, with nothing
    // in focus, with each note hovered, with one selected under another's hover, and while finding.
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    const auto agree = [&state](const char *when) {
        const QStringList focus = state.focusSet();
        for (const ConstellationNode &node : state.model().nodes) {
            if (state.outOfFocus(node.id) != (!focus.isEmpty() && !focus.contains(node.id)))
                return QStringLiteral("%1: focus of %2 wrong").arg(QLatin1String(when), node.id);
            if (state.isHit(node.id) != state.hits().contains(node.id))
                return QStringLiteral("%1: hit of %2 wrong").arg(QLatin1String(when), node.id);
        }
        return QString();
    };
    QCOMPARE(agree("nothing in focus"), QString());
    for (const ConstellationNode &node : state.model().nodes) {
        state.setHovered(node.id);
        QCOMPARE(agree("hovered"), QString());
    }
    state.setHovered(QString());
    state.tapNote(state.model().nodes.first().id);
    state.setHovered(state.model().nodes.last().id);
    QCOMPARE(agree("selected under a hover"), QString());
    state.setFindText(QStringLiteral("tea"));
    QVERIFY(!state.hits().isEmpty());
    QCOMPARE(agree("finding"), QString());
}

void TestNoteConstellation::findStepsAndWraps()
{
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    state.setFindText(QStringLiteral("  TEA "));
    QCOMPARE(state.hits().size(), 2);
    // The first hit becomes current after the frame.
    QTRY_COMPARE(state.hitIndex(), 0);
    QCOMPARE(state.hitText(), QStringLiteral("1 of 2"));
    state.stepHit(1);
    QCOMPARE(state.hitText(), QStringLiteral("2 of 2"));
    state.stepHit(1);
    QCOMPARE(state.hitText(), QStringLiteral("1 of 2"));
    state.stepHit(-1);
    QCOMPARE(state.hitText(), QStringLiteral("2 of 2"));
    // Shift+Enter with no current hit goes to the last one.
    state.setFindText(QStringLiteral("tea "));
    state.stepHit(-1);
    QCOMPARE(state.hitText(), QStringLiteral("2 of 2"));
    state.setFindText(QStringLiteral("nothing like it"));
    QCOMPARE(state.hitText(), QStringLiteral("None"));
    // An untitled note is found by the title it is shown with.
    state.setFindText(QStringLiteral("untitled"));
    QCOMPARE(state.hits().size(), 1);
}

void TestNoteConstellation::tapSelectsThenOpensAndEscapeStepsBack()
{
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    const QString first = state.model().nodes.first().id;
    state.tapNote(first);
    QCOMPARE(state.selected(), first);
    const QVariantMap panel = state.panel();
    QCOMPARE(panel.value(QStringLiteral("title")).toString(), state.model().nodes.first().title);
    const QVariantList neighbours = panel.value(QStringLiteral("neighbours")).toList();
    QCOMPARE(neighbours.size(), state.world().neighbours.value(first).size());
    QVERIFY(!neighbours.isEmpty());
    QVERIFY(neighbours.first().toMap().value(QStringLiteral("line")).toString().contains(QStringLiteral("% alike")));
    QVERIFY(panel.value(QStringLiteral("group")).toString().startsWith(QStringLiteral("Around “")));

    QSignalSpy closing(&state, &NoteConstellationScreenState::closing);
    state.setFindText(QStringLiteral("tea"));
    state.stepBack();
    QCOMPARE(state.findText(), QString());
    state.stepBack();
    QCOMPARE(state.selected(), QString());
    state.stepBack();
    QVERIFY(state.escArmed());
    world.now += 2000;
    state.stepBack();
    QCOMPARE(closing.count(), 0);
    world.now += 500;
    state.stepBack();
    QCOMPARE(closing.count(), 1);
}

void TestNoteConstellation::theCardUnderAPointFollowsTheView_data()
{
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<double>("zoom");
    QTest::newRow("fitted") << QPointF() << 1.0;
    QTest::newRow("dragged") << QPointF(-130, 75) << 1.0;
    QTest::newRow("zoomed in") << QPointF() << 2.5;
    QTest::newRow("zoomed out") << QPointF() << 0.6;
}

void TestNoteConstellation::theCardUnderAPointFollowsTheView()
{
    // The screen's pointer finds each card from the point it is shown at under the view: inside its box, and
    // only there; a double tap zooms only where it finds none.
    QFETCH(QPointF, drag);
    QFETCH(double, zoom);
    ConstellationStateWorld world;
    NoteConstellationScreenState &state = world.state;
    state.dragBy(drag);
    state.zoomAt(QPointF(640, 400), zoom);
    const auto shown = [&state](QPointF point) { return point * state.viewScale() + state.viewOffset(); };
    for (const auto &[id, box] : state.world().orderedBoxes) {
        QCOMPARE(state.cardAt(shown(box.center())), id);
        QCOMPARE(state.cardAt(shown(box.topLeft() + QPointF(1, 1))), id);
        QCOMPARE(state.cardAt(shown(box.bottomRight() - QPointF(1, 1))), id);
        QCOMPARE(state.cardAt(shown(box.topLeft() - QPointF(1, 0))), QString());
        QCOMPARE(state.cardAt(shown(box.bottomRight() + QPointF(0, 1))), QString());
    }
    QCOMPARE(state.cardAt(shown(state.worldBounds().topLeft() - QPointF(50, 50))), QString());

    const double scale = state.viewScale();
    const QRectF first = state.world().orderedBoxes.first().second;
    state.doubleTapAt(shown(first.center()));
    QCOMPARE(state.viewScale(), scale);
    state.doubleTapAt(shown(state.worldBounds().topLeft() - QPointF(50, 50)));
    QVERIFY(state.viewScale() > scale);

    // No card is found while no map is shown.
    NoteConstellationScreenState one;
    one.setSample(QStringLiteral("one"));
    QCOMPARE(one.cardAt(QPointF(640, 400)), QString());
}

void TestNoteConstellation::tooFewNotesAndNoLinks()
{
    NoteConstellationScreenState one;
    QCOMPARE(one.body(), QStringLiteral("loading"));
    one.setSample(QStringLiteral("one"));
    QCOMPARE(one.body(), QStringLiteral("tooFew"));
    QCOMPARE(one.summary(), QString());

    NoteConstellationScreenState apart;
    apart.setSample(QStringLiteral("apart"));
    QCOMPARE(apart.body(), QStringLiteral("map"));
    QVERIFY(apart.noLinks());
    QCOMPARE(apart.model().unlinked.size(), 4);
}

QTEST_MAIN(TestNoteConstellation)
#include "tst_note_constellation.moc"
