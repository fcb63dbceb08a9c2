/*
 * Drives NoteDetailScreenState against a scope filled with test doubles and checks which view it
 * shows and what it asks of the rest of the app. A test prepares the world, loads the list, opens
 * a page by id and then lets posted work run before it looks at the result. The doubles record
 * fetches, analytics events and started transcriptions, and signal spies catch what the page
 * requests. Many steps happen only once the event loop turns, so where a test settles is part of
 * what it proves.
 */
#include "await_task.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "note_detail_world.h"
#include "optional_text_metatype.h"
#include "optional_value_metatypes.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::testing;

namespace {

using View = NoteDetailScreenState::View;

// Holds one page with all it depends on. Members are destroyed in reverse order, so the state goes
// first, then the scope it reads from, then the world behind the scope; reordering the fields
// would break that.
struct DetailPage
{
    NoteDetailWorld world;
    ProviderScope scope;
    std::unique_ptr<NoteDetailScreenState> state;

    // The doubles have to be in the scope before anything is read from it, so they are installed
    // in the constructor.
    DetailPage() { world.install(scope); }

    NotesNotifier &notes() { return scope.read(notesProvider); }
    // Waits until the list's start has finished. Tests choose whether to call it before or after
    // open, which decides between a ready list and a loading one.
    void loadList() { awaitTask(notes().start(QStringLiteral("u1"))); }
    // Sets the id before start, as start works on that note. The returned reference belongs to
    // this struct and dangles after another open or a reset of state.
    NoteDetailScreenState &open(const QString &id)
    {
        state = std::make_unique<NoteDetailScreenState>(scope);
        state->setNoteId(id);
        state->start();
        return *state;
    }
    // Lets posted work (the recovery's start, its answer) run.
    static void settle() { QTest::qWait(0); QCoreApplication::processEvents(); }
    // Delivers the fetch's answer, then turns the event loop twice so that work posted during the
    // first turn is run as well. What the fetch should find must be set up before this call.
    void answerRecovery()
    {
        emit world.recovery->answer();
        settle();
        settle();
    }
};

} // namespace

class TestNoteDetailScreenState : public QObject
{
    Q_OBJECT

private slots:
    void aNoteInTheListShowsAtOnce()
    {
        DetailPage page;
        page.world.source.server = {detailNote("n1")};
        page.loadList();
        NoteDetailScreenState &state = page.open("n1");
        QCOMPARE(state.view(), View::Page);
        QCOMPARE(state.noteTitle(), QStringLiteral("Title of n1"));
        // Opening the page takes one hold on the note in the list. The closing test further down
        // checks that it is given back.
        QCOMPARE(page.notes().holdCount("n1"), 1);
    }

    void theListLoadingShowsTheSkeletonAndItsFailureTheErrorView()
    {
        DetailPage page;
        page.world.source.broken = true;
        // The page is opened before the list has loaded, so the skeleton is what shows first. The
        // broken source then makes the load fail, and the same page turns to the error view by
        // itself.
        NoteDetailScreenState &state = page.open("n1");
        QCOMPARE(state.view(), View::Skeleton);
        page.loadList();
        QCOMPARE(state.view(), View::Error);
        QVERIFY(!state.errorMessage().isEmpty());
    }

    void aMissingNoteIsFetchedOnceUntilTheAnswerShows()
    {
        // GIVEN a list without the note
        DetailPage page;
        page.loadList();
        NoteDetailScreenState &state = page.open("n9");
        DetailPage::settle();
        QCOMPARE(state.view(), View::Skeleton);
        // The recovery was asked by the page on its own, for exactly the id it was opened with;
        // the test never calls it.
        QCOMPARE(page.world.recovery->asked, QStringList{"n9"});
        // WHEN the list changes while the fetch runs
        page.notes().edits().insertLocal(detailNote("other"));
        page.notes().edits().removeLocal(QStringLiteral("other"));
        DetailPage::settle();
        // THEN no second fetch starts
        QCOMPARE(page.world.recovery->asked.size(), 1);
        // WHEN the fetch brings the note back, it is listed and shown
        page.world.recovery->found.insert("n9", detailNote("n9"));
        page.answerRecovery();
        QCOMPARE(state.view(), View::Page);
        QCOMPARE(state.noteTitle(), QStringLiteral("Title of n9"));
        QCOMPARE(page.world.recovery->asked.size(), 1);
    }

    void aFetchThatFindsNothingShowsGoneOnlineAndOfflineOffline_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<View>("shown");
        // Both failing rows end in the same view as their partner without a failure. What decides
        // between Gone and Offline is the connection, not how the fetch went wrong.
        QTest::newRow("online, nothing found") << false << false << View::Gone;
        QTest::newRow("online, the fetch fails") << false << true << View::Gone;
        QTest::newRow("offline, nothing found") << true << false << View::Offline;
        QTest::newRow("offline, the fetch fails") << true << true << View::Offline;
    }
    void aFetchThatFindsNothingShowsGoneOnlineAndOfflineOffline()
    {
        QFETCH(bool, offline);
        QFETCH(bool, fails);
        QFETCH(View, shown);
        DetailPage page;
        page.loadList();
        if (offline) {
            // Going offline before the page opens, and settling, lets the change arrive first, so
            // the page meets its missing note already offline.
            page.world.connectivity->goOffline();
            DetailPage::settle();
        }
        NoteDetailScreenState &state = page.open("n9");
        DetailPage::settle();
        page.world.recovery->fails = fails;
        page.answerRecovery();
        QCOMPARE(state.view(), shown);
    }

    void retryFetchesAgainAndOnlyRetryDoes()
    {
        DetailPage page;
        page.loadList();
        page.world.connectivity->goOffline();
        DetailPage::settle();
        NoteDetailScreenState &state = page.open("n9");
        DetailPage::settle();
        // Nothing was put into found, so this answer ends the first fetch empty-handed and leaves
        // the page on the offline view.
        page.answerRecovery();
        QCOMPARE(state.view(), View::Offline);
        // A list change after a finished fetch must not start another one: the count stays at 1
        // until retryRecovery raises it to 2.
        page.notes().edits().insertLocal(detailNote("other"));
        DetailPage::settle();
        QCOMPARE(page.world.recovery->asked.size(), 1);

        state.retryRecovery();
        DetailPage::settle();
        // A retry goes back to the skeleton at once instead of leaving the offline view up while
        // the second fetch runs.
        QCOMPARE(state.view(), View::Skeleton);
        QCOMPARE(page.world.recovery->asked.size(), 2);
        page.world.recovery->found.insert("n9", detailNote("n9"));
        page.answerRecovery();
        QCOMPARE(state.view(), View::Page);
    }

    void aNoteDroppedFromTheListStaysOnScreenWhileItIsLookedFor()
    {
        DetailPage page;
        page.world.source.server = {detailNote("n1")};
        page.loadList();
        NoteDetailScreenState &state = page.open("n1");
        // Removal from the list starts a search, and until it is answered the page keeps the last
        // note it had. Only the empty answer turns it to Gone.
        page.notes().edits().removeLocal(QStringLiteral("n1"));
        DetailPage::settle();
        QCOMPARE(state.view(), View::Page);
        QCOMPARE(state.noteTitle(), QStringLiteral("Title of n1"));
        page.answerRecovery();
        QCOMPARE(state.view(), View::Gone);
    }

    void aNoteDeletedFromThisPageNeverShowsTheGoneView()
    {
        DetailPage page;
        page.world.source.server = {detailNote("n1")};
        page.loadList();
        NoteDetailScreenState &state = page.open("n1");
        // The flag must be set before the note leaves the list. It makes the page treat the
        // removal as its own, so no fetch starts and the title stays in place.
        state.setDeleting(true);
        page.notes().edits().removeLocal(QStringLiteral("n1"));
        DetailPage::settle();
        QCOMPARE(state.view(), View::Page);
        QVERIFY(page.world.recovery->asked.isEmpty());
        QCOMPARE(state.noteTitle(), QStringLiteral("Title of n1"));
    }

    void closingAPageKeepsTheIdOfAPageOpenedAfterIt()
    {
        DetailPage page;
        page.world.source.server = {detailNote("n1"), detailNote("n2")};
        page.loadList();
        ActiveNoteIdNotifier &active = page.scope.read(activeNoteIdProvider);
        auto first = std::make_unique<NoteDetailScreenState>(page.scope);
        first->setNoteId("n1");
        first->start();
        // Arrival is what puts the page's id into the shared active id; the check right after it
        // relies on waiting for it to finish.
        awaitTask(first->arriveAndWait());
        QCOMPARE(active.valueText(), QStringLiteral("n1"));
        NoteDetailScreenState second(page.scope);
        second.setNoteId("n2");
        second.start();
        awaitTask(second.arriveAndWait());

        // The older page goes while the newer one owns the active id. Its clean-up may clear the
        // id only if it is still its own, otherwise n2 would be lost here. Settling gives that
        // posted clean-up its chance to run before the check.
        first.reset();
        DetailPage::settle();
        QCOMPARE(active.valueText(), QStringLiteral("n2"));
        // The holds are counted for each note: closing the first page releases n1 and leaves the
        // hold of the second page on n2 untouched.
        QCOMPARE(page.notes().holdCount("n1"), 0);
        QCOMPARE(page.notes().holdCount("n2"), 1);
    }

    void closingTheActivePageClearsTheIdAfterItsViewsAreGone()
    {
        DetailPage page;
        page.loadList();
        ActiveNoteIdNotifier &active = page.scope.read(activeNoteIdProvider);
        NoteDetailScreenState &state = page.open("n1");
        awaitTask(state.arriveAndWait());
        // Destroying the state leaves the id as it was, and it is cleared once the event loop
        // turns, so views still being torn down can read it. The state reference above is invalid
        // from here on.
        page.state.reset();
        QCOMPARE(active.valueText(), QStringLiteral("n1"));
        DetailPage::settle();
        QCOMPARE(active.valueText(), QString());
    }

    void theQuietNoteShowsOnTheFirstThreeArrivals_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QVariant>("storedAfter");
        // The stored text counts how often the hint was shown. A missing or unreadable value
        // counts as zero, so the hint shows and 1 is written; 2 still shows it and becomes 3; at 3
        // it stays hidden and the count stands still.
        QTest::newRow("missing") << QVariant() << false << true << QVariant("1");
        QTest::newRow("two shown") << QVariant("2") << false << true << QVariant("3");
        QTest::newRow("unreadable text") << QVariant("abc") << false << true << QVariant("1");
        QTest::newRow("three shown") << QVariant("3") << false << false << QVariant("3");
        // When the keychain cannot be read the hint is not shown, and the stored 1 is left as it
        // is.
        QTest::newRow("keychain failing") << QVariant("1") << true << false << QVariant("1");
    }
    void theQuietNoteShowsOnTheFirstThreeArrivals()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, failing);
        QFETCH(bool, shown);
        QFETCH(QVariant, storedAfter);
        DetailPage page;
        page.loadList();
        const QString key = NoteDetailScreenState::kTabletopHintKey;
        // An invalid QVariant stands for an absent item, so nothing is written for the "missing"
        // row. The key is made to fail only afterwards, so the failing row has a stored value to
        // compare in the end.
        if (stored.isValid())
            page.world.keychain->setItem(key, stored.toString());
        if (failing)
            page.world.keychain->failKey(key, "locked");
        // Built by hand instead of through open, because lowVolume has to be set before start.
        auto state = std::make_unique<NoteDetailScreenState>(page.scope);
        state->setProperty("lowVolume", true);
        state->setNoteId("n1");
        state->start();
        awaitTask(state->arriveAndWait());
        QCOMPARE(state->tabletopHintVisible(), shown);
        QCOMPARE(page.world.keychain->items().value(key), storedAfter.toString());
        if (shown) {
            state->dismissTabletopHint();
            QVERIFY(!state->tabletopHintVisible());
        }
    }

    void aFreshNoteIsAnnouncedOnce()
    {
        DetailPage page;
        page.loadList();
        auto state = std::make_unique<NoteDetailScreenState>(page.scope);
        state->setProperty("fresh", true);
        state->setNoteId("n1");
        state->start();
        // The spy must be connected before arrival, since a signal sent earlier would not be
        // counted.
        QSignalSpy announced(state.get(), &NoteDetailScreenState::noteCreatedAnnounced);
        awaitTask(state->arriveAndWait());
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().first().toString(), QStringLiteral("Note created"));
        QVERIFY(!state->tabletopHintVisible());
    }

    void switchingSectionsIsTrackedAndAsksAboutAnUnsavedEdit_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("events");
        // The last two columns are the section that must show afterwards and the number of tracked
        // events. An invalid answer means that no question is expected.
        QTest::newRow("no edit") << false << QVariant() << int(NoteDetailScreenState::Transcript) << 1;
        QTest::newRow("dirty edit, discarded") << true << QVariant(true) << int(NoteDetailScreenState::Transcript) << 1;
        QTest::newRow("dirty edit, kept") << true << QVariant(false) << int(NoteDetailScreenState::Summary) << 0;
    }
    void switchingSectionsIsTrackedAndAsksAboutAnUnsavedEdit()
    {
        QFETCH(bool, dirty);
        QFETCH(QVariant, answer);
        QFETCH(int, section);
        QFETCH(int, events);
        DetailPage page;
        page.loadList();
        NoteDetailScreenState &state = page.open("n1");
        NoteInlineEditNotifier &edit = page.scope.read(noteInlineEditProvider, QStringLiteral("n1"));
        // An inline edit exists in every row and only its dirty flag differs, so the first row
        // also proves that a clean edit does not block the switch.
        edit.set(NoteInlineEdit{QStringLiteral("transcript"), dirty});
        QSignalSpy asked(&state, &NoteDetailScreenState::discardConfirmationRequested);

        // For a dirty edit this call only asks; the section changes, and the event is tracked,
        // once answerDiscard(true) comes in. With false the page stays on the summary and nothing
        // is tracked.
        state.selectSection(1);
        QCOMPARE(asked.size(), dirty ? 1 : 0);
        if (answer.isValid())
            state.answerDiscard(answer.toBool());

        QCOMPARE(state.section(), section);
        QCOMPARE(page.world.analytics->events.size(), events);
        if (events) {
            QCOMPARE(page.world.analytics->events.first().first, QStringLiteral("note_segment_changed"));
            QCOMPARE(page.world.analytics->events.first().second,
                     (QVariantMap{{"from", "summary"}, {"to", "transcript"}}));
        }
        // The edit is dropped only when it was dirty and the answer was to discard it. A clean
        // edit survives the switch, and a kept one is still there to go on with.
        QCOMPARE(edit.edit().has_value(), !(dirty && answer.toBool()));
        // Choosing the section already shown does nothing.
        state.selectSection(state.section());
        QCOMPARE(page.world.analytics->events.size(), events);
    }

    void backFollowsEditingSavingAndUnsavedEdits_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("canPop");
        QTest::addColumn<int>("leaves");
        QTest::addColumn<int>("cancels");
        QTest::addColumn<int>("asks");
        QTest::newRow("reading") << false << false << false << true << 1 << 0 << 0;
        // Saving comes first: back does nothing at all, even while editing. Next comes editing,
        // where back cancels the edit, and an unsaved inline edit asks. With none of these the
        // page leaves.
        QTest::newRow("saving") << false << true << false << false << 0 << 0 << 0;
        QTest::newRow("saving while editing") << true << true << false << false << 0 << 0 << 0;
        QTest::newRow("editing") << true << false << false << false << 0 << 1 << 0;
        QTest::newRow("unsaved inline edit") << false << false << true << false << 0 << 0 << 1;
    }
    void backFollowsEditingSavingAndUnsavedEdits()
    {
        QFETCH(bool, editing);
        QFETCH(bool, saving);
        QFETCH(bool, dirty);
        QFETCH(bool, canPop);
        QFETCH(int, leaves);
        QFETCH(int, cancels);
        QFETCH(int, asks);
        DetailPage page;
        page.loadList();
        NoteDetailScreenState &state = page.open("n1");
        state.setEditing(editing);
        state.setSavingEdit(saving);
        // The edit is stored under the note's id, so it must be n1, the id of the open page, to be
        // seen by it.
        if (dirty)
            page.scope.read(noteInlineEditProvider, QStringLiteral("n1")).set(NoteInlineEdit{QStringLiteral("k"), true});
        QSignalSpy left(&state, &NoteDetailScreenState::leaveRequested);
        QSignalSpy cancelled(&state, &NoteDetailScreenState::cancelEditingRequested);
        QSignalSpy asked(&state, &NoteDetailScreenState::discardConfirmationRequested);
        QCOMPARE(state.canPop(), canPop);
        state.handleBack();
        QCOMPARE(left.size(), leaves);
        QCOMPARE(cancelled.size(), cancels);
        QCOMPARE(asked.size(), asks);
        if (asks) {
            // Discarding finishes the back step that was held up by the question: the leave
            // request, not sent before, now comes exactly once.
            state.answerDiscard(true);
            QCOMPARE(left.size(), 1);
        }
    }

    void tryAgainStartsTheTranscriptionOfTheShownNote()
    {
        DetailPage page;
        page.world.source.server = {detailNote("n1")};
        page.loadList();
        NoteDetailScreenState &state = page.open("n1");
        awaitTask(state.retryTranscriptionAndWait());
        QCOMPARE(page.world.transcriber->started, QStringList{"n1"});
    }

    // The player bar reads the note back from the page's row: what it decides on must survive the trip.
    void theNoteRowReadsBackAsTheShownNote_data()
    {
        // Optional columns keep a missing value apart from an empty text or a zero, which is what
        // the round trip has to preserve.
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<std::optional<double>>("seconds");
        QTest::addColumn<bool>("purged");
        QTest::addColumn<std::optional<QString>>("status");
        QTest::newRow("text only") << std::optional<QString>() << std::optional<double>() << false
                                   << std::optional<QString>();
        QTest::newRow("recording in the cloud") << std::optional<QString>("u1/n1.m4a") << std::optional<double>(93.5)
                                                << false << std::optional<QString>("completed");
        QTest::newRow("recording removed") << std::optional<QString>() << std::optional<double>(12.0) << true
                                           << std::optional<QString>("failed");
    }
    void theNoteRowReadsBackAsTheShownNote()
    {
        QFETCH(std::optional<QString>, path);
        QFETCH(std::optional<double>, seconds);
        QFETCH(bool, purged);
        QFETCH(std::optional<QString>, status);
        NoteFields fields;
        fields.originalText = QStringLiteral("Words.");
        fields.audioStoragePath = path;
        fields.audioDurationSeconds = seconds;
        fields.transcriptionStatus = status;
        // A fixed moment in microseconds, so that the time read back can be compared for exact
        // equality.
        if (purged)
            fields.audioPurgedAt = Timestamp::fromUsecsSinceEpoch(1'781'000'000'000'000);
        const Note shown = detailNote("n1", fields);
        DetailPage page;
        page.world.source.server = {shown};
        page.loadList();
        NoteDetailScreenState &state = page.open("n1");

        // The row is a variant map. Turning it into JSON and parsing it as a note takes it through
        // Note's own reader, so a key or type that reader does not accept shows up as a lost
        // value.
        const Note read = Note::fromJson(QJsonObject::fromVariantMap(state.noteRow()));
        QCOMPARE(read.id(), shown.id());
        QCOMPARE(read.originalText(), shown.originalText());
        QCOMPARE(read.createdAt(), shown.createdAt());
        QCOMPARE(read.audioStoragePath(), path);
        QCOMPARE(read.audioDurationSeconds(), seconds);
        QCOMPARE(read.audioPurgedAt().has_value(), purged);
        // The value is read only for the purged row, since dereferencing an empty optional is
        // undefined.
        if (purged)
            QCOMPARE(*read.audioPurgedAt(), *shown.audioPurgedAt());
        QCOMPARE(read.transcriptionStatus(), status);
    }

    void noNoteShownGivesAnEmptyRow()
    {
        DetailPage page;
        page.loadList();
        // The list holds no n9 and the fetch is left unanswered, so there is no note to build a
        // row from and the map must be empty, not filled with defaults.
        NoteDetailScreenState &state = page.open("n9");
        QVERIFY(state.noteRow().isEmpty());
    }
};

QTEST_MAIN(TestNoteDetailScreenState)
#include "tst_note_detail_screen_state.moc"
