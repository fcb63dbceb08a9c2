/*
 * Drives a text note editor through autosave, refining and leaving, against a world held in
 * memory. The world hands the editor small adapters that all refer back to it, so a test can
 * change the connection or order a failure midway and the next call sees it. Time moves only when
 * a test advances the fake timers, and the saves and draft work this starts run when the event
 * loop turns, which is why an advance is mostly followed by settle(). Most tests then compare the
 * shared log, whose order across store, drafts and server functions is the behaviour being
 * checked.
 */
#include "await_task.h"
#include "coro/next_emission.h"
#include "fake_timers.h"
#include "features/imports/paste_refine/text_note_editor.h"
#include "domain/capture/guest_limit/guest_limit.h"

#include "backend_client/backend_errors.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// Shared by the services and the calls to the real draft store, so that a draft the editor saves
// is found again when a test lists or flushes that user's drafts.
const QString kUser = QStringLiteral("0b7c3a52-1111-4aaa-8bbb-123456789abc");

// A note store, drafts and server functions in memory, with a log of what was done in order, and failures the
// test chooses.
class FakeNoteWorld : public QObject
{
    Q_OBJECT
public:
    // One list for all adapters, so that order between them can be compared. A save that fails
    // leaves no entry, because it throws before it reaches the log.
    QStringList log;
    QMap<QString, QString> rows; // id -> original text
    // Counts creates that succeeded and numbers the ids, starting at note-1. Deleting a note does
    // not lower it.
    int created = 0;
    bool online = true;
    // Empty while nothing blocks saving; otherwise the limit itself, which limitReached passes on.
    std::optional<int> guestLimitReached;
    // Failures of the next saves, in order: "transient", "other" or "" for none.
    std::deque<QString> saveFailures;
    // While set, a save waits until release().
    bool holdSaves = false;
    // These two make the server functions throw an HTTP 500. They stay in force until reset,
    // unlike saveFailures, which is used up entry by entry.
    bool refineFails = false;
    bool titleFails = false;
    // Affects only updates that carry a style_id column, so plain autosaves still find their row.
    bool refineUpdateVanishes = false;
    std::optional<PendingTextNote> draft;
    QSet<QString> held;
    FakeTimers timers;

    void release() { emit released(); }

    // The world's connection, limit and analytics as the editor sees them.
    class Session : public TextNoteSession
    {
    public:
        explicit Session(FakeNoteWorld &world)
            : w(world)
        {
        }
        // Read from the world at each call, so a test can go offline after the editor was created.
        bool isOnline() const override { return w.online; }
        std::optional<int> reachedGuestLimit() const override { return w.guestLimitReached; }
        std::optional<QString> styleId() const override { return std::nullopt; }
        void track(const QString &, const QVariantMap &) override {}

    private:
        FakeNoteWorld &w;
    };

    // The world's rows as the editor sees them.
    class Store : public TextNoteStore
    {
    public:
        explicit Store(FakeNoteWorld &world)
            : w(world)
        {
        }
        // The note is moved into the coroutine's own parameter, so it lives on in the coroutine
        // while the save waits at the gate.
        QCoro::Task<Note> createNote(Note note) override { return create(&w, std::move(note)); }
        QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
        {
            return update(&w, std::move(id), std::move(columns));
        }
        void replaceLocal(const Note &) override {}
        // Runs to its end without waiting, so unlike create and update it can use the store's own
        // reference. Neither holdSaves nor saveFailures applies to it.
        QCoro::Task<> deleteNote(QString id) override
        {
            w.rows.remove(id);
            w.log << QStringLiteral("delete ") + id;
            co_return;
        }

    private:
        // Of their own: a held save may end after the editor, and with it this store, is gone.
        static QCoro::Task<Note> create(FakeNoteWorld *w, Note note)
        {
            // The gate comes first, so a held save counts, logs and takes its failure only once it
            // is released. That is how "release" can stand before "create words" in the log when
            // the user leaves during the first save.
            co_await w->gate();
            w->failIfAsked();
            NoteFields fields = note.fields();
            fields.id = QStringLiteral("note-%1").arg(++w->created);
            w->rows.insert(fields.id, fields.originalText);
            w->log << QStringLiteral("create ") + fields.originalText;
            co_return Note(fields);
        }
        static QCoro::Task<std::optional<Note>> update(FakeNoteWorld *w, QString id, QJsonObject columns)
        {
            co_await w->gate();
            w->failIfAsked();
            // The presence of the key decides, not its value: styleId() gives none in these tests,
            // yet a refine must still be told apart from an autosave.
            const bool refining = columns.contains(QStringLiteral("style_id"));
            // A missing row is an answer, not an error: the caller gets no note and decides what
            // to do, while a thrown error would be handled as a failed save.
            if (!w->rows.contains(id) || (refining && w->refineUpdateVanishes)) {
                w->log << QStringLiteral("update %1 gone").arg(id);
                co_return std::nullopt;
            }
            // A refine's update must bring original_text along too. Without that column the row
            // would become empty, which the refine test would notice.
            w->rows[id] = columns.value(QStringLiteral("original_text")).toString();
            // Logs the rewritten text for a refine and the original text for an autosave, for
            // example "update note-1 words more title=words more".
            w->log << QStringLiteral("update %1 %2 title=%3").arg(id, refining ? columns.value("refined_text").toString() : w->rows[id],
                                                              columns.value("title").toString());
            NoteFields fields;
            fields.id = id;
            fields.userId = kUser;
            fields.originalText = w->rows[id];
            co_return Note(fields);
        }

        FakeNoteWorld &w;
    };

    // The world's one draft and its held drafts as the editor sees them.
    class Drafts : public TextNoteDrafts
    {
    public:
        explicit Drafts(FakeNoteWorld &world)
            : w(world)
        {
        }
        // There is room for one draft, so a newer one replaces the older. The log adds " for
        // note-1" only when the draft belongs to a note that was already saved.
        QCoro::Task<> saveDraft(PendingTextNote d) override
        {
            w.draft = d;
            w.log << QStringLiteral("keep draft ") + d.text + (d.noteId ? QStringLiteral(" for ") + *d.noteId : QString());
            co_return;
        }
        // The id is ignored, as there is only one draft to drop.
        QCoro::Task<> removeDraft(QString) override
        {
            w.draft.reset();
            w.log << QStringLiteral("drop draft");
            co_return;
        }
        // A set keeps one entry per id however often it is held, while the log records each call.
        void holdDraft(const QString &id, bool hold) override
        {
            if (hold)
                w.held.insert(id);
            else
                w.held.remove(id);
            w.log << (hold ? QStringLiteral("hold") : QStringLiteral("release"));
        }

    private:
        FakeNoteWorld &w;
    };

    // The world's server functions as the editor sees them.
    class Rewriter : public TextNoteRewriter
    {
    public:
        explicit Rewriter(FakeNoteWorld &world)
            : w(world)
        {
        }
        // Wraps the text visibly, so "some words" in "en" becomes "[en] some words." and cannot be
        // mistaken for the original in the log.
        QCoro::Task<RefineResult> refine(QString language, std::optional<QString>, QString text) override
        {
            // Thrown inside a coroutine, so the error reaches the editor when it awaits the task,
            // as a failed request would.
            if (w.refineFails)
                throw FunctionError(FunctionError::Kind::http, 500, QVariant(), std::nullopt);
            RefineResult result;
            result.text = QStringLiteral("[%1] %2.").arg(language, text);
            co_return result;
        }
        QCoro::Task<QString> generateTitle(QString) override
        {
            if (w.titleFails)
                throw FunctionError(FunctionError::Kind::http, 500, QVariant(), std::nullopt);
            co_return QStringLiteral("Made title");
        }
        // Logged so that the leaving tests can check that it comes after the draft was released.
        void embed(const QString &id, const QString &) override { w.log << QStringLiteral("embed ") + id; }

    private:
        FakeNoteWorld &w;
    };

    // Builds new adapters on each call, all bound to this world and its timers. Callers may
    // replace one before creating the editor, as the test with the real draft store does.
    TextNoteServices services()
    {
        TextNoteServices s;
        s.userId = kUser;
        s.outputLanguage = [] { return QStringLiteral("en"); };
        s.session = std::make_unique<Session>(*this);
        s.store = std::make_unique<Store>(*this);
        s.drafts = std::make_unique<Drafts>(*this);
        s.rewriter = std::make_unique<Rewriter>(*this);
        s.makeTimer = timers.factory();
        return s;
    }

signals:
    void released();

private:
    // Passes at once unless saves are held. The release signal wakes only saves that are already
    // waiting, so a test clears holdSaves first and then calls release(); otherwise a follow-up
    // save would stop here again.
    QCoro::Task<> gate()
    {
        if (!holdSaves)
            co_return;
        auto released = nextEmission(this, &FakeNoteWorld::released);
        co_await released;
    }
    // Uses up one entry per create or update. With {"transient"} the first save fails and the
    // second goes through, and an empty queue lets them all pass.
    void failIfAsked()
    {
        if (saveFailures.empty())
            return;
        // Copied and removed before throwing, so that a retry meets the next entry and not the
        // same failure again.
        const QString failure = saveFailures.front();
        saveFailures.pop_front();
        // The two error types take the editor down different paths: this one leads to a kept draft
        // and waiting for the network, the other to an error shown to the user.
        if (failure == QLatin1String("transient"))
            throw RetryableFetchError(QStringLiteral("no reply"));
        if (failure == QLatin1String("other"))
            throw FunctionError(FunctionError::Kind::http, 400, QVariant(), std::nullopt);
    }
};

// The real draft store of the signed-in user, as the editor sees it.
class DraftFiles : public TextNoteDrafts
{
public:
    explicit DraftFiles(PendingTextNotes &drafts)
        : m_drafts(drafts)
    {
    }
    QCoro::Task<> saveDraft(PendingTextNote d) override { return m_drafts.save(kUser, d); }
    QCoro::Task<> removeDraft(QString id) override { return m_drafts.remove(kUser, id); }
    // Holding an id means putting it in the store's in-flight set, which a flush has to leave
    // alone.
    void holdDraft(const QString &id, bool hold) override
    {
        if (hold)
            m_drafts.inFlight().insert(id);
        else
            m_drafts.inFlight().remove(id);
    }

private:
    PendingTextNotes &m_drafts;
};

// Lets the event loop run what the fakes queued (detached saves and draft work).
void settle()
{
    // Several rounds, because work run in one round may queue more for the next. This does not
    // move the fake time, so no pause ends here.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Each test declares its world before its editor. The adapters keep references to the world, and
// locals are destroyed in reverse order, so the editor goes first.
class TestTextNoteEditor : public QObject
{
    Q_OBJECT

private slots:
    void burstOfEditsSavesOnce()
    {
        FakeNoteWorld world;
        auto editor = TextNoteEditor::create(world.services());
        editor->setText("h");
        world.timers.advance(500ms);
        editor->setText("he");
        world.timers.advance(500ms);
        editor->setText("hello");
        // Each edit starts the 800 ms pause anew. The last edit comes at 1000 ms, so at 1799 ms
        // nothing may be saved yet, and the next millisecond ends the pause.
        world.timers.advance(799ms);
        QCOMPARE(world.created, 0);

        world.timers.advance(1ms);
        settle();

        QCOMPARE(world.log.filter("create"), QStringList{"create hello"});
        QCOMPARE(editor->status(), TextSaveStatus::saved);
    }

    void editDuringASaveSavesExactlyOnceMore()
    {
        FakeNoteWorld world;
        world.holdSaves = true;
        auto editor = TextNoteEditor::create(world.services());
        editor->setText("first");
        world.timers.advance(800ms);
        // The create is now waiting at the gate, so the edits that follow really meet a running
        // save.
        QVERIFY(editor->saving());

        // WHEN two edits land while the save runs
        editor->setText("first and");
        // Both pauses run out while the first save is open. The editor has to remember that more
        // is to be saved without starting a second save beside the first.
        world.timers.advance(800ms);
        editor->setText("first and second");
        world.timers.advance(800ms);
        // Cleared before the release, so that the follow-up save passes the gate instead of
        // waiting for a second release.
        world.holdSaves = false;
        world.release();
        QTRY_VERIFY(!editor->saving());
        settle();

        // THEN the note is updated once more, with the latest text
        QCOMPARE(world.log.filter(QRegularExpression("^(create|update)")),
                 (QStringList{"create first", "update note-1 first and second title=first and second"}));
    }

    void trailingSpaceSavesNothing()
    {
        FakeNoteWorld world;
        auto editor = TextNoteEditor::create(world.services());
        editor->setText("hello");
        world.timers.advance(800ms);
        settle();
        // The saved text is compared without its outer spaces, so neither adding the space nor
        // taking it away again leads to an update.
        editor->setText("hello ");
        world.timers.advance(800ms);
        editor->setText("hello");
        world.timers.advance(800ms);
        settle();
        QCOMPARE(world.log.filter(QRegularExpression("^(create|update)")), QStringList{"create hello"});
    }

    void initialTextIsNotSavedUntilAsked()
    {
        FakeNoteWorld world;
        auto editor = TextNoteEditor::create(world.services());
        editor->setInitialText("from dictation");
        // Far longer than the 800 ms pause, which shows that setting the initial text starts no
        // autosave at all.
        world.timers.advance(5s);
        settle();
        QCOMPARE(world.created, 0);
        // The network coming back counts as asked.
        editor->networkChanged(true);
        settle();
        QCOMPARE(world.created, 1);
    }

    void guestLimit_data()
    {
        QTest::addColumn<bool>("guest");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("notesThisMonth");
        QTest::addColumn<bool>("saved");
        // With 50 notes this month, any limit from 1 to 50 would block a guest; 0 turns the check
        // off.
        QTest::newRow("limit 0 is no limit") << true << 0 << 50 << true;
        QTest::newRow("not a guest") << false << 3 << 50 << true;
        QTest::newRow("guest below the limit") << true << 3 << 2 << true;
        // The limit is reached at equality: 3 notes with a limit of 3 block the next one.
        QTest::newRow("guest at the limit") << true << 3 << 3 << false;
    }
    void guestLimit()
    {
        QFETCH(bool, guest);
        QFETCH(int, limit);
        QFETCH(int, notesThisMonth);
        QFETCH(bool, saved);
        FakeNoteWorld world;
        world.guestLimitReached = reachedGuestNoteLimit(guest, limit, notesThisMonth);
        auto editor = TextNoteEditor::create(world.services());
        QSignalSpy dialog(editor.get(), &TextNoteEditor::limitReached);

        // Two edits, each with its full pause. When saving is allowed the second only updates the
        // note, so created stays 1; when blocked, the second attempt must not open the dialog
        // again.
        editor->setText("a note");
        world.timers.advance(800ms);
        settle();
        editor->setText("a longer note");
        world.timers.advance(800ms);
        settle();

        QCOMPARE(world.created, saved ? 1 : 0);
        QCOMPARE(dialog.count(), saved ? 0 : 1);
        QCOMPARE(editor->blocked(), !saved);
        if (!saved) {
            QCOMPARE(dialog.first().first().toInt(), limit);
            // Leaving saves nothing and keeps no draft either.
            editor->finalize();
            settle();
            QCOMPARE(world.created, 0);
            QVERIFY(!world.draft);
        }
    }

    void draftChainOrder()
    {
        // GIVEN a first save that fails for a passing network reason
        FakeNoteWorld world;
        world.saveFailures = {"transient"};
        auto editor = TextNoteEditor::create(world.services());
        // The draft is held from creation on, before any text exists, so there is no moment in
        // which a new draft is unheld.
        QCOMPARE(world.held.size(), 1);
        editor->setText("offline words");
        world.timers.advance(800ms);
        settle();
        QCOMPARE(editor->status(), TextSaveStatus::waitingOnline);
        QVERIFY(world.draft);
        // Still held while waiting for the network, as the editor itself will retry. A sync that
        // sent the draft too would make a second note.
        QCOMPARE(world.held.size(), 1);

        // WHEN the network comes back and the save succeeds, then the user leaves
        editor->networkChanged(true);
        settle();
        editor->finalize();
        settle();

        // THEN the draft was kept, dropped after the save, and released on leaving
        QCOMPARE(world.log.filter(QRegularExpression("^(hold|keep|create|drop|release)")),
                 (QStringList{"hold", "keep draft offline words", "create offline words", "drop draft", "release"}));
        QVERIFY(world.held.isEmpty());
        QCOMPARE(editor->status(), TextSaveStatus::saved);
    }

    // An error that is not a passing network failure is not waited out: the status falls back to
    // none, the error is set and no draft is kept.
    void otherFailureShowsTheCallout()
    {
        FakeNoteWorld world;
        world.saveFailures = {"other"};
        auto editor = TextNoteEditor::create(world.services());
        editor->setText("words");
        world.timers.advance(800ms);
        settle();
        QCOMPARE(editor->status(), TextSaveStatus::none);
        QVERIFY(editor->error());
        QVERIFY(!world.draft);
    }

    void leaving_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        // The expected lists are compared with the whole log, so an extra or misplaced step fails
        // the row as well.
        QTest::newRow("empty field deletes the saved note")
            << "empty" << QStringList{"hold", "create words", "release", "delete note-1"};
        QTest::newRow("unchanged text only releases")
            << "unchanged" << QStringList{"hold", "create words", "release", "embed note-1"};
        // The fake store still accepts saves while offline, so one leave shows the full chain: the
        // draft is kept before the update is tried and dropped only after it succeeded.
        QTest::newRow("unsaved text offline keeps a draft and saves it")
            << "offline" << QStringList{"hold", "create words", "keep draft words more for note-1",
                                        "update note-1 words more title=words more", "drop draft", "release", "embed note-1"};
        // The leave finishes before the create does. The note cannot be deleted until it has an
        // id, so the delete has to follow the late create.
        QTest::newRow("first save still running is deleted once made")
            << "running" << QStringList{"hold", "release", "create words", "delete note-1"};
        QTest::newRow("vanished row becomes a new note")
            << "vanished" << QStringList{"hold", "create words", "update note-1 gone", "create words more", "release",
                                         "embed note-1"};
    }
    void leaving()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        FakeNoteWorld world;
        auto editor = TextNoteEditor::create(world.services());
        QSignalSpy toasts(editor.get(), &TextNoteEditor::toast);
        if (path == QLatin1String("running"))
            world.holdSaves = true;
        editor->setText("words");
        world.timers.advance(800ms);
        settle();

        if (path == QLatin1String("empty")) {
            editor->setText("  ");
        } else if (path == QLatin1String("offline")) {
            world.online = false;
            editor->setText("words more");
        } else if (path == QLatin1String("running")) {
            editor->setText("");
        } else if (path == QLatin1String("vanished")) {
            // With the row gone, the update on leaving answers no note, and the text must be saved
            // as a new note instead of being lost.
            world.rows.clear();
            editor->setText("words more");
        }
        editor->finalize();
        // Opened only after finalize(), so that the save is sure to end after the user has left.
        if (path == QLatin1String("running")) {
            world.holdSaves = false;
            world.release();
        }
        QTRY_VERIFY(!editor->saving());
        settle();

        QCOMPARE(world.log, expected);
        QCOMPARE(toasts.count(), path == QLatin1String("offline") ? 1 : 0);
        if (path == QLatin1String("offline"))
            QCOMPARE(toasts.first().first().toString(), QStringLiteral("Saved on this device — will sync when you're online."));
    }

    void savedOfflineToldOnce()
    {
        FakeNoteWorld world;
        // Only the reported connection is off; the saves themselves succeed. So two saves go
        // through, one create and one update, and the toast must still appear once.
        world.online = false;
        auto editor = TextNoteEditor::create(world.services());
        QSignalSpy toasts(editor.get(), &TextNoteEditor::toast);
        editor->setText("one");
        world.timers.advance(800ms);
        settle();
        editor->setText("one two");
        world.timers.advance(800ms);
        settle();
        QCOMPARE(world.created, 1);
        QCOMPARE(toasts.count(), 1);
    }

    void refine_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("update");
        QTest::addColumn<bool>("opened");
        QTest::newRow("rewritten and titled") << "" << "update note-1 [en] some words. title=Made title" << true;
        // Without a generated title the note falls back on the first-line rule, which gives "some
        // words".
        QTest::newRow("title fails: the title rule") << "title" << "update note-1 [en] some words. title=some words" << true;
        QTest::newRow("refine fails: callout, text kept") << "refine" << "" << false;
        // The refined signal is expected even when the row has vanished, so an update without a
        // note does not count as a failure here.
        QTest::newRow("update answers none") << "vanished" << "update note-1 gone" << true;
    }
    void refine()
    {
        QFETCH(QString, fault);
        QFETCH(QString, update);
        QFETCH(bool, opened);
        FakeNoteWorld world;
        world.refineFails = fault == QLatin1String("refine");
        world.titleFails = fault == QLatin1String("title");
        world.refineUpdateVanishes = fault == QLatin1String("vanished");
        auto editor = TextNoteEditor::create(world.services());
        QSignalSpy refined(editor.get(), &TextNoteEditor::refined);
        // Typed, and refined before the autosave's pause is over: the refine saves first.
        editor->setText("some words");

        // The fake time has not moved since the edit, so the create in the log can only come from
        // the refine itself.
        awaitTask(editor->refine());

        QCOMPARE(world.log.filter(QRegularExpression("^create")), QStringList{"create some words"});
        const QStringList updates = world.log.filter(QRegularExpression("^update"));
        QCOMPARE(updates, update.isEmpty() ? QStringList() : QStringList{update});
        QCOMPARE(refined.count(), opened ? 1 : 0);
        // After success the editor stays in the refining state, since the result is opened
        // elsewhere. After a failure it must leave that state, so the user can go on.
        QCOMPARE(editor->refining(), opened);
        QCOMPARE(bool(editor->error()), !opened);
        // The rewrite goes into its own column, and the user's own words stay the original text in
        // all four rows.
        QCOMPARE(world.rows.value("note-1"), QStringLiteral("some words"));
    }

    void transientFirstSaveThenSyncMakesOneNote()
    {
        // GIVEN the real draft store, and a first save that fails for a network reason
        QTemporaryDir folder;
        // Declared before the editor, whose DraftFiles keeps a reference to it, and after the
        // folder that holds its files.
        PendingTextNotes drafts(folder.path());
        FakeNoteWorld world;
        world.saveFailures = {"transient"};
        TextNoteServices services = world.services();
        services.drafts = std::make_unique<DraftFiles>(drafts);
        auto editor = TextNoteEditor::create(std::move(services));
        editor->setText("kept through the outage");
        world.timers.advance(800ms);
        // Writing the draft may take longer than settle() allows for, so the list is polled until
        // the draft shows up.
        QTRY_COMPARE(awaitTask(drafts.list(kUser)).size(), 1);

        // A flush of the note sync meanwhile leaves the held draft alone.
        int sent = 0;
        auto create = [&sent](PendingTextNote) -> QCoro::Task<> { ++sent; co_return; };
        auto update = [&sent](PendingTextNote) -> QCoro::Task<bool> { ++sent; co_return true; };
        // The draft is listed but held, so the flush reports 0 and calls neither callback.
        QCOMPARE(awaitTask(drafts.flush(kUser, create, update)), 0);

        // WHEN the network comes back, the user leaves, and the sync flushes
        editor->networkChanged(true);
        QTRY_COMPARE(world.created, 1);
        // Leaving ends the hold. From here on a flush would be free to send a leftover draft,
        // which is what makes the second flush a real check: it finds nothing because the save
        // removed the draft.
        editor->finalize();
        QTRY_VERIFY(drafts.inFlight().isEmpty());
        QTRY_COMPARE(awaitTask(drafts.list(kUser)).size(), 0);
        QCOMPARE(awaitTask(drafts.flush(kUser, create, update)), 0);

        // THEN one note, and nothing more sent by the sync
        QCOMPARE(world.created, 1);
        QCOMPARE(sent, 0);
    }

    void closedWindowKeepsUnsavedTextAsADraft()
    {
        FakeNoteWorld world;
        auto editor = TextNoteEditor::create(world.services());
        editor->setText("saved part");
        world.timers.advance(800ms);
        settle();
        editor->setText("saved part and the last keystrokes");

        // The pause is not run out, so the last keystrokes exist only in the editor when it is
        // disposed of.
        editor->dispose();
        settle();

        QVERIFY(world.draft);
        QCOMPARE(world.draft->text, QStringLiteral("saved part and the last keystrokes"));
        // The draft names the note that was already made, so its text still belongs to that note.
        QCOMPARE(world.draft->noteId.value_or(QString()), QStringLiteral("note-1"));
        // The hold has to end here too, because no editor is left to save the draft and a held one
        // would be skipped by the sync.
        QVERIFY(world.held.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTextNoteEditor)
#include "tst_text_note_editor.moc"
