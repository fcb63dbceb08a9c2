// The summary flow against the stand-in backend: a note recorded to be summarised gets its overview by itself
// when its page opens or once its recording has been transcribed, with the action items offered as to-dos; a long simple note is summarised on request and
// ends in its Summary section; another user's note is refused.
#include "../detail/note_detail_world.h"
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/notes_api.h"
#include "core/api/transcription_api.h"
#include "core/db/local_cache_db.h"
#include "domain/notes/data/notes_repository.h"
#include "features/notes/body/body_card_rules.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/summarize/note_summarize_flow.h"
#include "features/notes/summarize/summary_panels.h"
#include "signed_in_client.h"
#include "speech_media.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::testing;

namespace {

QCoro::Task<QString> fixedDeviceId()
{
    co_return QStringLiteral("device-summarize");
}

} // namespace

class TestNoteSummarizeBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<BackendClient> m_stranger;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_repo;
    std::unique_ptr<ApiClient> m_apiClient;
    std::unique_ptr<NotesApi> m_api;

    // What the page's flow did beyond the server: its nudges and the items it handed to the to-dos.
    QStringList m_nudges;
    std::function<void()> m_nudgeAction;
    QList<QList<PromotedTodoItem>> m_promoted;
    int m_overviewCalls = 0;

    // The stand-in's overview function and the page's real notes list; the to-dos only record.
    class StandInCalls : public NoteOverviewCalls
    {
    public:
        StandInCalls(TestNoteSummarizeBackend &test, NotesNotifier &notes)
            : m_test(test)
            , m_notes(notes)
        {
        }
        QCoro::Task<> regenerateOverview(QString id) override
        {
            ++m_test.m_overviewCalls;
            co_await m_test.m_api->regenerateOverview(id);
        }
        QCoro::Task<> refreshOne(QString id) override { return m_notes.edits().refreshOne(id); }
        QCoro::Task<> setTranscriptionMode(QString id, QString mode) override
        {
            return m_notes.edits().setTranscriptionMode(id, mode);
        }
        std::optional<Note> currentNote(QString id) const override
        {
            for (const Note &note : m_notes.notes()) {
                if (note.id() == id)
                    return note;
            }
            return std::nullopt;
        }
        void forgetSuggestions(QString) override {}
        QCoro::Task<> promoteFromNote(QString, std::optional<QString>, QList<PromotedTodoItem> items) override
        {
            m_test.m_promoted.append(items);
            co_return;
        }
        void track(QString, QVariantMap) override {}

    private:
        TestNoteSummarizeBackend &m_test;
        NotesNotifier &m_notes;
    };

    // Always online; a nudge is recorded with its action.
    class RecordedNotices : public SummaryNotices
    {
    public:
        explicit RecordedNotices(TestNoteSummarizeBackend &test)
            : m_test(test)
        {
        }
        bool requireOnline(QQuickItem *) override { return true; }
        void showNudge(QQuickItem *, QString message, QString, std::function<void()> action) override
        {
            m_test.m_nudges.append(message);
            m_test.m_nudgeAction = std::move(action);
        }

    private:
        TestNoteSummarizeBackend &m_test;
    };

    QString storeNote(const QJsonObject &columns)
    {
        return awaitTask(m_client->from("notes").insert(columns).select().single().execute()).row()->value("id").toString();
    }

    struct OpenPage
    {
        NoteDetailWorld world;
        ProviderScope scope;
        std::unique_ptr<NoteDetailScreenState> state;
        std::unique_ptr<NoteSummarizeFlow> flow;
    };

    // The note's page over the user's real notes list, with its summary flow.
    std::unique_ptr<OpenPage> open(const QString &noteId)
    {
        auto page = std::make_unique<OpenPage>();
        page->world.install(page->scope);
        NotesRepository *repo = m_repo.get();
        page->scope.overrideWith(notesProvider, [repo](ProviderScope &) { return std::make_unique<NotesNotifier>(*repo); });
        NotesNotifier &notes = page->scope.read(notesProvider);
        awaitTask(notes.start(m_userId));
        page->state = std::make_unique<NoteDetailScreenState>(page->scope);
        page->state->setNoteId(noteId);
        page->state->start();
        // The list shows what this device cached first; the note arrives with the backend's answer.
        if (!QTest::qWaitFor([&] { return page->state->shownNote().has_value(); }, 20000))
            return nullptr;

        NoteSummarizeServices services;
        services.calls = std::make_shared<StandInCalls>(*this, notes);
        services.notices = std::make_shared<RecordedNotices>(*this);
        services.wait = [](std::chrono::milliseconds pause) -> QCoro::Task<> { co_await QCoro::sleepFor(pause); };
        page->flow = std::make_unique<NoteSummarizeFlow>(page->state.get(), services);
        return page;
    }

    static bool settleUntil(const std::function<bool()> &done)
    {
        return QTest::qWaitFor(done, 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("summaries@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        QString strangerId;
        m_stranger = test::signedInClient(m_backend, QStringLiteral("stranger@example.com"), strangerId);
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        ApiClientOptions options;
        options.deviceId = fixedDeviceId;
        m_apiClient = std::make_unique<ApiClient>(*m_client, options);
        m_api = std::make_unique<NotesApi>(*m_apiClient);
    }

    void init()
    {
        test::clearTables(*m_client, {QStringLiteral("notes")});
        m_nudges.clear();
        m_promoted.clear();
        m_nudgeAction = nullptr;
        m_overviewCalls = 0;
    }

    void cleanupTestCase()
    {
        m_api.reset();
        m_apiClient.reset();
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_stranger.reset();
        m_client.reset();
    }

    void aNoteToSummariseGetsItsOverviewOnOpening()
    {
        // GIVEN a note recorded to be summarised, with text and no overview yet
        const QString noteId = storeNote(QJsonObject{
            {"title", "Planning"},
            {"original_text", "We met with Dana about the Lisbon trip. Send the agenda to everyone. Book the "
                              "venue by Friday. Who pays for lunch?"},
            {"transcription_mode", "summary"}});

        // WHEN its page opens
        auto page = open(noteId);
        QVERIFY(page);

        // THEN the overview is asked for once, arrives with its action items, and the Summary shows revealed
        QVERIFY(settleUntil([&] { return page->flow->summaryArrived(noteId); }));
        QCOMPARE(m_overviewCalls, 1);
        const Note note = *page->state->shownNote();
        QVERIFY(note.hasOverview());
        QCOMPARE(note.summary(), std::optional<QString>("We met with Dana about the Lisbon trip. Send the agenda to everyone."));
        QVERIFY(note.extractions());
        QCOMPARE(note.extractions()->actionItems().size(), 2);
        QCOMPARE(note.extractions()->questions(), QStringList{"Who pays for lunch?"});
        QVERIFY(page->state->conditions().switchable);
        QCOMPARE(page->state->section(), int(NoteDetailScreenState::Summary));

        // AND "2 action items ready" with "Add all" hands both to the to-dos, in order
        QCOMPARE(m_nudges, QStringList{"2 action items ready"});
        m_nudgeAction();
        QVERIFY(settleUntil([&] { return !m_promoted.isEmpty(); }));
        QCOMPARE(m_promoted.first().size(), 2);
        QCOMPARE(m_promoted.first().at(0).text, QStringLiteral("Send the agenda to everyone"));
        QCOMPARE(m_promoted.first().at(1).text, QStringLiteral("Book the venue by Friday"));

        // AND a later change of the note on this page asks for nothing more
        awaitTask(page->scope.read(notesProvider).edits().renameNote(noteId, QStringLiteral("Trip planning")));
        QTest::qWait(50);
        QCOMPARE(m_overviewCalls, 1);
    }

    void aMemoTranscribedToBeSummarisedGetsItsOverview()
    {
        namespace media = test::speech_media;
        if (!media::hasProgram(QStringLiteral("ffmpeg")))
            QSKIP("ffmpeg is needed: run scripts/install-deps.sh");
        // GIVEN a minute-long voice memo chosen to be summarised, its recording in the cloud, its page open
        const QString noteId = storeNote(QJsonObject{{"title", "Voice memo"}, {"original_text", ""}, {"refined_text", ""},
                                                     {"transcription_status", "awaiting"}, {"transcription_mode", "summary"}});
        const QString wav = m_dir.filePath(QStringLiteral("memo.wav"));
        const QString m4a = m_dir.filePath(QStringLiteral("memo.m4a"));
        QVERIFY(media::silence(wav, 70));
        QVERIFY(media::convert(wav, m4a, {"-c:a", "aac"}));
        QFile audio(m4a);
        QVERIFY(audio.open(QIODevice::ReadOnly));
        const QString path = m_userId + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".m4a");
        FileOptions upload;
        upload.contentType = QStringLiteral("audio/mp4");
        awaitTask(m_client->storage().from(QStringLiteral("audio-recordings")).upload(path, audio.readAll(), upload));
        const QJsonArray windows{QJsonObject{{"text", "We met with Dana about the Lisbon trip. Send the agenda to everyone."}},
                                 QJsonObject{{"text", "Book the venue by Friday. Who pays for lunch?"}}};
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", windows}}).status, 200);
        auto page = open(noteId);
        QVERIFY(page);
        QCOMPARE(m_overviewCalls, 0);

        // WHEN the server job transcribes it and the app takes the finished note in, as after a job
        TranscriptionApi transcription(*m_apiClient);
        StorageTranscribeOptions options;
        options.appendToNoteId = noteId;
        options.isAppend = true;
        options.firstTranscription = true;
        options.transcriptionMode = QStringLiteral("summary");
        const QJsonObject reply = awaitTask(transcription.transcribeFileFromStorage(
            QStringLiteral("voice_memo_") + noteId + QStringLiteral(".mp3"), QStringLiteral("vm:") + noteId, QStringLiteral("NONE"),
            QStringLiteral("audio/mp4"), path, 70.0, std::nullopt, options));
        const QString jobId = reply.value(QStringLiteral("jobId")).toString();
        QVERIFY(!jobId.isEmpty());
        QVERIFY(QTest::qWaitFor([&] {
            const auto job = awaitTask(m_client->from("transcription_jobs").select("status").eq("id", jobId).single().execute());
            return job.row() && job.row()->value("status").toString() == QStringLiteral("completed");
        }, 60000));
        const std::optional<Note> finished = awaitTask(m_repo->fetchOne(noteId));
        QVERIFY(finished && !finished->refinedText().isEmpty());
        page->scope.read(notesProvider).edits().replaceLocal(*finished);

        // THEN the summary is asked for once and arrives with its key points and action items
        QVERIFY(settleUntil([&] { return page->flow->summaryArrived(noteId); }));
        QCOMPARE(m_overviewCalls, 1);
        const Note note = *page->state->shownNote();
        QVERIFY(note.hasOverview());
        QVERIFY(!note.summary().value_or(QString()).isEmpty());
        QVERIFY(!note.outline().isEmpty());
        QVERIFY(note.extractions());
        QCOMPARE(note.extractions()->actionItems().size(), 2);
        QVERIFY(!page->state->conditions().summaryPending);
        QCOMPARE(page->state->section(), int(NoteDetailScreenState::Summary));
    }

    void aLongSimpleNoteIsSummarisedOnRequest()
    {
        // GIVEN a note without a mode whose body has 600 code points
        QString body;
        while (body.size() < 600)
            body += QStringLiteral("Plain words of a long note. ");
        body.truncate(600);
        const QString noteId = storeNote(QJsonObject{{"title", "Long"}, {"original_text", body}});
        auto page = open(noteId);
        QVERIFY(page);
        const Note note = *page->state->shownNote();
        QVERIFY(page->state->conditions().simple);
        QCOMPARE(codePointCount(body), 600);
        const SummaryPanels before = summaryPanels({.simple = true, .hasText = true, .bodyLength = codePointCount(body)});
        QVERIFY(before.prompt);
        QCOMPARE(summarize_texts::promptTitle(false, false), QStringLiteral("Summarize this note"));
        page->state->selectSection(NoteDetailScreenState::Transcript);

        // WHEN the user asks for a summary
        awaitTask(page->flow->summarize(note));

        // THEN the note gains its overview and the page ends in its Summary section
        QVERIFY(!page->flow->summarizeFailed(noteId));
        QVERIFY(page->state->shownNote()->hasOverview());
        QVERIFY(page->state->conditions().switchable);
        QCOMPARE(page->state->section(), int(NoteDetailScreenState::Summary));
    }

    // A recorded note is kept as a plain transcript: one tap summarises it and shows the Summary.
    void aPlainTranscriptIsSummarisedAndShownInOneTap()
    {
        QString body;
        while (body.size() < 600)
            body += QStringLiteral("Send the notes to Dana. ");
        const QString noteId = storeNote(QJsonObject{{"title", "Recorded"}, {"original_text", body}, {"transcription_mode", "simple"}});
        auto page = open(noteId);
        QVERIFY(page);
        QVERIFY(page->state->conditions().simple);

        awaitTask(page->flow->summarize(*page->state->shownNote()));

        QVERIFY(!page->flow->summarizeFailed(noteId));
        QVERIFY(page->state->shownNote()->hasOverview());
        QCOMPARE(page->state->shownNote()->transcriptionMode(), std::optional<QString>("summary"));
        QVERIFY(page->state->conditions().switchable);
        QCOMPARE(page->state->section(), int(NoteDetailScreenState::Summary));
        const QJsonObject row = *awaitTask(m_client->from("notes").select().eq("id", noteId).single().execute()).row();
        QCOMPARE(row.value("transcription_mode").toString(), QStringLiteral("summary"));
    }

    void anotherUsersNoteIsRefused()
    {
        const QString theirs = awaitTask(m_stranger->from("notes")
                                             .insert(QJsonObject{{"title", "Theirs"}, {"original_text", "Send it."}})
                                             .select()
                                             .single()
                                             .execute())
                                   .row()
                                   ->value("id")
                                   .toString();
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(m_api->regenerateOverview(theirs)));
        const QJsonObject row = *awaitTask(m_stranger->from("notes").select().eq("id", theirs).single().execute()).row();
        QVERIFY(row.value("summary").isNull());
    }
};

QTEST_MAIN(TestNoteSummarizeBackend)
#include "tst_note_summarize_backend.moc"
