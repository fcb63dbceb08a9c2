#include "await_task.h"
#include "core/l10n/current_app_locale.h"
#include "fake_folder_operations.h"
#include "features/notes/folder_manager/move_to_folder_sheet_state.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

using Filing = std::optional<NoteFiling>;
using FinishedSpy = QList<std::optional<MoveToFolderResult>>;

// The notes the list holds, one note the server knows about, and the moves asked for.
struct FakeNotes
{
    QHash<QString, std::optional<QString>> loaded;
    QHash<QString, std::optional<QString>> onServer;
    QList<QPair<QStringList, std::optional<QString>>> moves;
    HeldOperation moveOp;
    HeldOperation lookUpOp;

    MoveToFolderActions actions()
    {
        MoveToFolderActions actions;
        actions.move = [this](QStringList ids, std::optional<QString> target) -> QCoro::Task<> {
            moves.append({ids, target});
            co_await moveOp.pass();
        };
        actions.loadedFiling = [this](const QString &id) -> Filing {
            if (!loaded.contains(id))
                return std::nullopt;
            return NoteFiling{loaded.value(id)};
        };
        actions.lookUp = [this](QString id) -> QCoro::Task<Filing> {
            co_await lookUpOp.pass();
            if (!onServer.contains(id))
                co_return std::nullopt;
            co_return NoteFiling{onServer.value(id)};
        };
        actions.networkStatus = [] { return NetworkStatus::online; };
        return actions;
    }
};

// Collects what the sheet closed with.
struct Closings
{
    FinishedSpy results;
    explicit Closings(MoveToFolderSheetState &state)
    {
        QObject::connect(&state, &MoveToFolderSheetState::finished, &state,
                         [this](const std::optional<MoveToFolderResult> &result) { results.append(result); });
    }
};

const QString kUnfile = MoveToFolderSheetState::kUnfileKey;

} // namespace

// The move sheet's rules: which row is marked, when a tap writes nothing, one move at a time, and what a
// failed move leaves.
class TestMoveToFolderSheetState : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void tapOnTheCurrentFolderClosesSilently_data()
    {
        QTest::addColumn<std::optional<QString>>("filedIn");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("tapped");
        QTest::newRow("in Work, Work tapped") << std::optional<QString>("work") << QStringLiteral("work") << QStringLiteral("work");
        QTest::newRow("unfiled, Unfiled tapped") << std::optional<QString>() << kUnfile << kUnfile;
    }
    void tapOnTheCurrentFolderClosesSilently()
    {
        QFETCH(std::optional<QString>, filedIn);
        QFETCH(QString, marked);
        QFETCH(QString, tapped);
        FakeNotes notes;
        notes.loaded.insert(QStringLiteral("n1"), filedIn);
        MoveToFolderSheetState state({QStringLiteral("n1")}, notes.actions());
        Closings closings(state);

        QCOMPARE(state.markedKey(), marked);
        state.moveTo(tapped, tapped == kUnfile ? QVariant() : QVariant(tapped), QStringLiteral("Work"));

        QVERIFY(notes.moves.isEmpty());
        QCOMPARE(closings.results.size(), 1);
        QVERIFY(!closings.results.first().has_value());
    }

    void severalNotesMarkNothingAndMoveTogether()
    {
        // GIVEN two notes, one of them in Work
        FakeNotes notes;
        notes.loaded.insert(QStringLiteral("n1"), QStringLiteral("work"));
        notes.loaded.insert(QStringLiteral("n2"), std::nullopt);
        MoveToFolderSheetState state({QStringLiteral("n1"), QStringLiteral("n2")}, notes.actions());
        Closings closings(state);
        QCOMPARE(state.markedKey(), QString());
        QCOMPARE(state.title(), QStringLiteral("Move 2 notes"));

        // WHEN Work is tapped
        state.moveTo(QStringLiteral("work"), QStringLiteral("work"), QStringLiteral("Work"));

        // THEN both move, and the toast counts them
        QCOMPARE(notes.moves.size(), 1);
        QCOMPARE(notes.moves.first().first, (QStringList{"n1", "n2"}));
        QCOMPARE(notes.moves.first().second, std::optional<QString>("work"));
        QTRY_COMPARE(closings.results.size(), 1);
        const MoveToFolderResult result = *closings.results.first();
        QCOMPARE(result.count, 2);
        QCOMPARE(result.folderName, std::optional<QString>("Work"));
        QCOMPARE(state.toastText(result), QStringLiteral("Moved 2 notes to Work"));
    }

    void unfilingReportsNoFolder()
    {
        FakeNotes notes;
        notes.loaded.insert(QStringLiteral("n1"), QStringLiteral("work"));
        MoveToFolderSheetState state({QStringLiteral("n1")}, notes.actions());
        Closings closings(state);
        // The view hands the Unfiled row over with no folder; a stray name must not end up in the result.
        state.moveTo(kUnfile, QVariant(), QStringLiteral("ignored"));
        QCOMPARE(notes.moves.first().second, std::optional<QString>());
        QTRY_COMPARE(closings.results.size(), 1);
        QCOMPARE(closings.results.first()->folderId, std::optional<QString>());
        QCOMPARE(closings.results.first()->folderName, std::optional<QString>());
        QCOMPARE(state.toastText(*closings.results.first()), QStringLiteral("Removed from its folder"));
    }

    void whileMovingEveryTapIsRefused()
    {
        // GIVEN a move into Work that has not finished
        FakeNotes notes;
        notes.moveOp.held = true;
        MoveToFolderSheetState state({QStringLiteral("n1")}, notes.actions());
        Closings closings(state);
        state.moveTo(QStringLiteral("work"), QStringLiteral("work"), QStringLiteral("Work"));
        QCOMPARE(state.pendingKey(), QStringLiteral("work"));

        // WHEN another row, "New folder" and closing are tried
        state.moveTo(kUnfile, QVariant(), QVariant());
        const bool createOpened = state.beginCreate();
        state.createdFolder(QStringLiteral("fresh"), QStringLiteral("Fresh"));

        // THEN nothing else starts and the sheet stays open
        QVERIFY(!createOpened);
        QVERIFY(!state.canClose());
        QCOMPARE(notes.moves.size(), 1);

        // AND the move that runs ends the sheet into Work
        notes.moveOp.release();
        QTRY_COMPARE(closings.results.size(), 1);
        QCOMPARE(closings.results.first()->folderId, std::optional<QString>("work"));
    }

    void failedMoveIntoANewFolderReturnsToIdle()
    {
        // GIVEN a folder just made from "New folder", and a move into it that fails
        FakeNotes notes;
        notes.moveOp.failWith = std::make_exception_ptr(std::runtime_error("server said no"));
        MoveToFolderSheetState state({QStringLiteral("n1")}, notes.actions());
        Closings closings(state);
        QVERIFY(state.beginCreate());

        // WHEN the notes move into it
        state.createdFolder(QStringLiteral("fresh"), QStringLiteral("Fresh"));

        // THEN the sheet stays open, idle, and says why
        QCOMPARE(notes.moves.first().second, std::optional<QString>("fresh"));
        QTRY_VERIFY(!state.moving());
        QVERIFY(closings.results.isEmpty());
        QVERIFY(!state.messages()->errorText().isEmpty());
        QVERIFY(state.canClose());

        // AND the next attempt clears the message first
        QVERIFY(state.beginCreate());
        QCOMPARE(state.messages()->errorText(), QString());
    }

    void noteNotLoadedIsMarkedOnceLookedUp_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("marked");
        QTest::newRow("found in Ideas") << true << QStringLiteral("ideas");
        QTest::newRow("not found") << false << QString();
    }
    void noteNotLoadedIsMarkedOnceLookedUp()
    {
        QFETCH(bool, onServer);
        QFETCH(QString, marked);
        FakeNotes notes;
        notes.lookUpOp.held = true;
        if (onServer)
            notes.onServer.insert(QStringLiteral("n9"), QStringLiteral("ideas"));
        MoveToFolderSheetState state({QStringLiteral("n9")}, notes.actions());
        QSignalSpy changed(&state, &MoveToFolderSheetState::changed);

        QCoro::Task<> resolving = state.resolveCurrentFolder();
        QCOMPARE(state.markedKey(), QString());
        notes.lookUpOp.release();
        awaitTask(std::move(resolving));

        QCOMPARE(state.markedKey(), marked);
        QCOMPARE(changed.isEmpty(), !onServer);
    }

    void failedLookUpStillMoves()
    {
        FakeNotes notes;
        notes.lookUpOp.failWith = std::make_exception_ptr(std::runtime_error("offline and not cached"));
        MoveToFolderSheetState state({QStringLiteral("n9")}, notes.actions());
        Closings closings(state);
        awaitTask(state.resolveCurrentFolder());
        QCOMPARE(state.markedKey(), QString());
        state.moveTo(QStringLiteral("ideas"), QStringLiteral("ideas"), QStringLiteral("Ideas"));
        QTRY_COMPARE(closings.results.size(), 1);
        QCOMPARE(notes.moves.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMoveToFolderSheetState)
#include "tst_move_to_folder_sheet_state.moc"
