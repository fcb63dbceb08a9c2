// The notes screen's state: requests applied once and in order, the folder filter and its fallbacks, the
// search field's life cycle, selection pruning, opening notes and back.
#include "core/models/folder_key.h"
#include "features/notes/list/notes_screen_state.h"
#include "notes_list_fixture.h"

#include <QJsonObject>
#include <QtTest>

using namespace corvella;

namespace {

// Records what the state asks of the world, in order.
struct EffectLog
{
    // Each entry is the effect's name, with its argument after a colon where it has one. Tests
    // compare the whole list, so an extra, missing or reordered call fails them.
    QStringList calls;
    // The folders for which folderFromCache answers true. A test fills this in to act as the
    // store.
    QSet<QString> cachedFolders;

    // Only declared here, because the body needs the complete LoggedEffects class, which in turn
    // uses this struct's fields.
    std::unique_ptr<NotesScreenEffects> effects();
};

// The state owns this object, but it writes to a log owned by the test. The log has to be declared
// before the state so that it outlives it.
class LoggedEffects final : public NotesScreenEffects
{
public:
    explicit LoggedEffects(EffectLog &log)
        : m_log(log)
    {
    }

    void loadFolder(const QString &key) override { m_log.calls.append("load:" + key); }
    // A question and not an action, so it is answered without being logged.
    bool folderFromCache(const QString &key) const override { return m_log.cachedFolders.contains(key); }
    void scrollToTop() override { m_log.calls.append("top"); }
    void focusSearch(bool focused) override { m_log.calls.append(focused ? "focus" : "unfocus"); }
    void escalate(const QString &query) override { m_log.calls.append("escalate:" + query); }
    void push(const QString &route) override { m_log.calls.append("push:" + route); }
    void clearPagingFailure() override { m_log.calls.append("clearFailure"); }
    void publishView(const NotesViewRecord &view) override
    {
        m_log.calls.append("view:" + view.folderIdOrEmpty() + (view.todo ? "/todo" : ""));
    }

private:
    EffectLog &m_log;
};

std::unique_ptr<NotesScreenEffects> EffectLog::effects()
{
    return std::make_unique<LoggedEffects>(*this);
}

// A screen started on a scope of its own, with nothing pending.
struct StartedScreen
{
    // The order of these members matters. They are built from top to bottom: the state takes its
    // effects from the log, and the inbox takes the scope and the state's handlers. They are
    // destroyed in reverse, so the inbox goes before the things it was built from.
    ProviderScope scope;
    EffectLog log;
    NotesScreenState state{log.effects()};
    NotesRequestInbox inbox{scope, state.requestHandlers()};

    // Starting in the constructor body means all four members exist before requests can reach the
    // state.
    StartedScreen() { state.start(inbox); }
};

} // namespace

class TestNotesScreenState : public QObject
{
    Q_OBJECT

private slots:
    void pendingRequestsStartTheScreenInOrder()
    {
        // GIVEN a folder view request and a selection request left before the screen exists
        ProviderScope scope;
        // Both requests are made before there is a state to receive them, so they have to wait in
        // their providers until start.
        scope.read(notesViewRequestProvider).request({QStringLiteral("f1"), false});
        scope.read(selectNoteRequestProvider).request(QStringLiteral("n1"));
        EffectLog log;
        NotesScreenState state(log.effects());
        NotesRequestInbox inbox(scope, state.requestHandlers());
        // WHEN the screen starts
        state.start(inbox);
        // THEN it shows the folder, loads its window without scrolling, and selects the note in it
        QCOMPARE(state.folderFilter(), std::optional<QString>("f1"));
        // The folder filter survives the selection request here. When such a request reaches a
        // running screen it resets the filter to all notes, as the next test shows.
        QVERIFY(state.selecting());
        QCOMPARE(state.selected(), QStringList{"n1"});
        // The first view logs no "clearFailure" and no "top". A view request to a running screen
        // logs both before its load.
        QCOMPARE(log.calls, (QStringList{"load:f1", "view:f1"}));
        // A request that has been applied must not stay pending, or the next screen to start would
        // apply it again.
        QVERIFY(!scope.read(notesViewRequestProvider).pending());
        QVERIFY(!scope.read(selectNoteRequestProvider).pending());
    }

    void laterSelectRequestSetsFilterWithoutLoading()
    {
        // GIVEN a screen showing a folder with the search open
        StartedScreen screen;
        // The names bind to the struct's members in the order they are declared there and refer to
        // the originals, not to copies. Changing the member order means changing each of these
        // lines.
        auto &[scope, log, state, inbox] = screen;
        state.setFolderFilter(QStringLiteral("f1"));
        state.openSearch();
        state.setQuery("tax");
        // Setting the filter and opening the search log calls of their own. They are dropped so
        // that the final comparison covers the request alone.
        log.calls.clear();
        // WHEN a selection request arrives
        scope.read(selectNoteRequestProvider).request(QStringLiteral("n7"));
        // THEN the search closes, all notes show with no window load and no jump, and the note is selected
        QVERIFY(!state.searching());
        QVERIFY(state.query().isEmpty());
        QCOMPARE(state.folderFilter(), std::nullopt);
        QCOMPARE(state.selected(), QStringList{"n7"});
        // The search loses focus first, then the new view is published once. A "load:", "top" or
        // "clearFailure" entry here would mean the request was handled like a view request.
        QCOMPARE(log.calls, (QStringList{"unfocus", "view:"}));
    }

    void laterViewRequestClosesSearchAndSelection()
    {
        StartedScreen screen;
        auto &[scope, log, state, inbox] = screen;
        state.enterSelectMode("n1");
        log.calls.clear();

        scope.read(notesViewRequestProvider).request({QStringLiteral("f2"), false});
        QVERIFY(!state.selecting());
        QCOMPARE(state.folderFilter(), std::optional<QString>("f2"));
        // The paging failure is cleared and the list moved to the top before the new folder loads,
        // and the view is published last. No "unfocus" appears, since only a selection was open.
        QCOMPARE(log.calls, (QStringList{"clearFailure", "top", "load:f2", "view:f2"}));

        // A second identical request does nothing new.
        log.calls.clear();
        // The folder is already shown, so the request ends without a load, a jump or another
        // publish. Otherwise repeating it would throw the user back to the top of the list.
        scope.read(notesViewRequestProvider).request({QStringLiteral("f2"), false});
        QVERIFY(log.calls.isEmpty());
    }

    void todoRequestKeepsTheSearchText()
    {
        StartedScreen screen;
        auto &[scope, log, state, inbox] = screen;
        state.openSearch();
        state.setQuery("tax");

        scope.read(todoSegmentRequestProvider).request();
        QCOMPARE(state.segment(), 1);
        QVERIFY(!state.searching());
        // The hidden search must not catch back: in the to-do segment there is no open field for
        // it to close.
        QVERIFY(!state.guardsBack());
        // Back to notes with the toggle, the search opens with the old text.
        state.setSegment(0);
        state.openSearch();
        // The text outlives the switch to the to-do segment. A selection request, by contrast,
        // empties it.
        QCOMPARE(state.query(), QStringLiteral("tax"));
        QVERIFY(state.showsSearchResults());
    }

    void openBesideShowsAllNotesWithThatNote()
    {
        StartedScreen screen;
        auto &[scope, log, state, inbox] = screen;
        state.setFolderFilter(kUnfiledFolderKey);
        // The filter is dropped along with opening the note, so the list beside it shows all notes
        // and not just the unfiled ones it started with.
        scope.read(openNoteBesideRequestProvider).request(QStringLiteral("n3"));
        QCOMPARE(state.folderFilter(), std::nullopt);
        QCOMPARE(state.besideNoteId(), std::optional<QString>("n3"));
        // Closing the pane forgets the note, so besideNoteId is empty whenever no note is open
        // beside the list.
        state.closePane();
        QCOMPARE(state.besideNoteId(), std::nullopt);
    }

    void selectionPrunedWhenNotesLeave()
    {
        EffectLog log;
        NotesScreenState state(log.effects());
        state.enterSelectMode("n1");
        state.setSelected("n2", true);
        state.setSelected("n3", true);
        // Of n1, n2 and n3, n2 is no longer visible and is dropped. The rest keep the order in
        // which they were picked, not the order of the visible list, and n9 is not selected just
        // because it appeared.
        state.visibleNotesChanged({"n3", "n1", "n9"});
        QCOMPARE(state.selected(), (QStringList{"n1", "n3"}));
        // Unticking the last note keeps selection mode on.
        state.setSelected("n1", false);
        state.setSelected("n3", false);
        QVERIFY(state.selecting());
        QVERIFY(state.selected().isEmpty());
    }

    void folderListChange_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected"); // empty: all notes

        QTest::newRow("shown folder deleted") << "f1" << true << QStringList{"f2"} << "";
        QTest::newRow("shown folder still there") << "f1" << true << QStringList{"f1"} << "f1";
        // A list that hasn't loaded proves nothing about a folder, so the filter stays. Treating
        // it as empty would throw the user out of the folder on every slow start.
        QTest::newRow("folder list not loaded") << "f1" << false << QStringList{} << "f1";
        // The unfiled key never appears in the folder list, so its absence must not be taken for a
        // deleted folder.
        QTest::newRow("unfiled is never a folder") << kUnfiledFolderKey << true << QStringList{} << kUnfiledFolderKey;
    }

    void folderListChange()
    {
        QFETCH(QString, filter);
        QFETCH(bool, loaded);
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        EffectLog log;
        NotesScreenState state(log.effects());
        state.setFolderFilter(filter);
        std::optional<QList<Folder>> list;
        if (loaded) {
            // This creates a loaded list that may stay empty, as in the unfiled row. Leaving the
            // optional unset would mean "not loaded" and test something else.
            list.emplace();
            for (const QString &id : folders)
                list->append(corvella::testing::listFolder(id, id));
        }
        state.foldersChanged(list);
        QCOMPARE(state.folderFilter().value_or(QString()), expected);
    }

    void networkBackReloadsCachedFolder_data()
    {
        QTest::addColumn<bool>("fromCache");
        QTest::addColumn<QStringList>("expected");
        // What is shown came from the cache, so the folder is loaded again once the network is
        // back. A folder the backend has already served needs no second load, only the paging
        // failure cleared.
        QTest::newRow("served from cache") << true << QStringList{"clearFailure", "load:f1"};
        QTest::newRow("served by backend") << false << QStringList{"clearFailure"};
    }

    void networkBackReloadsCachedFolder()
    {
        QFETCH(bool, fromCache);
        QFETCH(QStringList, expected);
        EffectLog log;
        NotesScreenState state(log.effects());
        state.setFolderFilter(QStringLiteral("f1"));
        if (fromCache)
            log.cachedFolders.insert("f1");
        // Choosing the folder logged a load of its own, which would look like the reload this test
        // is checking for.
        log.calls.clear();
        // Going offline first makes the next call a real return of the network. The log covers
        // both calls.
        state.onlineChanged(false);
        state.onlineChanged(true);
        QCOMPARE(log.calls, expected);
    }

    void escalate_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("blank does nothing") << "   " << QStringList{};
        // The query is sent without its outer spaces, and the field loses focus before the wider
        // search starts.
        QTest::newRow("trimmed text") << "  tax forms " << QStringList{"unfocus", "escalate:tax forms"};
    }

    void escalate()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        EffectLog log;
        NotesScreenState state(log.effects());
        state.openSearch();
        state.setQuery(query);
        log.calls.clear();
        state.escalateSearch();
        QCOMPARE(log.calls, expected);
        // The local search stays open with its text.
        QVERIFY(state.searching());
        // Compared with the untrimmed text: the trimming applies to what is sent and must not
        // change what the user typed.
        QCOMPARE(state.query(), query);
    }

    void searchAndSelectionExcludeEachOther()
    {
        EffectLog log;
        NotesScreenState state(log.effects());
        state.enterSelectMode("n1");
        // Opening the search ends the selection and empties it, so no ticked notes stay behind out
        // of sight.
        state.openSearch();
        QVERIFY(!state.selecting());
        QVERIFY(state.selected().isEmpty());
        state.setQuery("x");
        // The other direction closes the search and also clears its text, then starts with just
        // the given note.
        state.startSelectionFrom("n2");
        QVERIFY(!state.searching());
        QVERIFY(state.query().isEmpty());
        QCOMPARE(state.selected(), QStringList{"n2"});
    }

    void toggleSelectAll_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("expected");
        // n2 was picked first and stays first. The visible notes still missing, n1 and n3, are
        // added after it in list order.
        QTest::newRow("adds the shown ones after those picked") << QStringList{"n2"} << QStringList{"n1", "n2", "n3"}
                                                               << QStringList{"n2", "n1", "n3"};
        // Both visible notes are already selected, so the toggle clears the selection. It also
        // clears "gone", which is not shown and which the user could not untick.
        QTest::newRow("all shown selected empties, hidden ones too") << QStringList{"gone", "n1", "n2"}
                                                                    << QStringList{"n1", "n2"} << QStringList{};
        // With nothing visible, "all shown are selected" would be true of an empty list and would
        // clear the selection. This case must leave it alone.
        QTest::newRow("nothing shown does nothing") << QStringList{"n1"} << QStringList{} << QStringList{"n1"};
    }

    void toggleSelectAll()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, expected);
        EffectLog log;
        NotesScreenState state(log.effects());
        // Selection mode is entered with one note and the others are added one by one to give the
        // order in the row. Each row therefore needs at least one selected id.
        state.enterSelectMode(selected.first());
        for (const QString &id : selected.mid(1))
            state.setSelected(id, true);
        state.toggleSelectAll(visible);
        QCOMPARE(state.selected(), expected);
        // Even when the toggle empties the selection, the mode stays on, so the user can go on
        // picking.
        QVERIFY(state.selecting());
    }

    void bulkDeleteProgressAndTheBusyGuard()
    {
        EffectLog log;
        NotesScreenState state(log.effects());
        state.enterSelectMode("n1");
        state.setSelected("n2", true);
        state.setSelected("n3", true);
        // Starting the delete sets the busy state and the total, with the progress at 0 of 3.
        state.beginBulkDelete(3);
        QVERIFY(state.busy());
        QCOMPARE(state.deletedCount(), 0);
        QCOMPARE(state.deleteTotal(), 3);
        // Nothing leaves selection mode or changes the selection wholesale while it runs.
        state.exitSelectMode();
        // All three are already selected, so without the guard this call would clear the selection
        // while the delete is working through it.
        state.toggleSelectAll({"n1", "n2", "n3"});
        QVERIFY(state.selecting());
        QCOMPARE(state.selected().size(), 3);
        // True means the back press was used up. It does nothing else, so the user neither leaves
        // the screen nor ends selection mode during the delete.
        QVERIFY(state.handleBack());
        QVERIFY(state.selecting());
        // Removing deleted notes is the one change to the selection this test makes during the
        // delete. n1 and n2 go, n3 is left, and progress reads 2 of 3.
        state.batchDeleted({"n1", "n2"}, 2);
        QCOMPARE(state.selected(), QStringList{"n3"});
        QCOMPARE(state.deletedCount(), 2);
    }

    void enteringReplacesASelectionLeftByAViewRequest()
    {
        EffectLog log;
        NotesScreenState state(log.effects());
        state.enterSelectMode("n1");
        state.setSelected("n2", true);
        // The handler is called directly, so no scope or inbox is needed. A record with no folder
        // and no to-do flag asks for all notes.
        state.requestHandlers().showView(NotesViewRecord{std::nullopt, false});
        QVERIFY(!state.selecting());
        state.enterSelectMode("n3");
        QVERIFY(state.selecting());
        // Entering starts afresh. If the earlier picks had survived the view request, the result
        // would be n1, n2 and n3, and a bulk delete could hit notes picked before the view
        // changed.
        QCOMPARE(state.selected(), QStringList{"n3"});
    }

    void openNote_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("beside");
        // In the split layout the note goes into the pane and no route is pushed. The narrow row
        // is the reverse: a route is pushed and the pane's note stays unset.
        QTest::newRow("split switches the pane") << true << QStringList{} << "n4";
        QTest::newRow("narrow opens the page") << false << QStringList{"push:/note/n4"} << "";
    }

    void openNote()
    {
        QFETCH(bool, split);
        QFETCH(QStringList, calls);
        QFETCH(QString, beside);
        EffectLog log;
        NotesScreenState state(log.effects());
        log.calls.clear();
        state.openNote("n4", split);
        QCOMPARE(log.calls, calls);
        QCOMPARE(state.besideNoteId().value_or(QString()), beside);
    }

    void back()
    {
        EffectLog log;
        NotesScreenState state(log.effects());
        // Nothing open: back leaves as usual.
        QVERIFY(!state.handleBack());
        // Selection and search open: selection ends first (opening a search ended it, so select again).
        state.openSearch();
        state.setQuery("tax");
        // The press is used up by closing the search. A false result would let the screen close at
        // the same time.
        QVERIFY(state.handleBack());
        QVERIFY(!state.searching());
        state.enterSelectMode("n1");
        state.setBusy(true);
        // While a bulk delete runs back is swallowed and changes nothing.
        QVERIFY(state.handleBack());
        QVERIFY(state.selecting());
        // Once the delete is over, the same press works again and ends the selection. The one
        // after it finds nothing open and returns false, so the user can leave.
        state.setBusy(false);
        QVERIFY(state.handleBack());
        QVERIFY(!state.selecting());
        QVERIFY(!state.handleBack());
    }
};

// The state reaches the world only through the effects and requests it is given, so a core
// application is enough to run these tests.
QTEST_GUILESS_MAIN(TestNotesScreenState)
#include "tst_notes_screen_state.moc"
