/*
 * Checks where the AI column beside a note goes and how opening, closing, panels and new chats
 * change it, then which chat the ask bar resumes and what its tap reports. The column tests build
 * a Page, which loads one note from a fake world, starts the screen state and finds the column
 * state belonging to it. They set the sizes, act through the column or through the page's toggle,
 * and read the outcome back from either, because the two must agree on what is open. The ask bar
 * tests at the end call free functions on plain values and need no page.
 */
#include "../detail/note_detail_world.h"
#include "await_task.h"
#include "features/notes/ai_column/note_ai_column_install.h"
#include "features/notes/ai_column/note_ai_column_scope.h"
#include "features/notes/ai_column/note_ai_column_state.h"
#include "features/notes/ai_column/note_ask_bar_model.h"
#include "features/notes/ai_column/note_chat_opening.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "optional_text_metatype.h"
#include "chat_session_metatype.h"

#include <QJsonObject>
#include <QTest>

using namespace corvella;
using namespace corvella::testing;

namespace {

// Refined text makes this note ready for the column. The counterpart below has only a recording
// path, which keeps the column away even in a 1280 wide window.
Note readyNote(const QString &id)
{
    NoteFields fields;
    fields.refinedText = QStringLiteral("What was said.");
    fields.transcriptionMode = QStringLiteral("simple");
    return detailNote(id, fields);
}

Note noteWithoutText(const QString &id)
{
    NoteFields fields;
    fields.audioStoragePath = QStringLiteral("u1/") + id + QStringLiteral(".m4a");
    return detailNote(id, fields);
}

// Members are destroyed in reverse order: first the screen state, then the scope it was built
// from, then the world installed into that scope. Keep this declaration order, or something still
// in use would go away too early.
struct Page
{
    NoteDetailWorld world;
    ProviderScope scope;
    std::unique_ptr<NoteDetailScreenState> state;

    explicit Page(const Note &note)
    {
        world.install(scope);
        installNoteAiColumn(scope);
        // The note has to be on the fake server before the list starts, and the list is awaited
        // before the screen state exists, so the state finds its note already loaded when it
        // starts.
        world.source.server = {note};
        awaitTask(scope.read(notesProvider).start(QStringLiteral("u1")));
        state = std::make_unique<NoteDetailScreenState>(scope);
        state->setNoteId(note.id());
        state->start();
    }
    // A window this wide, the page directly in it (no side page).
    void sizeTo(double windowWidth, double availableWidth = -1, bool insideSidePage = false)
    {
        // A negative available width means the page fills the window: sizeTo(1099) sets both
        // widths to 1099, while sizeTo(1400, 999, true) describes a 999 wide side page in a 1400
        // wide window.
        state->setWindowWidth(windowWidth);
        state->setAvailableWidth(availableWidth < 0 ? windowWidth : availableWidth);
        state->setInsideSidePage(insideSidePage);
    }
    // Looked up through the screen state and not built here, so a test works on the same column
    // that the page's toggle opens and closes.
    NoteAiColumnState &column() { return *NoteAiColumnState::of(state.get()); }
};

QVariantMap viewNamed(const QString &name)
{
    return {{QStringLiteral("component"), QStringLiteral("qrc:/") + name + QStringLiteral(".qml")},
            {QStringLiteral("properties"), QVariantMap{}}};
}

ChatSession session(const QString &id, const QString &kind)
{
    ChatSession made;
    made.id = id;
    made.kind = kind;
    return made;
}

} // namespace

class TestNoteAiColumnState : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of each limit. Outside a side page the column docks from 1100 and
    // floats from 600 to 1099; inside a side page it docks once 1000 is available. Below 600, or
    // in the list's pane, there is no column. The width is 360 when docked and 380 otherwise, even
    // where nothing is shown.
    void whereTheColumnGoes_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("available");
        QTest::addColumn<bool>("insideSidePage");
        QTest::addColumn<bool>("inPane");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("overlayOpen");
        QTest::addColumn<bool>("expectAvailable");
        QTest::addColumn<bool>("expectDocked");
        QTest::addColumn<bool>("expectShown");
        QTest::addColumn<double>("expectWidth");

        QTest::newRow("1280: docked and open") << 1280.0 << 1280.0 << false << false << true << false << false << true << true << true << 360.0;
        QTest::newRow("1100: docked") << 1100.0 << 1100.0 << false << false << true << false << false << true << true << true << 360.0;
        QTest::newRow("docked, closed by the user") << 1280.0 << 1280.0 << false << false << true << true << false << true << true << false << 360.0;
        // The two layouts have opposite defaults: docked shows unless closed by the user, floating
        // stays hidden until the overlay flag is set.
        QTest::newRow("1099: floating, closed at first") << 1099.0 << 1099.0 << false << false << true << false << false << true << false << false << 380.0;
        QTest::newRow("1099: floating, opened") << 1099.0 << 1099.0 << false << false << true << false << true << true << false << true << 380.0;
        QTest::newRow("side page 1000 wide: docked") << 1400.0 << 1000.0 << true << false << true << false << false << true << true << true << 360.0;
        QTest::newRow("side page 999 wide: floating") << 1400.0 << 999.0 << true << false << true << false << false << true << false << false << 380.0;
        // Same available width as the docked side page row above, but without the side page the
        // limit is 1100, so 1000 floats.
        QTest::newRow("1000 outside a side page: floating") << 1000.0 << 1000.0 << false << false << true << false << false << true << false << false << 380.0;
        QTest::newRow("600: floating") << 600.0 << 600.0 << false << false << true << false << true << true << false << true << 380.0;
        // The overlay flag is set here and still nothing shows: availability is decided before the
        // open flags count.
        QTest::newRow("599: no column") << 599.0 << 599.0 << false << false << true << false << true << false << false << false << 380.0;
        QTest::newRow("in the notes list's pane: never") << 1600.0 << 1600.0 << false << true << true << false << true << false << false << false << 380.0;
        // Docking follows from the layout alone, so it stays true with a width of 360 although the
        // note makes the column unavailable and hidden.
        QTest::newRow("note not ready: none") << 1280.0 << 1280.0 << false << false << false << false << false << false << true << false << 360.0;
    }
    void whereTheColumnGoes()
    {
        QFETCH(double, window);
        QFETCH(double, available);
        QFETCH(bool, insideSidePage);
        QFETCH(bool, inPane);
        QFETCH(bool, ready);
        QFETCH(bool, closed);
        QFETCH(bool, overlayOpen);

        Page page(ready ? readyNote(QStringLiteral("n1")) : noteWithoutText(QStringLiteral("n1")));
        page.state->setInPane(inPane);
        page.sizeTo(window, available, insideSidePage);
        // Both flags are set in every row, including the one that the row's layout does not use,
        // so a row can prove that a flag is ignored.
        page.state->setAiColumnClosed(closed);
        page.state->setAiOverlayOpen(overlayOpen);

        NoteAiColumnState &column = page.column();
        QTEST(column.available(), "expectAvailable");
        QTEST(column.docked(), "expectDocked");
        QTEST(column.shown(), "expectShown");
        QTEST(column.columnWidth(), "expectWidth");
    }

    void ctrlJOpensAndClosesByLayout_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<bool>("inPane");
        // One entry for each press of the toggle, holding what shown() must return after it. The
        // first entry also tells the starting state: false first means the column was open.
        QTest::addColumn<QList<bool>>("shownAfterEachToggle");

        QTest::newRow("docked: closes, then opens") << 1280.0 << false << QList<bool>{false, true};
        QTest::newRow("floating: opens, then closes") << 1099.0 << false << QList<bool>{true, false};
        QTest::newRow("599: nothing happens") << 599.0 << false << QList<bool>{false, false};
        QTest::newRow("pane: nothing happens") << 1600.0 << true << QList<bool>{false, false};
    }
    void ctrlJOpensAndClosesByLayout()
    {
        QFETCH(double, window);
        QFETCH(bool, inPane);
        QFETCH(QList<bool>, shownAfterEachToggle);

        Page page(readyNote(QStringLiteral("n1")));
        page.state->setInPane(inPane);
        page.sizeTo(window);
        // The presses build on each other within one page. At 1099 the first opens the overlay and
        // the second closes it again.
        for (bool expected : shownAfterEachToggle) {
            // WHEN the page's toggle runs (Ctrl+J, "Ask AI")
            page.state->toggleAi();
            // THEN the column follows the layout's rule
            QCOMPARE(page.column().shown(), expected);
        }
        // Where there is no column, the toggle must leave both flags alone. A flag changed unseen
        // would surface later, once the window is widened and the column becomes available.
        if (window < 600 || inPane)
            QVERIFY(!page.state->aiOverlayOpen() && !page.state->aiColumnClosed());
    }

    void ctrlJWithAPanelOpenClosesAndDropsThePanel()
    {
        Page page(readyNote(QStringLiteral("n1")));
        page.sizeTo(1280);
        NoteAiColumnState &column = page.column();
        column.openPanel(viewNamed(QStringLiteral("Practice")));
        QVERIFY(column.hasPanel());
        QVERIFY(column.shown());

        // One press does both: it closes the docked column and drops the panel. If the panel were
        // only hidden, the next press would bring it back in place of the chat.
        page.state->toggleAi();

        QVERIFY(!column.shown());
        QVERIFY(!column.hasPanel());
        // Reopening shows the chat without the panel.
        page.state->toggleAi();
        QVERIFY(column.shown());
        QVERIFY(!column.hasPanel());
    }

    void newChatReplacesTheChatAndSurvivesClosing()
    {
        Page page(readyNote(QStringLiteral("n1")));
        // At 1099 the column floats and starts closed, so shown() turning true below is the work
        // of open() and not the default.
        page.sizeTo(1099);
        NoteAiColumnState &column = page.column();
        // The number at the end counts fresh chats and starts at 0 for the one the column begins
        // with.
        QCOMPARE(column.chatKey(), QStringLiteral("chat:fresh:0"));

        // GIVEN a chat session shown in the column
        column.open(viewNamed(QStringLiteral("Session")));
        QVERIFY(column.shown());
        // A view passed to open() without a key of its own gets this fixed key, which sets it
        // apart from the counted fresh chats.
        QCOMPARE(column.chatKey(), QStringLiteral("column-chat"));
        QCOMPARE(column.chatView().value(QStringLiteral("component")).toString(), QStringLiteral("qrc:/Session.qml"));

        // WHEN "New chat" is tapped, a fresh chat takes its place
        column.newChat();
        // The count moves from 0 to 1, so the key differs from that of the first fresh chat,
        // although both belong to the same note.
        QCOMPARE(column.chatKey(), QStringLiteral("chat:fresh:1"));
        QCOMPARE(column.chatView().value(QStringLiteral("properties")).toMap().value(QStringLiteral("noteId")).toString(),
                 QStringLiteral("n1"));

        // THEN closing and reopening keeps that fresh chat
        column.close();
        // Closing goes through the column and reopening through the page. The key keeps its 1
        // afterwards, which shows that reopening does not start another chat.
        QVERIFY(!column.shown());
        page.state->toggleAi();
        QVERIFY(column.shown());
        QCOMPARE(column.chatKey(), QStringLiteral("chat:fresh:1"));
    }

    void openAndOpenPanel()
    {
        Page page(readyNote(QStringLiteral("n1")));
        page.sizeTo(1280);
        NoteAiColumnState &column = page.column();
        // A docked column is open from the start, so it has to be closed first for the panel to
        // have something to open. The closed flag is read from the page's state, where close()
        // records it.
        column.close();
        QVERIFY(page.state->aiColumnClosed());

        // A panel opens a closed column, counted for its key.
        column.openPanel(viewNamed(QStringLiteral("Practice")));
        QVERIFY(column.shown());
        // The count rises with each panel opened, so replacing one panel by another changes the
        // key even while the column stays open.
        QCOMPARE(column.panelKey(), QStringLiteral("column-panel:1"));
        column.openPanel(viewNamed(QStringLiteral("Quiz")));
        QCOMPARE(column.panelKey(), QStringLiteral("column-panel:2"));
        QCOMPARE(column.panelView().value(QStringLiteral("component")).toString(), QStringLiteral("qrc:/Quiz.qml"));

        // The header's back and the inner back gesture drop the panel; the chat page's removal does not.
        column.back();
        QVERIFY(!column.hasPanel());
        column.openPanel(viewNamed(QStringLiteral("Practice")));
        // A removal is matched by key: the chat page's key leaves the panel in place, and only the
        // panel's own key drops it. That key is read from the column here because its count has
        // moved on since the first panel.
        column.pageRemoved(QStringLiteral("column-chat"));
        QVERIFY(column.hasPanel());
        column.pageRemoved(column.panelKey());
        QVERIFY(!column.hasPanel());

        // Opening a chat drops a panel too.
        column.openPanel(viewNamed(QStringLiteral("Practice")));
        // The chat lies beneath the panel, so without dropping the panel a newly opened chat would
        // stay covered.
        column.open(viewNamed(QStringLiteral("Session")));
        QVERIFY(!column.hasPanel());
        QVERIFY(column.shown());
    }

    void theScopeIsFoundAboveAViewOnlyWhereTheColumnMayShow_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<bool>("inPane");
        QTest::addColumn<bool>("found");
        QTest::newRow("docked") << 1280.0 << false << true;
        // The scope asks whether the column may show, not whether it is showing. A view can
        // therefore find a closed floating column and open it.
        QTest::newRow("floating, even while closed") << 900.0 << false << true;
        QTest::newRow("narrow") << 599.0 << false << false;
        QTest::newRow("pane") << 1600.0 << true << false;
    }
    void theScopeIsFoundAboveAViewOnlyWhereTheColumnMayShow()
    {
        QFETCH(double, window);
        QFETCH(bool, inPane);
        Page page(readyNote(QStringLiteral("n1")));
        page.state->setInPane(inPane);
        page.sizeTo(window);

        // A view two levels under the page's view, which carries the page.
        QObject pageView;
        // The search climbs from the view through its parents until one carries the "page"
        // property. The objects are declared parent first, so the children on the stack are
        // destroyed before their parent, which would otherwise try to delete them.
        pageView.setProperty("page", QVariant::fromValue(page.state.get()));
        QObject holder(&pageView);
        QObject view(&holder);

        NoteAiColumnState *column = NoteAiColumnScope::maybeOf(&view);
        QTEST(column != nullptr, "found");
        // Starting one level higher must give the same answer, which is null for both in the
        // narrow and pane rows.
        QVERIFY(NoteAiColumnScope::maybeOf(&holder) == column);
        // Has neither a parent nor a page, so the search ends with null.
        QObject elsewhere;
        QVERIFY(!NoteAiColumnScope::maybeOf(&elsewhere));
    }

    void aChatOpenedFromAViewGoesIntoTheColumn()
    {
        Page page(readyNote(QStringLiteral("n1")));
        page.sizeTo(1099);

        NoteChatRequest request;
        request.noteId = QStringLiteral("n1");
        request.sessionId = QStringLiteral("s7");
        request.initialPrompt = QStringLiteral("What was decided?");
        QQuickItem item;
        // The page sits on the item itself here, not on a parent, and the chat must still reach
        // the column.
        item.setProperty("page", QVariant::fromValue(page.state.get()));
        awaitTask(openNoteChat(&page.scope, &item, request));

        NoteAiColumnState &column = page.column();
        // The column floats and was closed at 1099, so the request itself must have opened it.
        QVERIFY(column.shown());
        // The view brings its own key, built from the session id and the first prompt, so "s7"
        // with another question would count as a different chat.
        QCOMPARE(column.chatView().value(QStringLiteral("key")).toString(), QStringLiteral("chat:s7:What was decided?"));
        QCOMPARE(column.chatView().value(QStringLiteral("properties")).toMap().value(QStringLiteral("sessionId")).toString(),
                 QStringLiteral("s7"));
    }

    void theAskBarResumesTheFirstChatThatIsNotADocument_data()
    {
        QTest::addColumn<QList<ChatSession>>("sessions");
        QTest::addColumn<QString>("resumed");
        QTest::newRow("none") << QList<ChatSession>{} << QString();
        QTest::newRow("documents only") << QList<ChatSession>{session("d1", "document")} << QString();
        // The document comes first but is passed over; of the two chats c1 wins because it stands
        // earlier in the list.
        QTest::newRow("a document before chats")
            << QList<ChatSession>{session("d1", "document"), session("c1", "chat"), session("c2", "chat")} << QStringLiteral("c1");
    }
    void theAskBarResumesTheFirstChatThatIsNotADocument()
    {
        QFETCH(QList<ChatSession>, sessions);
        const std::optional<ChatSession> chosen = askBarSession(sessions);
        // No choice becomes a null string, so the expected value can be a plain string in every
        // row.
        QTEST(chosen ? chosen->id : QString(), "resumed");
    }

    void theAskBarTapNamesTheTier_data()
    {
        QTest::addColumn<std::optional<QString>>("mode");
        QTest::addColumn<QString>("tier");
        // Only a missing mode is replaced by "legacy"; a mode that is present is reported
        // unchanged.
        QTest::newRow("no mode: legacy") << std::optional<QString>() << QStringLiteral("legacy");
        QTest::newRow("summary") << std::optional<QString>(QStringLiteral("summary")) << QStringLiteral("summary");
        QTest::newRow("simple") << std::optional<QString>(QStringLiteral("simple")) << QStringLiteral("simple");
    }
    void theAskBarTapNamesTheTier()
    {
        QFETCH(std::optional<QString>, mode);
        NoteFields fields;
        fields.transcriptionMode = mode;
        const QVariantMap parameters = askBarTapParameters(detailNote(QStringLiteral("n1"), fields), QStringLiteral("transcript"), true);
        QTEST(parameters.value(QStringLiteral("tier")).toString(), "tier");
        // The surface and the sessions flag come back exactly as passed in; only the tier is
        // derived from the note.
        QCOMPARE(parameters.value(QStringLiteral("surface")).toString(), QStringLiteral("transcript"));
        QCOMPARE(parameters.value(QStringLiteral("has_sessions")).toBool(), true);
    }
};

QTEST_MAIN(TestNoteAiColumnState)
#include "tst_note_ai_column_state.moc"
