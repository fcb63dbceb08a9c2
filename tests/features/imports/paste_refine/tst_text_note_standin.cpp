/*
 * Runs a TextNoteEditor against a backend fixture, with the app's cache, offline writer,
 * repository and notifier between them. initTestCase builds that chain once, and each test then
 * asks services() for a new set of small adapters that refer to the shared objects. Edits travel
 * from the editor through those adapters to the backend, and storedRow() reads the result back
 * from the notes table. The tests share one signed-in user, one cache and the m_online flag, which
 * the editor sees through its session.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/note_text_api.h"
#include "core/db/local_cache_db.h"
#include "core/l10n/current_app_locale.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "features/imports/paste_refine/text_note_editor.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// A coroutine because the client options take the device id as a function that returns a task; the
// id is fixed, so nothing is waited for.
QCoro::Task<QString> textNoteDeviceId()
{
    co_return QStringLiteral("device-text-note-test");
}

} // namespace

// The text note against the stand-in backend, through the app's note store and server-function client: typed
// text becomes a notes row, Refine rewrites and titles it, and leaving with an empty field deletes it.
class TestTextNoteStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip the test functions, so none of them
        // runs without a started backend.
        QVERIFY(m_backend.start());
        // The offline test compares a toast with its English wording, so the locale is fixed
        // before any editor exists.
        setCurrentAppLocale(QStringLiteral("en"));
        // This call also fills m_userId. The check below matters because the notifier, the draft
        // files and the outbox query are all given that id.
        m_client = test::signedInClient(m_backend, QStringLiteral("typist@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        // From here each object is handed pointers or references to ones built before it: the
        // writer needs the cache, the repository needs the writer, the notifier needs the
        // repository. The order cannot be changed.
        m_cache = std::make_unique<LocalCacheDb>(m_dir.filePath("cache"));
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        m_notes = std::make_unique<NotesNotifier>(*m_repo);
        // The notifier is started for the user before the first test, because creating and
        // deleting notes goes through its edits().
        awaitTask(m_notes->start(m_userId));
        ApiClientOptions options;
        options.deviceId = textNoteDeviceId;
        m_apiClient = std::make_unique<ApiClient>(*m_client, options);
        m_api = std::make_unique<NoteTextApi>(*m_apiClient);
        m_drafts = std::make_unique<PendingTextNotes>(m_dir.filePath("documents"));
    }

    // Releases in the reverse order of construction, so that an object goes before the ones it was
    // given pointers to. The backend and the temporary directory are plain members and outlast all
    // of these.
    void cleanupTestCase()
    {
        m_drafts.reset();
        m_api.reset();
        m_apiClient.reset();
        m_notes.reset();
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_client.reset();
    }

    void typedTextBecomesARow()
    {
        auto editor = TextNoteEditor::create(services());
        QStringList statuses;
        // Keeps only the saving and saved states and folds repeats. A run of saving, saving, saved
        // is listed as "saving", "saved", so extra change signals do not upset the exact
        // comparison below.
        connect(editor.get(), &TextNoteEditor::changed, this, [&] {
            const QString status = editor->status() == TextSaveStatus::saving ? "saving"
                                   : editor->status() == TextSaveStatus::saved ? "saved" : "";
            if (!status.isEmpty() && (statuses.isEmpty() || statuses.last() != status))
                statuses << status;
        });

        editor->setText(QStringLiteral("Pick up the parcel\nbefore noon"));

        // No save is asked for: setText() alone has to lead to a saved note within ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(editor->status(), TextSaveStatus::saved, 10000);
        QCOMPARE(statuses, (QStringList{"saving", "saved"}));
        const QJsonObject row = storedRow(editor->note()->id());
        // The title is the first line of the typed text, while original_text keeps both lines and
        // the break between them.
        QCOMPARE(row.value("title").toString(), QStringLiteral("Pick up the parcel"));
        QCOMPARE(row.value("original_text").toString(), QStringLiteral("Pick up the parcel\nbefore noon"));
        editor->finalize();
    }

    void refineRewritesAndTitlesTheNote()
    {
        auto editor = TextNoteEditor::create(services());
        QSignalSpy refined(editor.get(), &TextNoteEditor::refined);
        editor->setText(QStringLiteral("i  will call   the bank tomorrow"));

        // Refining starts straight after typing, without waiting for the saved state. The row must
        // still exist when the task ends, since the signal's id is looked up next.
        awaitTask(editor->refine());

        QCOMPARE(refined.count(), 1);
        const QJsonObject row = storedRow(refined.first().first().toString());
        // The typed text stays as it was, double spaces included; the rewrite goes to its own
        // column.
        QCOMPARE(row.value("original_text").toString(), QStringLiteral("i  will call   the bank tomorrow"));
        // The backend's answer starts with the language it was asked for, so "[fr]" shows that
        // outputLanguage from services() reached it.
        QCOMPARE(row.value("refined_text").toString(), QStringLiteral("[fr] I will call the bank tomorrow."));
        // The tag is in the title too, and the typed text has none, so the title did not come from
        // the typed words as they stood.
        QCOMPARE(row.value("title").toString(), QStringLiteral("[fr] I will call the bank"));
        QCOMPARE(row.value("language").toString(), QStringLiteral("fr"));
    }

    void leavingEmptyDeletesTheNote()
    {
        auto editor = TextNoteEditor::create(services());
        editor->setText(QStringLiteral("soon gone"));
        QTRY_COMPARE_WITH_TIMEOUT(editor->status(), TextSaveStatus::saved, 10000);
        // The id is taken, and the row seen to exist, before the text is emptied. Otherwise the
        // last check could pass for a note that was never stored.
        const QString id = editor->note()->id();
        QVERIFY(!storedRow(id).isEmpty());

        editor->setText(QString());
        editor->finalize();

        // finalize() is not awaited, so the deletion may still be under way when it returns; the
        // row is polled until it is gone.
        QTRY_VERIFY_WITH_TIMEOUT(storedRow(id).isEmpty(), 10000);
    }

    void savedOfflineThroughTheNoteStoreQueue()
    {
        // GIVEN the connection gone when the note is first saved
        m_online = false;
        // Two separate things make the note offline: m_online is what the session tells the
        // editor, and this fault drops the request itself. With a count of 1 it hits a single
        // POST, so the later replay is not stopped by it.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "POST"}, {"drop", "before"}, {"count", 1}}));
        auto editor = TextNoteEditor::create(services());
        QSignalSpy toasts(editor.get(), &TextNoteEditor::toast);

        // WHEN the user types
        editor->setText(QStringLiteral("written on the train"));

        // THEN it is saved on this device, said once, and queued
        QTRY_COMPARE_WITH_TIMEOUT(editor->status(), TextSaveStatus::saved, 10000);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("Saved on this device — will sync when you're online."));
        // The outbox is asked for this user's operations; an empty answer would mean the note was
        // shown as saved with nothing waiting to be sent.
        QVERIFY(!awaitTask(m_cache->outbox().pendingOps(m_userId)).isEmpty());
        editor->setText(QStringLiteral("written on the train home"));
        QTRY_COMPARE_WITH_TIMEOUT(editor->status(), TextSaveStatus::saved, 10000);
        // Still one toast after a second edit: the offline message is not repeated for the same
        // note.
        QCOMPARE(toasts.count(), 1);
        editor->finalize();

        // AND it arrives once the connection is back and the queue drains
        m_online = true;
        // (the last edit may reach the queue just after the editor closes: a later drain sends it)
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerNotesOutboxReplayers});
        // Every poll drains first and looks afterwards; a drain that returns false counts as not
        // yet arrived and is tried again. The query uses the second text, so a row that still says
        // "written on the train" does not match.
        const auto arrived = [&] {
            if (!awaitTask(drainer.drain()))
                return false;
            return awaitTask(m_client->from("notes").select("original_text").eq("original_text", "written on the train home").execute()).rows().size() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(), 10000);
    }

private:
    // The stand-in's connection as the test sets it; no guest limit, style or analytics.
    class Session : public TextNoteSession
    {
    public:
        // Takes the flag by reference, not by value, so a test can change m_online after the
        // editor was made and the editor sees it at its next question. The flag must outlive the
        // session.
        explicit Session(const bool &online)
            : m_online(online)
        {
        }
        bool isOnline() const override { return m_online; }
        std::optional<int> reachedGuestLimit() const override { return std::nullopt; }
        std::optional<QString> styleId() const override { return std::nullopt; }
        void track(const QString &, const QVariantMap &) override {}

    private:
        const bool &m_online;
    };

    // The app's note store over the stand-in.
    class Store : public TextNoteStore
    {
    public:
        Store(NotesNotifier &notes, NotesRepository &repo)
            : m_notes(notes)
            , m_repo(repo)
        {
        }
        QCoro::Task<Note> createNote(Note note) override { return m_notes.edits().createNote(std::move(note)); }
        // Column updates go to the repository directly, while creating, replacing and deleting go
        // through the notifier's edits(). replaceLocal() is the separate call that hands the
        // notifier a changed note.
        QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
        {
            return m_repo.updateColumns(std::move(id), std::move(columns));
        }
        void replaceLocal(const Note &note) override { m_notes.edits().replaceLocal(note); }
        QCoro::Task<> deleteNote(QString id) override { return m_notes.edits().deleteNote(std::move(id)); }

    private:
        NotesNotifier &m_notes;
        NotesRepository &m_repo;
    };

    // The real draft files; nothing holds them.
    class Drafts : public TextNoteDrafts
    {
    public:
        // Binds the user id once, because the editor's draft calls carry only a draft or a note id
        // while PendingTextNotes wants the user as well.
        Drafts(PendingTextNotes &drafts, QString userId)
            : m_drafts(drafts)
            , m_userId(std::move(userId))
        {
        }
        QCoro::Task<> saveDraft(PendingTextNote draft) override { return m_drafts.save(m_userId, std::move(draft)); }
        QCoro::Task<> removeDraft(QString id) override { return m_drafts.remove(m_userId, std::move(id)); }
        void holdDraft(const QString &, bool) override {}

    private:
        PendingTextNotes &m_drafts;
        QString m_userId;
    };

    // The stand-in's server functions; nothing is indexed.
    class Rewriter : public TextNoteRewriter
    {
    public:
        explicit Rewriter(NoteTextApi &api)
            : m_api(api)
        {
        }
        // The arguments are moved on into the API's own task, which is returned as it is; this
        // function is not a coroutine and keeps nothing.
        QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) override
        {
            return m_api.refine(std::move(language), std::move(styleId), std::move(text));
        }
        QCoro::Task<QString> generateTitle(QString text) override { return m_api.generateTitle(std::move(text)); }
        void embed(const QString &, const QString &) override {}

    private:
        NoteTextApi &m_api;
    };

    // Needs initTestCase to have run, since the adapters refer to the objects made there. Each
    // call makes new adapters, which the returned bundle owns.
    TextNoteServices services()
    {
        TextNoteServices s;
        s.userId = m_userId;
        // Differs from the app locale "en" on purpose of the checks: a result in "fr" can only
        // have followed this setting.
        s.outputLanguage = [] { return QStringLiteral("fr"); };
        s.session = std::make_unique<Session>(m_online);
        s.store = std::make_unique<Store>(*m_notes, *m_repo);
        s.drafts = std::make_unique<Drafts>(*m_drafts, m_userId);
        s.rewriter = std::make_unique<Rewriter>(*m_api);
        return s;
    }

    // Asks the backend and not the cache, so a row found here has really arrived. A missing row
    // comes back as an empty object, which the tests check with isEmpty().
    QJsonObject storedRow(const QString &id)
    {
        const QJsonArray rows = awaitTask(m_client->from("notes").select("*").eq("id", id).execute()).rows();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    // Declared first and so destroyed last, after everything that talks to it.
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    bool m_online = true;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;
    std::unique_ptr<NotesNotifier> m_notes;
    std::unique_ptr<ApiClient> m_apiClient;
    std::unique_ptr<NoteTextApi> m_api;
    std::unique_ptr<PendingTextNotes> m_drafts;
};

QTEST_MAIN(TestTextNoteStandIn)
#include "tst_text_note_standin.moc"
