#include "../detail/note_detail_world.h"
#include "await_task.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/summarize/note_summarize_flow.h"
#include "features/notes/summarize/summary_panels.h"

#include <QJsonArray>
#include <QTest>

using namespace corvella;
using namespace corvella::testing;

Q_DECLARE_METATYPE(SummaryPanelFacts)
Q_DECLARE_METATYPE(SummaryPanels)

namespace {

// Holds a step of a fake until the test opens it.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

// The server and the app as the flow sees them: the overview lands in the list after a set number of looks,
// waits only count, and every call is recorded.
struct FakeApp : public NoteOverviewCalls, public SummaryNotices
{
    int overviewCalls = 0;
    int refreshes = 0;
    // The look (1-based) from which the list holds the overview; 0: never.
    int arrivesAtLook = 1;
    bool overviewFails = false;
    // When set, the server answers, or a wait ends, only once the gate opens.
    Gate *holdOverview = nullptr;
    Gate *holdWaits = nullptr;
    bool online = true;
    QList<std::chrono::milliseconds> waits;
    QStringList forgotten;
    QList<QPair<QString, QVariantMap>> events;
    QStringList nudges;
    std::function<void()> nudgeAction;
    QList<QList<PromotedTodoItem>> promoted;
    std::optional<QString> promotedFolder;
    std::function<std::optional<Note>(QString)> listed;
    QStringList modes;

    // The test keeps the app; the flow only borrows it.
    NoteSummarizeServices services()
    {
        NoteSummarizeServices s;
        s.calls = std::shared_ptr<NoteOverviewCalls>(this, [](NoteOverviewCalls *) {});
        s.notices = std::shared_ptr<SummaryNotices>(this, [](SummaryNotices *) {});
        s.wait = [this](std::chrono::milliseconds pause) -> QCoro::Task<> {
            waits.append(pause);
            if (holdWaits) {
                auto opened = nextEmission(holdWaits, &Gate::opened);
                co_await opened;
            }
        };
        return s;
    }

    QCoro::Task<> regenerateOverview(QString) override
    {
        ++overviewCalls;
        if (holdOverview) {
            auto answered = nextEmission(holdOverview, &Gate::opened);
            co_await answered;
        }
        if (overviewFails)
            throw std::runtime_error("503");
        co_return;
    }
    QCoro::Task<> refreshOne(QString) override
    {
        ++refreshes;
        co_return;
    }
    QCoro::Task<> setTranscriptionMode(QString, QString mode) override
    {
        modes.append(mode);
        co_return;
    }
    std::optional<Note> currentNote(QString id) const override { return listed(id); }
    bool requireOnline(QQuickItem *) override { return online; }
    void forgetSuggestions(QString id) override { forgotten.append(id); }
    QCoro::Task<> promoteFromNote(QString, std::optional<QString> folderId, QList<PromotedTodoItem> items) override
    {
        promotedFolder = folderId;
        promoted.append(items);
        co_return;
    }
    void track(QString event, QVariantMap properties) override { events.append({event, properties}); }
    void showNudge(QQuickItem *, QString message, QString, std::function<void()> action) override
    {
        nudges.append(message);
        nudgeAction = std::move(action);
    }
};

Note simpleNote(const QString &id, bool withOverview = false)
{
    NoteFields fields;
    fields.originalText = QStringLiteral("Plain words.");
    if (withOverview)
        fields.summary = QStringLiteral("The gist.");
    return detailNote(id, std::move(fields));
}

Note summaryModeNote(const QString &id, QString status = {}, bool withOverview = false, int actionItems = 0)
{
    NoteFields fields;
    fields.originalText = QStringLiteral("We met. Send the plan.");
    fields.transcriptionMode = QStringLiteral("summary");
    fields.folderId = QStringLiteral("f1");
    if (!status.isEmpty())
        fields.transcriptionStatus = status;
    if (withOverview) {
        fields.summary = QStringLiteral("We met.");
        QJsonArray items;
        for (int i = 0; i < actionItems; ++i)
            items.append(QJsonObject{{"id", QStringLiteral("a%1").arg(i)}, {"text", QStringLiteral("Item %1").arg(i)},
                                     {"owner", "Ada"}});
        if (actionItems > 0)
            fields.extractions = OverviewExtraction::fromJson(QJsonObject{{"actionItems", items}});
    }
    return detailNote(id, std::move(fields));
}

struct Page
{
    NoteDetailWorld world;
    ProviderScope scope;
    std::unique_ptr<NoteDetailScreenState> state;
    FakeApp app;
    std::unique_ptr<NoteSummarizeFlow> flow;

    Page() { world.install(scope); }

    NotesNotifier &notes() { return scope.read(notesProvider); }
    // The page of the note, with its flow; the fake list answers with `arrived` once the overview landed.
    NoteSummarizeFlow &open(const Note &shown, std::optional<Note> arrived = std::nullopt)
    {
        world.source.server = {shown};
        awaitTask(notes().start(QStringLiteral("u1")));
        app.listed = [this, shown, arrived](QString id) -> std::optional<Note> {
            if (id != shown.id())
                return std::nullopt;
            const bool landed = app.arrivesAtLook > 0 && app.refreshes >= app.arrivesAtLook;
            return landed && arrived ? *arrived : shown;
        };
        state = std::make_unique<NoteDetailScreenState>(scope);
        state->setNoteId(shown.id());
        state->start();
        flow = std::make_unique<NoteSummarizeFlow>(state.get(), app.services());
        return *flow;
    }
    // Puts the note in the list as the server now has it.
    void serverNow(const Note &note) { notes().edits().replaceLocal(note); }
    static void settle()
    {
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestNoteSummarizeFlow : public QObject
{
    Q_OBJECT

private slots:
    void aManualSummaryLooksUpToSevenTimes_data()
    {
        QTest::addColumn<int>("arrivesAtLook");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("looks");
        QTest::newRow("at once") << 1 << true << 1;
        QTest::newRow("at the fourth look") << 4 << true << 4;
        QTest::newRow("at the seventh look") << 7 << true << 7;
        QTest::newRow("never") << 0 << false << 7;
    }
    void aManualSummaryLooksUpToSevenTimes()
    {
        QFETCH(int, arrivesAtLook);
        QFETCH(bool, succeeds);
        QFETCH(int, looks);

        // GIVEN the page of a simple note whose overview lands after some looks
        Page page;
        page.app.arrivesAtLook = arrivesAtLook;
        NoteSummarizeFlow &flow = page.open(simpleNote("n1"), simpleNote("n1", true));
        page.state->selectSection(NoteDetailScreenState::Transcript);

        // WHEN the user asks for a summary
        awaitTask(flow.summarize(*page.state->shownNote()));

        // THEN the server is asked once, the list is looked at until the overview shows, five seconds apart
        QCOMPARE(page.app.overviewCalls, 1);
        QCOMPARE(page.app.refreshes, looks);
        QCOMPARE(page.app.waits, QList<std::chrono::milliseconds>(looks - 1, std::chrono::milliseconds(5000)));
        QVERIFY(!flow.summarizing());
        QVERIFY(!page.state->summarizing());
        QCOMPARE(flow.summarizeFailed("n1"), !succeeds);
        QCOMPARE(flow.summaryArrived("n1"), succeeds);
        QCOMPARE(page.state->section(), succeeds ? int(NoteDetailScreenState::Summary) : int(NoteDetailScreenState::Transcript));
        const bool tracked = !page.app.events.isEmpty() && page.app.events.first().first == QStringLiteral("summary_regenerated")
            && page.app.events.first().second.value("note_id") == QStringLiteral("n1");
        QCOMPARE(tracked, succeeds);
    }

    void aManualSummaryThatTheServerRefusesFailsAndTriesAgain()
    {
        Page page;
        NoteSummarizeFlow &flow = page.open(simpleNote("n1"), simpleNote("n1", true));
        page.app.overviewFails = true;
        awaitTask(flow.summarize(*page.state->shownNote()));
        QVERIFY(flow.summarizeFailed("n1"));
        QCOMPARE(page.app.refreshes, 0);

        // WHEN Try again succeeds THEN the failure is forgotten
        page.app.overviewFails = false;
        awaitTask(flow.summarize(*page.state->shownNote()));
        QVERIFY(!flow.summarizeFailed("n1"));
        QVERIFY(flow.summaryArrived("n1"));
    }

    void offlineAskingDoesNothing()
    {
        Page page;
        NoteSummarizeFlow &flow = page.open(simpleNote("n1"));
        page.app.online = false;
        awaitTask(flow.summarize(*page.state->shownNote()));
        QCOMPARE(page.app.overviewCalls, 0);
        QVERIFY(!flow.summarizeFailed("n1"));
    }

    void aSecondRequestWhileOneRunsIsIgnored()
    {
        // GIVEN a summary whose first look waits for the test
        Page page;
        page.app.arrivesAtLook = 2;
        page.open(simpleNote("n1"), simpleNote("n1", true));
        Gate gate;
        page.app.holdWaits = &gate;
        auto first = page.flow->summarize(*page.state->shownNote());
        QVERIFY(page.state->summarizing());

        // WHEN asked again meanwhile THEN nothing more reaches the server
        awaitTask(page.flow->summarize(*page.state->shownNote()));
        QCOMPARE(page.app.overviewCalls, 1);

        emit gate.opened();
        awaitTask(std::move(first));
        QVERIFY(!page.state->summarizing());
        QVERIFY(page.flow->summaryArrived("n1"));
    }

    void theAutomaticSummaryRunsOncePerPage()
    {
        // GIVEN a note recorded to be summarised, with text and no overview
        Page page;
        NoteSummarizeFlow &flow = page.open(summaryModeNote("n1"), summaryModeNote("n1", {}, true));
        Page::settle();

        // THEN opening the page started it once
        QCOMPARE(page.app.overviewCalls, 1);
        QVERIFY(flow.autoSummaryStarted("n1"));
        QVERIFY(flow.summaryArrived("n1"));
        QCOMPARE(page.app.forgotten, QStringList{"n1"});

        // WHEN the page composes the same note again (still without its overview) THEN it does not start again
        NoteFields changed = summaryModeNote("n1").fields();
        changed.title = QStringLiteral("Renamed");
        page.serverNow(Note(changed));
        Page::settle();
        QCOMPARE(page.app.overviewCalls, 1);
    }

    void theAutomaticSummaryFailsAndTriesAgainOnRequest()
    {
        Page page;
        page.app.overviewFails = true;
        NoteSummarizeFlow &flow = page.open(summaryModeNote("n1"));
        Page::settle();
        QVERIFY(flow.autoSummaryFailed("n1"));
        QCOMPARE(page.app.overviewCalls, 1);

        // WHEN the user taps Try again THEN it runs again, whatever the once-only guard says
        page.app.overviewFails = false;
        awaitTask(flow.retrySummary("n1"));
        QCOMPARE(page.app.overviewCalls, 2);
        QVERIFY(!flow.autoSummaryFailed("n1"));
        QVERIFY(flow.summaryArrived("n1"));
    }

    void noAutomaticSummaryWhileTranscribingOrWithAnOverview_data()
    {
        QTest::addColumn<Note>("note");
        QTest::newRow("awaiting") << summaryModeNote("n1", QStringLiteral("awaiting"));
        QTest::newRow("processing") << summaryModeNote("n1", QStringLiteral("processing"));
        QTest::newRow("has an overview") << summaryModeNote("n1", {}, true);
        QTest::newRow("simple mode") << simpleNote("n1");
        NoteFields empty;
        empty.transcriptionMode = QStringLiteral("summary");
        QTest::newRow("no text") << detailNote("n1", empty);
    }
    void noAutomaticSummaryWhileTranscribingOrWithAnOverview()
    {
        QFETCH(Note, note);
        Page page;
        page.open(note);
        Page::settle();
        QCOMPARE(page.app.overviewCalls, 0);
    }

    void theArrivalNudgeOffersTheActionItemsOnce_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("message");
        QTest::newRow("two") << 2 << "2 action items ready";
        QTest::newRow("one") << 1 << "1 action item ready";
        QTest::newRow("none") << 0 << "";
    }
    void theArrivalNudgeOffersTheActionItemsOnce()
    {
        QFETCH(int, items);
        QFETCH(QString, message);

        // GIVEN an automatic summary that brings action items
        Page page;
        NoteSummarizeFlow &flow = page.open(summaryModeNote("n1"), summaryModeNote("n1", {}, true, items));
        Page::settle();

        // THEN the nudge shows once, with the count
        QCOMPARE(page.app.nudges, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(flow.nudgesShown(), message.isEmpty() ? 0 : 1);

        // WHEN the summary arrives again on this page THEN no second nudge
        awaitTask(flow.retrySummary("n1"));
        QCOMPARE(page.app.nudges.size(), message.isEmpty() ? 0 : 1);
        if (message.isEmpty())
            return;

        // WHEN "Add all" is tapped THEN every item goes to the to-dos in order, with the note's folder
        page.app.nudgeAction();
        Page::settle();
        QCOMPARE(page.app.promoted.size(), 1);
        QCOMPARE(page.app.promoted.first().size(), items);
        QCOMPARE(page.app.promoted.first().first(),
                 (PromotedTodoItem{QStringLiteral("a0"), QStringLiteral("Ada"), QStringLiteral("Item 0")}));
        QCOMPARE(page.app.promotedFolder, std::optional<QString>(QStringLiteral("f1")));
        const auto promotedEvent = page.app.events.last();
        QCOMPARE(promotedEvent.first, QStringLiteral("todo_item_promoted"));
        QCOMPARE(promotedEvent.second.value("count").toInt(), items);
        QCOMPARE(promotedEvent.second.value("source").toString(), QStringLiteral("arrival"));
    }

    void aClosedPageSkipsEveryUpdate()
    {
        // GIVEN a manual summary waiting between two looks
        Page page;
        page.app.arrivesAtLook = 0;
        page.open(simpleNote("n1"));
        Gate gate;
        page.app.holdWaits = &gate;
        auto running = page.flow->summarize(*page.state->shownNote());

        // WHEN the page closes THEN the flow ends quietly
        page.flow.reset();
        page.state.reset();
        emit gate.opened();
        awaitTask(std::move(running));
        QCOMPARE(page.app.refreshes, 1);
    }

    void aPageClosedDuringTheAutomaticSummaryLetsTheServerFinish()
    {
        // GIVEN an automatic summary whose server call waits for the test
        Page page;
        Gate gate;
        page.app.holdOverview = &gate;
        page.open(summaryModeNote("n1"), summaryModeNote("n1", {}, true));
        QCOMPARE(page.app.overviewCalls, 1);

        // WHEN the page closes before the server answers THEN nothing more is asked of the list
        page.flow.reset();
        page.state.reset();
        emit gate.opened();
        Page::settle();
        QCOMPARE(page.app.refreshes, 0);
    }

    void whichPanelsShow_data()
    {
        QTest::addColumn<SummaryPanelFacts>("facts");
        QTest::addColumn<SummaryPanels>("panels");
        const SummaryPanelFacts simple{.simple = true, .hasText = true};
        auto with = [](SummaryPanelFacts f, auto change) {
            change(f);
            return f;
        };
        QTest::newRow("599 code points") << with(simple, [](auto &f) { f.bodyLength = 599; }) << SummaryPanels{};
        QTest::newRow("600 code points") << with(simple, [](auto &f) { f.bodyLength = 600; })
                                         << SummaryPanels{.prompt = true};
        QTest::newRow("has an overview") << with(simple, [](auto &f) { f.hasOverview = true; })
                                         << SummaryPanels{.prompt = true};
        QTest::newRow("summarising") << with(simple, [](auto &f) { f.summarizing = true; })
                                     << SummaryPanels{.manualPanel = true};
        QTest::newRow("failed") << with(simple, [](auto &f) { f.summarizeFailed = true; })
                                << SummaryPanels{.manualPanel = true, .manualFailed = true};
        QTest::newRow("summarising a note with an overview")
            << with(simple, [](auto &f) { f.hasOverview = true; f.summarizing = true; })
            << SummaryPanels{.prompt = true, .promptBusy = true};
        QTest::newRow("pending") << SummaryPanelFacts{.hasText = true, .summaryPending = true}
                                 << SummaryPanels{.autoPanel = true};
        QTest::newRow("pending, failed") << SummaryPanelFacts{.hasText = true, .summaryPending = true, .autoSummaryFailed = true}
                                         << SummaryPanels{.autoPanel = true, .autoFailed = true};
    }
    void whichPanelsShow()
    {
        QFETCH(SummaryPanelFacts, facts);
        QFETCH(SummaryPanels, panels);
        QCOMPARE(summaryPanels(facts), panels);
    }
};

QTEST_MAIN(TestNoteSummarizeFlow)
#include "tst_note_summarize_flow.moc"
