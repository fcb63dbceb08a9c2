#include "await_task.h"
#include "domain/notes/state/folder_window_loader.h"
#include "domain/notes/state/notes_list_edits.h"
#include "domain/notes/state/notes_notifier.h"

#include "fake_notes_list_source.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace notes_test;

namespace {

// Answers a column write with the listed note carrying the new title, or with none.
class ColumnsSource : public FakeSource
{
public:
    bool answers = true;
    QJsonObject lastColumns;

    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
    {
        lastColumns = columns;
        if (!answers)
            co_return std::nullopt;
        for (const Note &note : std::as_const(server))
            if (note.id() == id)
                co_return note.copyWith({.title = columns.value(QStringLiteral("title")).toString()});
        co_return std::nullopt;
    }
};

} // namespace

// The changes made in the app to the one notes list: what the list publishes and how the folder windows'
// totals follow.
class TestNotesListEdits : public QObject
{
    Q_OBJECT

private slots:
    void localEditsMoveTotals()
    {
        FakeSource source;
        source.server = {nth(0, QStringLiteral("a")), nth(1, QStringLiteral("b"))};
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        awaitTask(notifier.folderWindows().load(QStringLiteral("a")));
        awaitTask(notifier.folderWindows().load(QStringLiteral("b")));
        source.server.clear();
        awaitTask(notifier.folderWindows().load(QStringLiteral("c")));
        QCOMPARE(notifier.folderWindows().view(QStringLiteral("c")).total, std::optional<qint64>(0));

        // A moves to B.
        notifier.edits().replaceLocal(nth(0, QStringLiteral("b")));
        QCOMPARE(notifier.folderWindows().view(QStringLiteral("a")).total, std::optional<qint64>(0));
        QCOMPARE(notifier.folderWindows().view(QStringLiteral("b")).total, std::optional<qint64>(2));
        // B's note moves to C and back: C goes 0 → 1 → 0; lowering 0 stays 0.
        notifier.edits().replaceLocal(nth(1, QStringLiteral("a")));
        notifier.edits().removeLocal(nth(1).id());
        notifier.edits().removeLocal(nth(1).id());
        QCOMPARE(notifier.folderWindows().view(QStringLiteral("a")).total, std::optional<qint64>(0));
        // Not listed: nothing changes.
        notifier.edits().removeLocal(QStringLiteral("unknown"));
        QCOMPARE(notifier.folderWindows().view(QStringLiteral("b")).total, std::optional<qint64>(1));
        // Inserting a new note raises its folder's total once; re-inserting it does not.
        notifier.edits().insertLocal(nth(5, QStringLiteral("b")));
        notifier.edits().insertLocal(nth(5, QStringLiteral("b")));
        QCOMPARE(notifier.folderWindows().view(QStringLiteral("b")).total, std::optional<qint64>(2));
        QCOMPARE(notifier.notes().first().id(), nth(5).id());
    }

    void manyReplacementsAreOneChange()
    {
        // GIVEN three notes in A, one in B, and the windows of A, B and the unfiled notes open
        FakeSource source;
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        source.server = {nth(0, a), nth(1, a), nth(2, a), nth(3, b)};
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        for (const QString &key : {a, b, kUnfiledFolderKey})
            awaitTask(notifier.folderWindows().load(key));
        QSignalSpy changed(&notifier, &NotesNotifier::stateChanged);

        // WHEN one note moves to B, one leaves its folder, one stays, and an unlisted one is given too
        notifier.edits().replaceManyLocal({nth(0, b), nth(1), nth(2, a), nth(9, b)});

        // THEN the list changed once, the totals moved as one replaceLocal each would move them, and the
        // unlisted note was not added
        QCOMPARE(changed.size(), 1);
        QCOMPARE(notifier.folderWindows().view(a).total, std::optional<qint64>(1));
        QCOMPARE(notifier.folderWindows().view(b).total, std::optional<qint64>(2));
        QCOMPARE(notifier.folderWindows().view(kUnfiledFolderKey).total, std::optional<qint64>(1));
        QCOMPARE(notifier.notes().size(), 4);
        QVERIFY(!listed(notifier, nth(9).id()));
        QCOMPARE(notifier.notes().at(0).folderId(), std::optional<QString>(b));
        QCOMPARE(notifier.notes().at(1).folderId(), std::optional<QString>());

        // and nothing given, or nothing listed, is no change at all
        notifier.edits().replaceManyLocal({});
        notifier.edits().replaceManyLocal({nth(9, a)});
        QCOMPARE(changed.size(), 1);
    }

    void aSavedColumnReachesTheListAndTheNoteShown_data()
    {
        QTest::addColumn<bool>("sourceHasIt");
        QTest::newRow("the source answers the saved note") << true;
        QTest::newRow("the source no longer has the note") << false;
    }
    void aSavedColumnReachesTheListAndTheNoteShown()
    {
        QFETCH(bool, sourceHasIt);
        // GIVEN a listed note and a note shown in detail that follows the list's saves
        ColumnsSource source;
        source.server = {nth(0), nth(1)};
        source.answers = sourceHasIt;
        NotesNotifier notifier(source);
        awaitTask(notifier.start(QStringLiteral("u1")));
        QList<Note> shown;
        notifier.edits().setCurrentNoteSync([&shown](const Note &note) { shown.append(note); });
        QSignalSpy changed(&notifier, &NotesNotifier::stateChanged);
        // WHEN it is renamed
        awaitTask(notifier.edits().renameNote(nth(0).id(), QStringLiteral("Renamed")));
        // THEN the list publishes once: with the saved title, or without the note; only a saved note is shown
        QCOMPARE(changed.size(), 1);
        QCOMPARE(source.lastColumns, QJsonObject({{QStringLiteral("title"), QStringLiteral("Renamed")}}));
        QCOMPARE(listed(notifier, nth(0).id()), sourceHasIt);
        QCOMPARE(shown.size(), sourceHasIt ? 1 : 0);
        if (sourceHasIt) {
            QCOMPARE(notifier.notes().first().title(), QStringLiteral("Renamed"));
            QCOMPARE(shown.first().title(), QStringLiteral("Renamed"));
        }
    }
};

QTEST_GUILESS_MAIN(TestNotesListEdits)
#include "tst_notes_list_edits.moc"
