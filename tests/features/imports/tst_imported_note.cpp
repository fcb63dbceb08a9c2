/*
 * Checks how an import that has finished reaches the notes list and the messenger, including when
 * its screen is already gone. A counting fake stands behind a real NotesNotifier, so a test can
 * tell a row placed directly into the list from a refresh, which costs one more fetch. The
 * notifier must be started for a user before a row is handed to it. The messenger tests read the
 * entry now showing and its duration.
 */
#include "await_task.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/imports/imported_note.h"
#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/state/notes_notifier.h"

#include <QQuickItem>
#include <QTest>

using namespace corvella;

namespace {

// A backend with one page of notes that counts how often the list was fetched.
class CountingSource : public NotesListSource
{
public:
    int pages = 0;

    QCoro::Task<NotesPage> fetchPage(int, std::optional<Timestamp>, NotesScope) override
    {
        ++pages;
        // The page is empty and marked as the last, so a refresh leaves the list at zero notes and
        // any note counted must come from the row.
        NotesPage page;
        page.reachedEnd = true;
        co_return page;
    }
    QCoro::Task<std::optional<Note>> fetchOne(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<Note>> hydrate() override { co_return QList<Note>{}; }
    QCoro::Task<qint64> countNotes(NotesScope) override { co_return 0; }
    // An imported note already has its row, so taking it into the list must not insert it again; a
    // call would throw. Without a co_ keyword this is a plain function, so it throws at the call
    // and not at the await.
    QCoro::Task<Note> insert(QJsonObject) override { throw std::logic_error("not used"); }
    QCoro::Task<Note> updateFull(Note note) override { co_return note; }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override { co_return std::nullopt; }
    QCoro::Task<> deleteNote(QString) override { co_return; }
    QCoro::Task<> deleteMany(QStringList) override { co_return; }
};

// The owner matches the "u1" that the tests start the notifier with.
QJsonObject noteRow(const QString &id)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("user_id"), QStringLiteral("u1")},
            {QStringLiteral("title"), QStringLiteral("Imported")},
            {QStringLiteral("created_at"), QStringLiteral("2026-03-01T10:00:00Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2026-03-01T10:00:00Z")}};
}

} // namespace

class TestImportedNote : public QObject
{
    Q_OBJECT

private slots:
    void takenIntoList_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("a row is inserted") << noteRow(QStringLiteral("n1")) << true;
        QTest::newRow("an empty row refreshes") << QJsonObject() << false;
        // The id is a number instead of a text and the time is no time. Such a row must lead to a
        // refresh, not to a broken note in the list.
        QTest::newRow("a row that does not parse refreshes")
            << QJsonObject{{QStringLiteral("id"), 5}, {QStringLiteral("created_at"), QStringLiteral("never")}} << false;
    }
    void takenIntoList()
    {
        QFETCH(QJsonObject, row);
        QFETCH(bool, inserted);
        // Declared before the notifier that is built on it, and so destroyed after it.
        CountingSource source;
        NotesNotifier notes(source);
        awaitTask(notes.start(QStringLiteral("u1")));
        // Starting may fetch by itself, so later fetches are counted from here.
        const int pagesBefore = source.pages;

        takeImportedNoteIntoList(&notes, row);

        // A refresh may run later in the event loop, so this waits for it. An inserted row must
        // leave the fetch count as it was.
        QTRY_COMPARE(source.pages, pagesBefore + (inserted ? 0 : 1));
        QCOMPARE(notes.count(), inserted ? 1 : 0);
    }

    void lateImportIsAnnounced()
    {
        // GIVEN the messenger and the list captured before the wait, and the screen gone since
        CountingSource source;
        NotesNotifier notes(source);
        awaitTask(notes.start(QStringLiteral("u1")));
        SnackBarMessenger messenger;

        announceLateImport(QStringLiteral("Note created"), &messenger, QStringLiteral("n1"), noteRow(QStringLiteral("n1")),
                           &notes, nullptr, QStringLiteral("View"));

        // THEN the note is listed and the bar offers to open it, long after a toast's time
        QCOMPARE(notes.count(), 1);
        QVERIFY(messenger.showing());
        QCOMPARE(messenger.current()->message, QStringLiteral("Note created"));
        QCOMPARE(messenger.current()->actionLabel, QStringLiteral("View"));
        // 24 * 3600 * 1000 is 86,400,000 ms, one day, which still fits an int. The bar in effect
        // stays until the user acts.
        QVERIFY(messenger.current()->durationMs > 24 * 3600 * 1000);
    }

    void lateFailureIsAToast()
    {
        SnackBarMessenger messenger;
        announceLateImportFailure(QStringLiteral("The import you stopped waiting for didn't finish. Please try again."),
                                  &messenger);
        QVERIFY(messenger.showing());
        QCOMPARE(messenger.current()->kind, SnackBarEntry::Kind::error);
        // Unlike the success above, a failure offers nothing to open, so the normal toast time is
        // enough.
        QCOMPARE(messenger.current()->durationMs, SnackBarMessenger::kToastMs);
        // The messenger may be gone by the time an import fails. This call passes if it returns
        // without a crash.
        announceLateImportFailure(QStringLiteral("gone"), nullptr);
    }
};

QTEST_MAIN(TestImportedNote)
#include "tst_imported_note.moc"
