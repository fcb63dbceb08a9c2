/*
 * Checks an edit session on a note: which column an edit goes back to, when the text counts as
 * changed, and how cancelling and saving end the edit or keep it open. The session under test is
 * given a writer that takes the place of the real store, either one that records each write and
 * can refuse it, or one that holds its answer until told to go on. The tests follow one order:
 * start the session on a note, report typed text, then save or cancel. Saves are coroutines, so
 * the tests wait for them with awaitTask before looking at the result. Some tests also pass a
 * notifier and read from it what the rest of the app would see of the edit.
 */
#include "await_task.h"
#include "features/notes/edit/note_edit_session.h"
#include "features/notes/providers/note_inline_edit_provider.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Overwrites the id, user and title whatever the caller set, and leaves the other fields as given,
// so a test states only the texts and the mode it cares about.
Note note(NoteFields fields)
{
    fields.id = QStringLiteral("n1");
    fields.userId = QStringLiteral("u1");
    fields.title = QStringLiteral("A note");
    return Note(std::move(fields));
}

// In this mode the refined text is the one edited unless it is empty; simpleFields("abc", "")
// therefore gives an edit on original_text that starts from "abc".
NoteFields simpleFields(const QString &original, const QString &refined)
{
    NoteFields fields;
    fields.originalText = original;
    fields.refinedText = refined;
    fields.transcriptionMode = QStringLiteral("simple");
    return fields;
}

// Records the column writes and answers them, or refuses them.
struct Writes
{
    // Filled before a refusal is thrown, so a refused attempt is counted here too.
    QList<QPair<QString, QJsonObject>> made;
    // Filled only through replaceLocal, which keeps a stored write apart from a row handed on to
    // the list.
    QList<Note> listed;
    bool refuse = false;

    // Only declared here because the writer it creates is defined further down and needs this
    // struct to be complete.
    std::shared_ptr<NoteEditWriter> services();
};

// The writes as the session makes them, answered from the record.
class RecordedEditWriter final : public NoteEditWriter
{
public:
    // Keeps a reference, so the record must outlive the writer. The tests declare Writes before
    // the session, and locals are destroyed in reverse order.
    explicit RecordedEditWriter(Writes &writes)
        : m_writes(writes)
    {
    }
    // Being a coroutine, it does not throw at the caller's call: the exception is stored in the
    // task and comes out when the task is awaited, as a failed request would.
    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
    {
        m_writes.made.append({id, columns});
        if (m_writes.refuse)
            throw std::runtime_error("permission denied");
        // The answer carries only the id and original_text. After a write to refined_text the
        // returned note has empty texts, so only edits of original_text can check the listed row's
        // content.
        NoteFields fields;
        fields.id = id;
        fields.originalText = columns.value(QStringLiteral("original_text")).toString();
        co_return Note(std::move(fields));
    }
    void replaceLocal(const Note &saved) override { m_writes.listed.append(saved); }

private:
    Writes &m_writes;
};

std::shared_ptr<NoteEditWriter> Writes::services()
{
    return std::make_shared<RecordedEditWriter>(*this);
}

// A write that answers nothing until the test releases it.
class HeldEditWriter final : public NoteEditWriter
{
public:
    int started = 0;
    bool release = false;

    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override
    {
        ++started;
        // Each sleep hands control back to the event loop, so the test can go on and set the flag.
        // The flag is read again after every sleep, so the writer must stay alive until the loop
        // ends.
        while (!release)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return std::nullopt;
    }
    void replaceLocal(const Note &) override { }
};

} // namespace

class TestNoteEditSession : public QObject
{
    Q_OBJECT

private slots:
    // "column" is the one the save must write and "shown" is the text the editor starts from. They
    // can come from different fields.
    void theEditGoesBackToTheColumnItCameFrom_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("refined");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("shown");

        QTest::newRow("simple with refined text") << "simple" << "heard" << "tidy" << "refined_text" << "tidy";
        QTest::newRow("simple with empty refined text") << "simple" << "heard" << "" << "original_text" << "heard";
        QTest::newRow("summary with both") << "summary" << "heard" << "tidy" << "original_text" << "heard";
        // The text shown is the refined one, "tidy", yet the save goes to original_text: the mode
        // decides the column, and the refined text only fills in for the missing original.
        QTest::newRow("summary with only refined text") << "summary" << "" << "tidy" << "original_text" << "tidy";
        QTest::newRow("no mode and no overview is simple") << "" << "heard" << "tidy" << "refined_text" << "tidy";
    }
    void theEditGoesBackToTheColumnItCameFrom()
    {
        QFETCH(QString, mode);
        QFETCH(QString, original);
        QFETCH(QString, refined);
        QFETCH(QString, column);
        QFETCH(QString, shown);
        NoteFields fields;
        fields.originalText = original;
        fields.refinedText = refined;
        // An empty mode in the table means the field is left unset, not set to an empty string.
        if (!mode.isEmpty())
            fields.transcriptionMode = mode;
        const Note edited = note(fields);
        QCOMPARE(editTargetColumn(edited), column);

        // GIVEN an edit started on the note, WHEN a changed text is saved, THEN only that column is written
        Writes writes;
        NoteEditSession session(writes.services(), nullptr);
        session.start(edited);
        QCOMPARE(session.baseline(), shown);
        // For "tidy" the new text is "tidy **more** ", whose trailing space must reach the column
        // unchanged.
        session.textChanged(shown + QStringLiteral(" **more** "));
        awaitTask(session.save(edited, shown + QStringLiteral(" **more** ")));
        QCOMPARE(writes.made.size(), 1);
        // Comparing the whole object also proves that no second column was sent. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(writes.made.first().second, (QJsonObject{{column, shown + QStringLiteral(" **more** ")}}));
        QVERIFY(!session.editing());
    }

    void dirtyFlipsOnlyWhenTheTextStopsOrStartsMatching()
    {
        NoteInlineEditNotifier inlineEdit;
        Writes writes;
        NoteEditSession session(writes.services(), &inlineEdit);
        // Attached before start, so the count of one further down also shows that starting the
        // edit does not announce a change.
        QSignalSpy flips(&session, &NoteEditSession::dirtyChanged);
        session.start(note(simpleFields(QString(), QStringLiteral("abc"))));
        QCOMPARE(inlineEdit.edit(), (NoteInlineEdit{QStringLiteral("transcript"), false}));

        // The first change departs from "abc" and flips the state; the second is still different,
        // so it must not signal again.
        session.textChanged(QStringLiteral("abcd"));
        session.textChanged(QStringLiteral("abcde"));
        QCOMPARE(flips.size(), 1);
        QCOMPARE(inlineEdit.edit(), (NoteInlineEdit{QStringLiteral("transcript"), true}));

        // Typing back the exact starting text makes the edit clean again, and Cancel then leaves at once.
        session.textChanged(QStringLiteral("abc"));
        QCOMPARE(flips.size(), 2);
        QVERIFY(!session.dirty());
        QCOMPARE(session.cancel(), NoteEditSession::CancelStep::ended);
        QVERIFY(!inlineEdit.edit().has_value());
    }

    void cancelWithChangesAsksAndOnlyDiscardLeaves()
    {
        Writes writes;
        NoteEditSession session(writes.services(), nullptr);
        session.start(note(simpleFields(QStringLiteral("abc"), QString())));
        session.textChanged(QStringLiteral("changed"));
        QCOMPARE(session.cancel(), NoteEditSession::CancelStep::ask);
        // Refusing to discard keeps the changed text. The later answer of true needs no new
        // cancel() before it.
        session.answerDiscard(false);
        QVERIFY(session.editing());
        QVERIFY(session.dirty());
        session.answerDiscard(true);
        QVERIFY(!session.editing());
    }

    void saveWithoutChangesLeavesWithoutWriting()
    {
        Writes writes;
        NoteEditSession session(writes.services(), nullptr);
        QSignalSpy saved(&session, &NoteEditSession::saved);
        const Note edited = note(simpleFields(QStringLiteral("abc"), QString()));
        session.start(edited);
        awaitTask(session.save(edited, QStringLiteral("abc")));
        QVERIFY(writes.made.isEmpty());
        QVERIFY(saved.isEmpty());
        QVERIFY(!session.editing());
    }

    void aSavedEditIsAnnouncedAndTheListTakesTheRow()
    {
        Writes writes;
        NoteEditSession session(writes.services(), nullptr);
        QSignalSpy saved(&session, &NoteEditSession::saved);
        const Note edited = note(simpleFields(QStringLiteral("abc"), QString()));
        session.start(edited);
        // Differs from the starting text in spaces alone, which is enough to count as a change and
        // be written.
        session.textChanged(QStringLiteral("  abc  "));
        awaitTask(session.save(edited, QStringLiteral("  abc  ")));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("Note saved"));
        QCOMPARE(writes.listed.size(), 1);
        // Not trimmed.
        QCOMPARE(writes.listed.first().originalText(), QStringLiteral("  abc  "));
    }

    void aRefusedSaveKeepsTheEditorTheTextAndTheDirtyState()
    {
        NoteInlineEditNotifier inlineEdit;
        Writes writes;
        writes.refuse = true;
        NoteEditSession session(writes.services(), &inlineEdit);
        QSignalSpy failed(&session, &NoteEditSession::saveFailed);
        const Note edited = note(simpleFields(QStringLiteral("abc"), QString()));
        session.start(edited);
        session.textChanged(QStringLiteral("abcd"));
        awaitTask(session.save(edited, QStringLiteral("abcd")));
        QCOMPARE(failed.size(), 1);
        // Checks only that there is a message, so its wording may change freely.
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(session.editing());
        QVERIFY(session.dirty());
        // The saving state has to be dropped after a failure too, since cancel is ignored while it
        // is set and the user could not leave the editor.
        QVERIFY(!session.saving());
        QCOMPARE(inlineEdit.edit(), (NoteInlineEdit{QStringLiteral("transcript"), true}));
    }

    void whileSavingCancelAndASecondSaveDoNothing()
    {
        // GIVEN a save that has not answered yet
        auto writer = std::make_shared<HeldEditWriter>();
        NoteEditSession session(writer, nullptr);
        const Note edited = note(simpleFields(QStringLiteral("abc"), QString()));
        session.start(edited);
        session.textChanged(QStringLiteral("x"));
        // A QCoro task starts running when it is called, so the save has already reached the held
        // writer and saving() is true before anything awaits it.
        QCoro::Task<> first = session.save(edited, QStringLiteral("x"));
        QVERIFY(session.saving());
        // WHEN Cancel and Save come again, THEN nothing more happens
        QCOMPARE(session.cancel(), NoteEditSession::CancelStep::ignored);
        // The writer is still held here, so a second save that reached it would keep this wait
        // from finishing; it must return by itself.
        awaitTask(session.save(edited, QStringLiteral("x")));
        QCOMPARE(writer->started, 1);
        QVERIFY(session.editing());
        // Must be set before waiting for the first save, whose loop would otherwise not end.
        writer->release = true;
        // Tasks can only be moved. The writer answers with no note, and the edit is still expected
        // to end.
        awaitTask(std::move(first));
        QVERIFY(!session.editing());
    }
};

// Needs no window system, but still provides the application object whose event loop runs the
// timers.
QTEST_GUILESS_MAIN(TestNoteEditSession)
#include "tst_note_edit_session.moc"
