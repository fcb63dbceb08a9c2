#include "await_task.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/current_app_locale.h"
#include "fake_folder_operations.h"
#include "domain/folders/state/folders_notifier.h"
#include "features/notes/folder_manager/folder_manage_sheet_state.h"

#include <QJsonObject>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

QList<Folder> foldersNamed(const QStringList &names)
{
    QList<Folder> folders;
    for (const QString &name : names)
        folders.append(Folder::fromJson(QJsonObject{{"id", name.toLower()}, {"name", name}, {"sort_order", int(folders.size())},
                                                    {"created_at", "2024-01-01T00:00:00Z"}}));
    return folders;
}

QStringList namesOf(const QList<Folder> &folders)
{
    QStringList names;
    for (const Folder &folder : folders)
        names.append(folder.name());
    return names;
}

// The folder list and its operations as the manager sees them: a reorder shows at once and is put back when
// it fails, as the folder store does.
struct FakeFolders
{
    QList<Folder> list = foldersNamed({"Work", "Home", "Ideas"});
    QList<QPair<int, int>> reorders;
    QStringList removed;
    HeldOperation reorderOp;
    HeldOperation removeOp;

    FolderManageActions actions()
    {
        FolderManageActions actions;
        actions.folders = [this] { return list; };
        actions.reorder = [this](int oldIndex, int newIndex) -> QCoro::Task<> {
            reorders.append({oldIndex, newIndex});
            const QList<Folder> before = list;
            list = FoldersNotifier::computeFolderReorder(list, oldIndex, newIndex)->folders;
            try {
                co_await reorderOp.pass();
            } catch (...) {
                list = before;
                throw;
            }
        };
        actions.remove = [this](QString id) -> QCoro::Task<> {
            removed.append(id);
            co_await removeOp.pass();
        };
        actions.networkStatus = [] { return NetworkStatus::online; };
        return actions;
    }
};

} // namespace

// The folder manager's rules: how a drop becomes a reorder, one reorder at a time, and the banners a reorder
// and a deletion leave.
class TestFolderManageSheetState : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    // A dropped row lands where the person let it go, whichever way it went.
    void dropLandsWhereReleased_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("droppedAt");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first to the end") << 0 << 2 << QStringList{"Home", "Ideas", "Work"};
        QTest::newRow("first one down") << 0 << 1 << QStringList{"Home", "Work", "Ideas"};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{"Ideas", "Work", "Home"};
        QTest::newRow("middle up") << 1 << 0 << QStringList{"Home", "Work", "Ideas"};
        QTest::newRow("dropped in place") << 1 << 1 << QStringList();
        QTest::newRow("beyond the end") << 0 << 7 << QStringList{"Home", "Ideas", "Work"};
        QTest::newRow("from outside the list") << 5 << 0 << QStringList();
    }
    void dropLandsWhereReleased()
    {
        QFETCH(int, from);
        QFETCH(int, droppedAt);
        QFETCH(QStringList, order);
        const QList<Folder> folders = foldersNamed({"Work", "Home", "Ideas"});
        const std::optional<FolderReorder> reorder =
            FoldersNotifier::computeFolderReorder(folders, from, FolderManageSheetState::reorderTargetIndex(from, droppedAt));
        // An empty order: nothing changes.
        QCOMPARE(reorder.has_value(), !order.isEmpty());
        if (reorder)
            QCOMPARE(namesOf(reorder->folders), order);
    }

    void reorderShowsItsOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("saved") << false << QStringList{"Home", "Ideas", "Work"} << QStringLiteral("success")
                               << QStringLiteral("Folder order saved");
        QTest::newRow("refused") << true << QStringList{"Work", "Home", "Ideas"} << QStringLiteral("error")
                                 << QStringLiteral("The new order wasn't saved. ");
    }
    void reorderShowsItsOutcome()
    {
        QFETCH(bool, fails);
        QFETCH(QStringList, order);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // GIVEN three folders and a save the backend takes its time over
        FakeFolders folders;
        folders.reorderOp.held = true;
        if (fails)
            folders.reorderOp.failWith = std::make_exception_ptr(std::runtime_error("server said no"));
        FolderManageSheetState state(folders.actions());

        // WHEN the first is dragged to the end
        state.drop(0, 2);

        // THEN the header shows the save running, and a second drag meanwhile is ignored
        QVERIFY(state.reordering());
        state.drop(2, 0);
        QCOMPARE(folders.reorders.size(), 1);
        QCOMPARE(folders.reorders.first(), qMakePair(0, 3));

        // AND once the backend answers, the order and the banner say how it went
        folders.reorderOp.release();
        QTRY_VERIFY(!state.reordering());
        QCOMPARE(namesOf(folders.list), order);
        QCOMPARE(state.messages()->bannerKind(), kind);
        QVERIFY2(state.messages()->bannerText().startsWith(text), qPrintable(state.messages()->bannerText()));
        QVERIFY(state.messages()->bannerText().size() > text.size() || !fails);
    }

    void dropInPlaceTouchesNothing()
    {
        // GIVEN an error banner from an earlier deletion
        FakeFolders folders;
        FolderManageSheetState state(folders.actions());
        state.messages()->showSheetError(QStringLiteral("earlier failure"));

        // WHEN a row is dropped where it was
        state.drop(1, 1);

        // THEN nothing is written and the banner stays
        QVERIFY(folders.reorders.isEmpty());
        QVERIFY(!state.reordering());
        QCOMPARE(state.messages()->errorText(), QStringLiteral("earlier failure"));
    }

    void deletionShowsItsOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("kind");
        QTest::newRow("deleted") << false << QStringLiteral("success");
        QTest::newRow("refused") << true << QStringLiteral("error");
    }
    void deletionShowsItsOutcome()
    {
        QFETCH(bool, fails);
        QFETCH(QString, kind);
        FakeFolders folders;
        folders.removeOp.held = true;
        if (fails)
            folders.removeOp.failWith = std::make_exception_ptr(std::runtime_error("server said no"));
        FolderManageSheetState state(folders.actions());

        state.confirmedDelete(QStringLiteral("home"), QStringLiteral("Home"));
        QCOMPARE(state.deletingId(), QStringLiteral("home"));
        // A deletion does not block dragging, but a second deletion waits for none: it is refused.
        state.confirmedDelete(QStringLiteral("work"), QStringLiteral("Work"));
        state.drop(0, 2);
        QCOMPARE(folders.removed, QStringList{"home"});
        QCOMPARE(folders.reorders.size(), 1);

        folders.reorderOp.release();
        folders.removeOp.release();
        QTRY_VERIFY(state.deletingId().isEmpty());
        QCOMPARE(state.messages()->bannerKind(), kind);
        if (!fails)
            QCOMPARE(state.messages()->bannerText(), QStringLiteral("Deleted \"Home\""));
    }

    void sheetGoneLeavesNoBanner()
    {
        FakeFolders folders;
        folders.reorderOp.held = true;
        FolderManageSheetState state(folders.actions());
        state.drop(0, 2);
        state.dispose();
        folders.reorderOp.release();
        QTest::qWait(10);
        QCOMPARE(state.messages()->bannerKind(), QString());
    }
};

QTEST_GUILESS_MAIN(TestFolderManageSheetState)
#include "tst_folder_manage_sheet_state.moc"
