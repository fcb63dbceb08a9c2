// The tour page's state: where it opens, what it stores and reports, its story timer with a fake clock, and
// where each Try it leads.
#include "features/tour/tour_controller.h"
#include "preferences/preferences.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace corvella;

namespace {

struct Event
{
    QString name;
    QVariantMap properties;
};

// A note created at the given minute of one day, with or without a map as the test's rule decides.
Note noteAt(const QString &id, int minute, QStringList outline = {})
{
    NoteFields fields;
    fields.id = id;
    fields.title = id;
    // Seconds are turned into microseconds: minute 5 gives 1,700,000,300 s, times 1,000,000. The
    // LL suffix keeps the sum in 64 bits. A higher minute means a newer note.
    fields.createdAt = Timestamp::fromUsecsSinceEpoch((1'700'000'000LL + minute * 60) * 1'000'000LL);
    fields.outline = std::move(outline);
    return Note(std::move(fields));
}

// The arguments are taken by value because the coroutine outlives the call that started it. Even
// with 0 ms the result comes through the event loop, so loading is never finished at once.
QCoro::Task<QList<Note>> notesAfter(int ms, QList<Note> notes)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(&timer, &QTimer::timeout);
    co_return notes;
}

QCoro::Task<QList<Note>> failingNotes()
{
    throw std::runtime_error("no notes");
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the call itself and not wait in the task for whoever awaits it.
    co_return {};
}

// One tour page over a fresh preferences file, a fake clock and recording fakes.
class Fixture
{
public:
    explicit Fixture(QString entryPoint = QStringLiteral("home"), bool autoPlay = true)
    {
        preferences = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        // A raw pointer: a test that replaces preferences must set this again before make(), as
        // the failed open test does.
        deps.preferences = preferences.get();
        deps.track = [this](const QString &name, const QVariantMap &properties) { events.append({name, properties}); };
        deps.go = [this](const QString &location) { navigation.append(QStringLiteral("go ") + location); };
        deps.pop = [this] { navigation.append(QStringLiteral("pop")); };
        deps.push = [this](const QString &location) { navigation.append(QStringLiteral("push ") + location); };
        // Callbacks are kept, not run, so a test decides through drawFrame() when the next frame
        // comes.
        deps.afterNextFrame = [this](std::function<void()> run) { frameQueue.append(std::move(run)); };
        deps.requestRecording = [this] { ++recordings; };
        // Reads loadMs and notes when the tour asks for them, so tests can fill them in after
        // building the fixture.
        deps.loadNotes = [this] { return notesAfter(loadMs, notes); };
        deps.noteHasMap = [](const Note &note) { return !note.outline().isEmpty() || note.extractions().has_value(); };
        deps.rootNavigatorMounted = [this] { return mounted; };
        deps.openMap = [this](const Note &note) { opened.append(note); };
        deps.now = [this] { return clock; };
        // The limit for loading notes. A load of 0 ms beats it, one of 600 ms does not.
        deps.notesWait = std::chrono::milliseconds(200);
        this->entryPoint = std::move(entryPoint);
        this->autoPlay = autoPlay;
    }

    // Builds a controller but does not restore it, so a test can look at the state before opening.
    // A second call destroys the first controller and any reference to it, while the preferences
    // stay, which is how tests reopen the tour.
    TourController &make()
    {
        controller = std::make_unique<TourController>(entryPoint, autoPlay, deps);
        return *controller;
    }

    // Opens the tour, on the stored story when one is given.
    TourController &open(std::optional<int> stored = std::nullopt)
    {
        // The stored story counts from 0, so 4 is the last of the five.
        if (stored)
            preferences->setInt(kTourLastStoryKey, *stored);
        make().restore();
        return *controller;
    }

    // Moves the clock and lets the timer see it.
    void pass(qint64 ms)
    {
        // Time moves only here, never by itself. The whole jump is seen in a single tick.
        clock += ms;
        controller->tick();
    }

    void drawFrame()
    {
        // The queue is emptied before anything runs, so a callback that asks for another frame
        // waits for the next draw, and a second draw doesn't repeat the first.
        const auto queued = std::exchange(frameQueue, {});
        for (const auto &run : queued)
            run();
    }

    QStringList eventNames() const
    {
        QStringList names;
        for (const Event &event : events)
            names.append(event.name);
        return names;
    }

    // Declared before preferences and controller, so the folder is removed only after both are
    // gone.
    QTemporaryDir dir;
    std::unique_ptr<Preferences> preferences;
    TourDeps deps;
    QString entryPoint;
    bool autoPlay = true;
    std::unique_ptr<TourController> controller;
    QList<Event> events;
    QStringList navigation;
    QList<std::function<void()>> frameQueue;
    int recordings = 0;
    QList<Note> notes;
    int loadMs = 0;
    bool mounted = true;
    QList<Note> opened;
    qint64 clock = 1000;
};

} // namespace

// Drives a TourController through the fixture's fakes. Stories count from 0 in current() and in
// the preferences but from 1 in the reported "at" and "n", so story index 2 is reported as 3. Many
// tests clear the events after opening, so that only what the tested step reports is left.
class TourControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheStoredStory_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing stored") << QVariant() << 0;
        QTest::newRow("third") << QVariant(2) << 2;
        // Out-of-range values are pulled to the nearest story: 9 becomes 4 and -3 becomes 0. Text
        // that is no number counts as nothing stored.
        QTest::newRow("past the last") << QVariant(9) << 4;
        QTest::newRow("below the first") << QVariant(-3) << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("two")) << 0;
    }
    void opensOnTheStoredStory()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        Fixture f;
        if (stored.typeId() == QMetaType::Int)
            f.preferences->setInt(kTourLastStoryKey, stored.toInt());
        else if (stored.isValid())
            f.preferences->setString(kTourLastStoryKey, stored.toString());
        TourController &tour = f.make();

        // Building the controller does not read the stored story; restore() does.
        QCOMPARE(tour.current(), 0);
        tour.restore();

        QCOMPARE(tour.current(), expected);
        QCOMPARE(f.preferences->getBool(kTourOpenedKey), std::optional<bool>(true));
        QCOMPARE(f.eventNames(), (QStringList{"tour_open", "tour_story"}));
        // Both events name the story really shown, not the raw stored value: a stored 9 is
        // reported as 5.
        QCOMPARE(f.events[0].properties.value("at").toInt(), expected + 1);
        QCOMPARE(f.events[1].properties.value("n").toInt(), expected + 1);
        QVERIFY(tour.timerRunning());
    }

    void entryPointReachesAnalyticsOnlyAsHomeOrMore_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("sent");
        QTest::newRow("home") << "home" << "home";
        QTest::newRow("more") << "more" << "more";
        QTest::newRow("missing") << "" << "more";
        // Text from a link may hold personal data, so anything but an exact "home" is sent as
        // "more".
        QTest::newRow("other text from a link") << "mail?user=someone@example.com" << "more";
        QTest::newRow("home in capitals") << "HOME" << "more";
    }
    void entryPointReachesAnalyticsOnlyAsHomeOrMore()
    {
        QFETCH(QString, from);
        QFETCH(QString, sent);
        Fixture f(from);
        f.make().restore();
        // value(0) gives an empty event when none was reported, so the check fails without reading
        // past the end.
        QCOMPARE(f.events.value(0).properties.value("from").toString(), sent);
    }

    void aFailedOpenMarkStopsTheOpening()
    {
        // GIVEN preferences that cannot be written (their folder is a file)
        Fixture f;
        // A plain file stands where the preferences need a folder, so writing below it fails.
        QFile blocker(f.dir.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.preferences = std::make_unique<Preferences>(f.dir.filePath(QStringLiteral("blocked/prefs.ini")));
        f.deps.preferences = f.preferences.get();
        // WHEN the tour opens
        TourController &tour = f.open();
        // THEN it stays on the first story, still, and reports nothing
        QCOMPARE(tour.current(), 0);
        QVERIFY(!tour.timerRunning());
        QVERIFY(f.events.isEmpty());
    }

    void theCurrentChipDoesNothing()
    {
        Fixture f;
        TourController &tour = f.open(1);
        f.pass(1000);
        // Removing the key and clearing the events makes any new write or report visible. A
        // restart of the story would also show, as progress would fall from 1000/4500 to 0.
        f.preferences->remove(kTourLastStoryKey);
        f.events.clear();

        tour.goTo(1);

        QVERIFY(f.events.isEmpty());
        QVERIFY(!f.preferences->contains(kTourLastStoryKey));
        QCOMPARE(tour.progress(), 1000.0 / 4500.0);
    }

    void aChipChangesTheStory()
    {
        Fixture f;
        TourController &tour = f.open();
        f.pass(3000);
        f.events.clear();

        tour.goTo(3);

        QCOMPARE(tour.current(), 3);
        QCOMPARE(f.eventNames(), QStringList{"tour_story"});
        QCOMPARE(f.events[0].properties, (QVariantMap{{"n", 4}, {"story", "translate"}}));
        QCOMPARE(f.preferences->getInt(kTourLastStoryKey), std::optional<qint64>(3));
        // The 3000 ms spent on the first story must not carry over to the new one.
        QCOMPARE(tour.progress(), 0.0);
    }

    void closeReportsAndKeepsThePosition()
    {
        // GIVEN the tour on its third story
        Fixture f;
        TourController &tour = f.open();
        tour.goTo(2);
        f.events.clear();
        // WHEN it is closed
        tour.close();
        // THEN the close is reported at 3, the page goes and the next opening resumes there
        QCOMPARE(f.eventNames(), QStringList{"tour_close"});
        QCOMPARE(f.events[0].properties, (QVariantMap{{"at", 3}}));
        QCOMPARE(f.navigation, QStringList{"pop"});
        f.events.clear();
        // Replaces the controller, so tour is dangling from here on. The new one reads the same
        // preferences and resumes at index 2.
        TourController &again = f.make();
        again.restore();
        QCOMPARE(again.current(), 2);
        QCOMPARE(f.events[0].properties.value("at").toInt(), 3);
    }

    void doneStartsTheNextOpeningAtTheFirstStory()
    {
        Fixture f;
        TourController &tour = f.open(4);
        f.events.clear();

        // On the last story advance() ends the tour. It stores 0, where close() keeps the
        // position.
        tour.advance();

        QCOMPARE(f.eventNames(), QStringList{"tour_done"});
        QVERIFY(f.events[0].properties.isEmpty());
        QCOMPARE(f.navigation, QStringList{"pop"});
        QCOMPARE(f.preferences->getInt(kTourLastStoryKey), std::optional<qint64>(0));
        f.events.clear();
        f.make().restore();
        QCOMPARE(f.controller->current(), 0);
        QCOMPARE(f.events[0].properties.value("at").toInt(), 1);
    }

    void nextStepsOnWithoutEnding()
    {
        Fixture f;
        TourController &tour = f.open();
        f.events.clear();

        tour.advance();

        QCOMPARE(tour.current(), 1);
        QCOMPARE(f.eventNames(), QStringList{"tour_story"});
        QVERIFY(f.navigation.isEmpty());
    }

    void storiesAdvanceWithTheTimer()
    {
        Fixture f;
        TourController &tour = f.open();

        // The limit is inclusive: at 4499 ms the story stays, at 4500 it changes, and the next one
        // starts from zero.
        f.pass(4499);
        QCOMPARE(tour.current(), 0);
        f.pass(1);
        QCOMPARE(tour.current(), 1);
        QCOMPARE(tour.progress(), 0.0);
        QVERIFY(tour.timerRunning());
        f.pass(4500);
        QCOMPARE(tour.current(), 2);
    }

    void theTimerRunningOutOnTheLastStoryEndsNothing()
    {
        Fixture f;
        TourController &tour = f.open(4);
        f.events.clear();

        f.pass(5000);

        QCOMPARE(tour.current(), 4);
        // 5000 ms is past the 4500 limit, so progress is capped at 1. Only advance() ends the
        // tour; the timer just stops.
        QCOMPARE(tour.progress(), 1.0);
        QVERIFY(!tour.timerRunning());
        QVERIFY(f.events.isEmpty());
        QVERIFY(f.navigation.isEmpty());
        QVERIFY(tour.onLastStory());
    }

    void holdingTheStagePausesTheTimer()
    {
        // GIVEN a story 2 s into its time
        Fixture f;
        TourController &tour = f.open();
        f.pass(2000);
        // WHEN the stage is held for 10 s
        tour.hold();
        f.pass(10000);
        // THEN the story stays and its time stands still
        QCOMPARE(tour.current(), 0);
        QCOMPARE(tour.progress(), 2000.0 / 4500.0);
        // AND after release it runs on from there
        tour.release();
        // The 10 s of holding don't count: 2000 + 2499 = 4499 ms keeps the story, and one more
        // millisecond moves it on.
        f.pass(2499);
        QCOMPARE(tour.current(), 0);
        f.pass(1);
        QCOMPARE(tour.current(), 1);
    }

    void releaseAfterTheTimerRanOutDoesNotRestartIt()
    {
        Fixture f;
        TourController &tour = f.open(4);
        f.pass(4500);

        // Release resumes a paused story, but one whose time has run out must stay finished.
        tour.hold();
        f.pass(100);
        tour.release();
        f.pass(100);

        QVERIFY(!tour.timerRunning());
        QCOMPARE(tour.progress(), 1.0);
        QCOMPARE(tour.current(), 4);
    }

    void withReducedMotionNothingMovesByItself()
    {
        Fixture f(QStringLiteral("home"), false);
        TourController &tour = f.open();
        // Hold and release are tried as well, since release must not start a timer that autoplay
        // never started. Choosing a story by hand still works.
        tour.hold();
        f.pass(20000);
        tour.release();
        f.pass(20000);

        QCOMPARE(tour.current(), 0);
        QVERIFY(!tour.timerRunning());
        QCOMPARE(tour.progress(), 0.0);
        tour.goTo(2);
        f.pass(20000);
        QCOMPARE(tour.current(), 2);
    }

    void tryItLeadsToTheFeature_data()
    {
        QTest::addColumn<int>("story");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("navigation");
        // The fifth story is missing because it opens a map after loading notes; the map tests
        // below cover it.
        QTest::newRow("record") << 0 << "record" << QStringList{"go /"};
        QTest::newRow("add") << 1 << "add" << QStringList{"go /"};
        QTest::newRow("ask") << 2 << "ask" << QStringList{"go /chat"};
        // Order matters: the tour is popped before the push, so the translate page takes its place
        // and does not lie on top of it.
        QTest::newRow("translate in place of the tour") << 3 << "translate" << QStringList{"pop", "push /translate"};
    }
    void tryItLeadsToTheFeature()
    {
        QFETCH(int, story);
        QFETCH(QString, name);
        QFETCH(QStringList, navigation);
        Fixture f;
        TourController &tour = f.open();
        tour.goTo(story);
        // goTo() may have stored the story already. Removing it proves that tryIt() writes it
        // itself.
        f.preferences->remove(kTourLastStoryKey);
        f.events.clear();

        tour.tryIt();

        QCOMPARE(f.eventNames(), QStringList{"tour_try"});
        QCOMPARE(f.events[0].properties, (QVariantMap{{"story", name}}));
        QCOMPARE(f.preferences->getInt(kTourLastStoryKey), std::optional<qint64>(story));
        QCOMPARE(f.navigation, navigation);
    }

    void recordTryItAsksForOneRecordingAfterTheNextFrame()
    {
        Fixture f;
        TourController &tour = f.open();

        tour.tryIt();
        // The request must wait for the frame and not be made inside tryIt().
        QCOMPARE(f.recordings, 0);
        // The page is gone by the time the frame is drawn; the request must not need it.
        f.controller.reset();
        f.drawFrame();
        // A second frame shows that the request was made once and isn't repeated.
        f.drawFrame();

        QCOMPARE(f.recordings, 1);
    }

    void mapTryItOpensTheNewestNoteWithAMap_data()
    {
        QTest::addColumn<QList<Note>>("notes");
        QTest::addColumn<int>("loadMs");
        QTest::addColumn<QString>("opened");
        // The list is out of time order on purpose. The newest note, minute 9, has no outline and
        // is passed over; of the rest, minute 5 beats 2 and 1, so "new map" wins.
        const QList<Note> mixed{noteAt("old map", 1, {"a"}), noteAt("newest plain", 9), noteAt("new map", 5, {"b"}),
                                noteAt("older map", 2, {"c"})};
        QTest::newRow("newest with an outline") << mixed << 0 << "new map";
        QTest::newRow("none with a map") << QList<Note>{noteAt("plain", 3)} << 0 << "tour-sample";
        QTest::newRow("no notes") << QList<Note>{} << 0 << "tour-sample";
        // 600 ms is longer than the fixture's 200 ms limit, so the sample opens although a fitting
        // note exists.
        QTest::newRow("slower than the wait") << mixed << 600 << "tour-sample";
    }
    void mapTryItOpensTheNewestNoteWithAMap()
    {
        QFETCH(QList<Note>, notes);
        QFETCH(int, loadMs);
        QFETCH(QString, opened);
        Fixture f;
        f.notes = notes;
        f.loadMs = loadMs;
        TourController &tour = f.open(4);

        tour.tryIt();

        QTRY_COMPARE(f.opened.size(), 1);
        QCOMPARE(f.opened[0].id(), opened);
        QCOMPARE(f.navigation, QStringList{"pop"});
    }

    void mapTryItCountsExtractionsAsAMap()
    {
        Fixture f;
        // Neither note has an outline, so this rule alone decides. It shows that the controller
        // asks noteHasMap and doesn't inspect the note itself.
        f.deps.noteHasMap = [](const Note &note) { return note.id() == QLatin1String("with extractions"); };
        f.notes = {noteAt("with extractions", 1), noteAt("newer without", 2)};
        f.open(4);

        f.controller->tryIt();

        QTRY_COMPARE(f.opened.size(), 1);
        QCOMPARE(f.opened[0].id(), QStringLiteral("with extractions"));
    }

    void mapTryItFallsBackWhenTheNotesFail()
    {
        Fixture f;
        f.deps.loadNotes = [] { return failingNotes(); };
        f.open(4);

        f.controller->tryIt();

        QTRY_COMPARE(f.opened.size(), 1);
        const Note sample = f.opened[0];
        QCOMPARE(sample.id(), QStringLiteral("tour-sample"));
        QCOMPARE(sample.title(), QStringLiteral("Tea shop — restock"));
        QCOMPARE(sample.outline(), (QStringList{"Order 20 boxes of tea leaf", "Call the supplier on Friday",
                                                "Update the price list"}));
        // The sample belongs to no user and has no start times for its outline points.
        QVERIFY(sample.userId().isEmpty());
        QVERIFY(sample.outlineStartMs().isEmpty());
    }

    void mapTryItOpensNothingWithoutAMountedRoot()
    {
        Fixture f;
        f.mounted = false;
        f.open(4);

        f.controller->tryIt();

        QTRY_COMPARE(f.navigation, QStringList{"pop"});
        // The pop has already been seen; the extra wait gives a late map the chance to show up
        // before the check that none did.
        QTest::qWait(50);
        QVERIFY(f.opened.isEmpty());
    }

    void mapTryItStopsWhenThePageWentWhileWaiting()
    {
        Fixture f;
        f.loadMs = 50;
        f.notes = {noteAt("map", 1, {"a"})};
        f.open(4);

        f.controller->tryIt();
        f.controller.reset();
        // 300 ms outlasts both the 50 ms load and the 200 ms limit, so whichever would have
        // resumed the work has passed. Even the pop must not happen, since the page is already
        // gone.
        QTest::qWait(300);

        QVERIFY(f.navigation.isEmpty());
        QVERIFY(f.opened.isEmpty());
    }
};

QTEST_MAIN(TourControllerTest)
#include "tst_tour_controller.moc"
