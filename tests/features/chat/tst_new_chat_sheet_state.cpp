/*
 * Checks which notes the sheet for a new chat offers, how ticks are kept, how a fruitless page of
 * older notes is reported, and what the start button says. The filter, newChatEligibleNotes, is
 * called directly on a fixed list of four notes, and its rows also feed the list model. Most sheet
 * states here stand alone and are driven by their setters; only the paging test attaches one to a
 * ProviderScope, whose notes come from a source that repeats the same page.
 */
#include "await_task.h"
#include "core/l10n/current_app_locale.h"
#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/models/note.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"
#include "features/chat/new_chat_note_list_model.h"
#include "features/chat/new_chat_sheet_state.h"

#include <QTest>

using namespace corvella;

namespace {

// Sets only the fields the filter tests need. A note with an original text but a blank refined
// one, like "c" in the list below, stands for one that is not transcribed yet.
Note pickerNote(const QString &id, const QString &title, const QString &refined, const QString &original = QString())
{
    NoteFields fields;
    fields.id = id;
    fields.title = title;
    fields.refinedText = refined;
    fields.originalText = original;
    return Note(fields);
}

// Pages of one transcribed note that always say more may come.
class StallingNotesSource : public NotesListSource
{
public:
    int pages = 0;

    QCoro::Task<NotesPage> fetchPage(int, std::optional<Timestamp>, NotesScope) override
    {
        // Every page holds the same note again: nothing new comes, and the backend still says more remain.
        ++pages;
        NoteFields fields;
        fields.id = QStringLiteral("first");
        fields.userId = QStringLiteral("u1");
        fields.title = QStringLiteral("First");
        fields.refinedText = QStringLiteral("Heard.");
        fields.createdAt = Timestamp::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        NotesPage page;
        page.notes.append(Note(fields));
        // The oldest time is the same for every page, so asking for notes older than it brings the
        // same note again.
        page.oldestCreatedAt = fields.createdAt;
        co_return page;
    }
    QCoro::Task<std::optional<Note>> fetchOne(QString) override { co_return std::nullopt; }
    // Nothing comes from here, so the one row the paging test sees can only have come from
    // fetchPage().
    QCoro::Task<QList<Note>> hydrate() override { co_return QList<Note>{}; }
    QCoro::Task<qint64> countNotes(NotesScope) override { co_return 1; }
    // There is no co_return, so this is an ordinary function and the exception leaves at the call
    // itself, not when a task is awaited.
    QCoro::Task<Note> insert(QJsonObject) override { throw std::logic_error("not used"); }
    QCoro::Task<Note> updateFull(Note note) override { co_return note; }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override { co_return std::nullopt; }
    QCoro::Task<> deleteNote(QString) override { co_return; }
    QCoro::Task<> deleteMany(QStringList) override { co_return; }
};

} // namespace

// What the new-conversation sheet offers and starts with.
class TestNewChatSheetState : public QObject
{
    Q_OBJECT

    const QList<Note> m_notes{pickerNote(QStringLiteral("a"), QStringLiteral("Budget review"), QStringLiteral("Due Friday.")),
                              pickerNote(QStringLiteral("b"), QString(), QStringLiteral("Call the printer.")),
                              pickerNote(QStringLiteral("c"), QStringLiteral("Voice memo"), QStringLiteral("   "), QStringLiteral("raw")),
                              pickerNote(QStringLiteral("d"), QStringLiteral("Hiring"), QStringLiteral("Two engineers."))};

    // Keeps the order of the rows, so comparing the result checks the order as well as the choice.
    static QStringList ids(const QList<NewChatNoteListModel::Row> &rows)
    {
        QStringList list;
        for (const NewChatNoteListModel::Row &row : rows)
            list << row.id;
        return list;
    }

private slots:
    // The expected texts, such as "Untitled" and "Start chat", are the English ones, so the locale
    // is fixed before any test runs.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void onlyTranscribedNotesMatchingTheSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        // "c" is missing although its original text is "raw": its refined text is three spaces,
        // and that counts as blank.
        QTest::newRow("no search: blank refined text left out") << "" << QStringList{"a", "b", "d"};
        // The spaces around the search are ignored as well as its case, so "  BUDGET " finds
        // "Budget review".
        QTest::newRow("title, any case") << "  BUDGET " << QStringList{"a"};
        // "b" has an empty title and is found by the placeholder shown in its place.
        QTest::newRow("untitled in any case") << "UnTiTlEd" << QStringList{"b"};
        QTest::newRow("nothing") << "zebra" << QStringList{};
    }
    void onlyTranscribedNotesMatchingTheSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        const QList<NewChatNoteListModel::Row> rows = newChatEligibleNotes(m_notes, search);
        QCOMPARE(ids(rows), shown);
        for (const NewChatNoteListModel::Row &row : rows) {
            // Rows that have a title are skipped, and a search that leaves "b" out has nothing to
            // check here.
            if (row.id == QLatin1String("b"))
                QCOMPARE(row.title, QStringLiteral("Untitled"));
        }
    }

    // GIVEN notes ticked B, A, C, one of them then hidden by the search THEN the order and the tick stay.
    void ticksKeepTheirOrderWhileHidden()
    {
        NewChatSheetState state;
        state.setScope(QStringLiteral("selected"));
        state.toggle(QStringLiteral("b"));
        state.toggle(QStringLiteral("a"));
        // The order b, a, d differs from the list's own a, b, d, so keeping the order of ticking
        // can be told from sorting by row.
        state.toggle(QStringLiteral("d"));
        // Of the four notes only "a" matches this search; "b" and "d" would be hidden, yet they
        // stay selected.
        state.setSearch(QStringLiteral("budget"));
        QCOMPARE(state.selectedIds(), (QStringList{"b", "a", "d"}));
        // A second toggle takes the tick away and leaves the others in their order: b, a, d
        // becomes b, d.
        state.toggle(QStringLiteral("a"));
        QCOMPARE(state.selectedIds(), (QStringList{"b", "d"}));
        NewChatNoteListModel model;
        model.setRows(newChatEligibleNotes(m_notes, QString()));
        model.setTicked(state.selectedIds());
        // With no search the rows are a, b, d, so row 0 is the unticked "a" and row 1 the ticked
        // "b".
        QCOMPARE(model.data(model.index(0), NewChatNoteListModel::TickedRole).toBool(), false);
        QCOMPARE(model.data(model.index(1), NewChatNoteListModel::TickedRole).toBool(), true);
    }

    // GIVEN older notes said to remain WHEN a page brings nothing THEN the tail offers Retry; typing clears it.
    void aPageThatBringsNothingTurnsTheTailIntoRetry()
    {
        // Declared before the scope because the notifier's factory captures it by reference;
        // locals are destroyed in reverse, so the source outlives the scope and the sheet state.
        StallingNotesSource source;
        ProviderScope scope;
        // Set before the first read of notesProvider, so that the read below gets a notifier fed
        // by the stalling source.
        scope.overrideWith(notesProvider, [&source](ProviderScope &) { return std::make_unique<NotesNotifier>(source); });
        // The first page is in before the sheet attaches, which is why the phase can be checked as
        // "ready" without a wait.
        awaitTask(scope.read(notesProvider).start(QStringLiteral("u1")));
        NewChatSheetState state;
        state.attachTo(scope);
        state.setScope(QStringLiteral("selected"));
        QCOMPARE(state.notesPhase(), QStringLiteral("ready"));
        QCOMPARE(state.notes()->rowCount(), 1);
        QVERIFY(state.moreNotes());

        state.loadMoreNotes();
        QTRY_VERIFY(!state.loadingMore());
        // Nothing was thrown: the page came back with a note already in the list, and gaining no
        // row is what counts as a failure here.
        QVERIFY(state.loadMoreFailed());
        // One note is still listed, so there is no text for an empty list even though loading more
        // failed.
        QCOMPARE(state.emptyText(), QString());

        // "fir" still matches "First", so the row stays and only the typing can have cleared the
        // failure.
        state.setSearch(QStringLiteral("fir"));
        QVERIFY(!state.loadMoreFailed());
        QCOMPARE(state.notes()->rowCount(), 1);
    }

    void startLabelFollowsTheChoice_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("canStart");
        // The two ticks show that with the scope "all" they neither add a count to the label nor
        // matter for starting.
        QTest::newRow("all notes") << "all" << 2 << "Start chat" << true;
        QTest::newRow("none ticked") << "selected" << 0 << "Select at least one note" << false;
        // One and three ticks cover the singular and the plural form of the count.
        QTest::newRow("one") << "selected" << 1 << "Start chat · 1 note" << true;
        QTest::newRow("three") << "selected" << 3 << "Start chat · 3 notes" << true;
    }
    void startLabelFollowsTheChoice()
    {
        QFETCH(QString, scope);
        QFETCH(int, ticked);
        QFETCH(QString, label);
        QFETCH(bool, canStart);
        NewChatSheetState state;
        // The ids n0, n1 and so on belong to no note: the state here has no notes attached, and
        // the label depends only on how many are ticked.
        for (int i = 0; i < ticked; ++i)
            state.toggle(QStringLiteral("n%1").arg(i));
        // Set after the ticking, so ticks made beforehand must still count once the scope is
        // "selected".
        state.setScope(scope);
        QCOMPARE(state.startLabel(), label);
        QCOMPARE(state.canStart(), canStart);
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestNewChatSheetState)
#include "tst_new_chat_sheet_state.moc"
