/*
 * Tests removeNoteAudio, which deletes a note's recording from the cloud, the note's row and the
 * device, at two levels. The table test uses RemovalRecord, whose prompt and targets append each
 * step to one list and fail on demand, so the order and the stopping point of each outcome can be
 * compared. The other test passes StandInTargets, which forwards to a real client, repository and
 * local store, and then looks for leftovers in each place. Log lines are collected for each test
 * through a sink that init sets and cleanup removes.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/notes/data/notes_repository.h"
#include "features/notes/player/note_audio_removal.h"
#include "logging/log.h"
#include "player_fixture.h"
#include "signed_in_client.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// What a removal did, through services and a prompt that only record.
struct RemovalRecord
{
    // Prompt and targets write to this same list, which is what shows that confirming comes before
    // anything is touched.
    QStringList steps;
    QStringList errors;
    QStringList successes;
    QStringList logged;
    bool online = true;
    bool confirms = true;
    // Empty means that storage works; any other text becomes the message of the exception.
    QString storageFails;
    QString columnsFail; // "", "throw" or "none"
    // The note's storage path; a note that is not known at all when "unknown".
    QString path;

    // The record's prompt.
    class Prompt : public NoteAudioRemovalPrompt
    {
    public:
        // Holds a reference, so the record must outlive the prompt and must not be moved while a
        // removal runs.
        explicit Prompt(RemovalRecord &record)
            : r(record)
        {
        }
        // Leaves no step behind, so a removal refused for being offline is expected to have an
        // empty list.
        bool requireOnline() override { return r.online; }
        QCoro::Task<bool> confirm() override
        {
            r.steps << "confirm";
            co_return r.confirms;
        }
        void showError(QString message) override { r.errors << message; }
        void showSuccess(QString message) override { r.successes << message; }

    private:
        RemovalRecord &r;
    };

    // The record's storage, row, list, player and device copy.
    class Targets : public NoteAudioRemovalTargets
    {
    public:
        explicit Targets(RemovalRecord &record)
            : r(record)
        {
        }
        QCoro::Task<std::optional<Note>> findNote(QString id) override
        {
            r.steps << "find " + id;
            // A note that cannot be found and a note without a recording are different cases: the
            // first must stop the removal, the second only skips the deletion in storage.
            if (r.path == QLatin1String("unknown"))
                co_return std::nullopt;
            NoteFields fields;
            fields.id = id;
            if (!r.path.isEmpty())
                fields.audioStoragePath = r.path;
            co_return Note(fields);
        }
        QCoro::Task<> removeObject(QString path) override
        {
            // Recorded before the throw, so a failed deletion is still visible as the last step.
            r.steps << "remove " + path;
            if (!r.storageFails.isEmpty())
                throw std::runtime_error(r.storageFails.toStdString());
            co_return;
        }
        QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
        {
            // QJsonObject keeps its keys sorted, so the step reads the same whatever order the
            // removal inserts the columns in.
            r.steps << "columns " + QStringList(columns.keys()).join(',');
            // The step above names only the columns. This loop adds an extra step for a value that
            // is not null, which makes the comparison of the lists fail.
            for (const QJsonValue &value : columns)
                if (!value.isNull())
                    r.steps << "a column was not cleared";
            // Two ways for the write to go wrong: "throw" is a server that refuses, "none" a write
            // that finds no note. The table expects the same outcome for both.
            if (r.columnsFail == QLatin1String("throw"))
                throw std::runtime_error("server said no");
            if (r.columnsFail == QLatin1String("none"))
                co_return std::nullopt;
            NoteFields fields;
            fields.id = id;
            co_return Note(fields);
        }
        void replaceLocal(const Note &note) override { r.steps << "replace " + note.id(); }
        void releasePlayer(QString id) override { r.steps << "release " + id; }
        QCoro::Task<> deleteLocal(QString id) override
        {
            r.steps << "delete local " + id;
            co_return;
        }
        void localAudioChanged() override { r.steps << "revision"; }

    private:
        RemovalRecord &r;
    };

    // Each call makes a new object, but all of them point back at this record, so their steps meet
    // in one list.
    std::shared_ptr<NoteAudioRemovalPrompt> prompt() { return std::make_shared<Prompt>(*this); }
    std::shared_ptr<NoteAudioRemovalTargets> services() { return std::make_shared<Targets>(*this); }
};

// The stand-in's storage and notes repository, a local audio store of its own, and a list and revision that
// only record.
class StandInTargets : public NoteAudioRemovalTargets
{
public:
    // Keeps references only. The test declares everything they refer to before creating this
    // object, so they are destroyed after it.
    StandInTargets(BackendClient &client, NotesRepository &repository, LocalAudioStore &store, QList<Note> &replaced,
                   int &revisions)
        : m_client(client)
        , m_repository(repository)
        , m_store(store)
        , m_replaced(replaced)
        , m_revisions(revisions)
    {
    }
    QCoro::Task<std::optional<Note>> findNote(QString id) override { return m_repository.fetchOne(id); }
    QCoro::Task<> removeObject(QString objectPath) override
    {
        // Storage deletes a list of objects, here with a single path. An exception from the
        // request passes through the co_await to the removal.
        QCoro::Task<QJsonArray> removing = m_client.storage().from("audio-recordings").remove({objectPath});
        co_await std::move(removing);
    }
    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
    {
        return m_repository.updateColumns(id, columns);
    }
    // The list and the revision belong to the test, which can read them after the removal has let
    // go of its targets.
    void replaceLocal(const Note &updated) override { m_replaced << updated; }
    void releasePlayer(QString) override {}
    QCoro::Task<> deleteLocal(QString id) override { return m_store.remove(id); }
    void localAudioChanged() override { ++m_revisions; }

private:
    BackendClient &m_client;
    NotesRepository &m_repository;
    LocalAudioStore &m_store;
    QList<Note> &m_replaced;
    int &m_revisions;
};

} // namespace

class TestNoteAudioRemoval : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every row of a table, so log lines of one row
    // cannot be counted in the next.
    void init()
    {
        m_logged.clear();
        setLogSink([this](const QString &line) { m_logged << line; });
    }
    // The sink captures this object, so it is taken out before the object can go away.
    void cleanup() { setLogSink({}); }

    void outcomes_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storageFails");
        QTest::addColumn<QString>("columnsFail");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("logStart");

        // The names are in alphabetical order because the recorded keys come out sorted.
        const QString columns = QStringLiteral("columns audio_duration_seconds,audio_storage_path,transcription_status");
        // The full sequence. The player is released before any copy is deleted, so it no longer
        // holds the recording. The row is cleared only after the object is gone, and the revision
        // comes last, when the device copy has been deleted and listeners can look again.
        const QStringList whole{"confirm", "release n1", "find n1", "remove u/n1.m4a", columns, "replace n1", "delete local n1", "revision"};
        QTest::newRow("removed") << true << true << "u/n1.m4a" << "" << "" << true << whole << "success" << "";
        // The online check comes even before the question, so the user is not asked about
        // something that cannot be done. Nothing is reported through this prompt and nothing is
        // logged.
        QTest::newRow("offline asks nothing") << false << true << "u/n1.m4a" << "" << "" << false << QStringList() << ""
                                              << "";
        QTest::newRow("declined touches nothing") << true << false << "u/n1.m4a" << "" << "" << false
                                                  << QStringList{"confirm"} << "" << "";
        // An empty path skips only the storage step; the columns and the device copy are still
        // cleared, and the removal counts as done.
        QTest::newRow("no cloud object") << true << true << "" << "" << "" << true
                                         << QStringList{"confirm", "release n1", "find n1", columns, "replace n1", "delete local n1", "revision"}
                                         << "success" << "";
        // The removal stops at the failed deletion. The row keeps its path to an object that may
        // still exist, and the device copy stays, so it can be tried again.
        QTest::newRow("storage fails: nothing deleted")
            << true << true << "u/n1.m4a" << "bucket refused" << "" << false
            << QStringList{"confirm", "release n1", "find n1", "remove u/n1.m4a"} << "error"
            << "[NotePlayer] remove audio failed for n1: ";
        // Stops before storage, because without the note there is no path to delete. The log start
        // includes the reason, as it is made by the removal itself.
        QTest::newRow("unknown note: nothing deleted")
            << true << true << "unknown" << "" << "" << false << QStringList{"confirm", "release n1", "find n1"} << "error"
            << "[NotePlayer] remove audio failed for n1: note n1 not found";
        // Once the object is gone there is no way back, so a failed column write is logged but the
        // result is still true with a success message. "replace n1" is missing because no updated
        // note came back, while the device copy is deleted all the same.
        QTest::newRow("column write fails after the object went")
            << true << true << "u/n1.m4a" << "" << "throw" << true
            << QStringList{"confirm", "release n1", "find n1", "remove u/n1.m4a", columns, "delete local n1", "revision"} << "success"
            << "[NotePlayer] clearing the audio columns failed for n1: ";
        // An empty result from the write is treated like an exception, down to the same log line.
        QTest::newRow("note gone after the object went")
            << true << true << "u/n1.m4a" << "" << "none" << true
            << QStringList{"confirm", "release n1", "find n1", "remove u/n1.m4a", columns, "delete local n1", "revision"} << "success"
            << "[NotePlayer] clearing the audio columns failed for n1: ";
    }

    void outcomes()
    {
        QFETCH(bool, online);
        QFETCH(bool, confirms);
        QFETCH(QString, path);
        QFETCH(QString, storageFails);
        QFETCH(QString, columnsFail);
        QFETCH(bool, removed);
        QFETCH(QStringList, steps);
        QFETCH(QString, toast);
        QFETCH(QString, logStart);
        RemovalRecord record;
        record.online = online;
        record.confirms = confirms;
        record.storageFails = storageFails;
        record.columnsFail = columnsFail;
        record.path = path;

        const bool result = awaitTask(removeNoteAudio(record.prompt(), record.services(), QStringLiteral("n1")));

        QCOMPARE(result, removed);
        QCOMPARE(record.steps, steps);
        // The expected text comes from the same function the removal uses, so rewording a message
        // does not break the test. The other list must stay empty, which rules out showing both
        // messages.
        QCOMPARE(record.errors, toast == QLatin1String("error") ? QStringList{noteaudioremoval::failedText()} : QStringList());
        QCOMPARE(record.successes,
                 toast == QLatin1String("success") ? QStringList{noteaudioremoval::removedText()} : QStringList());
        // Without an expected start, no line at all may be logged. Otherwise there must be exactly
        // one, compared by its beginning because the reason after it can vary.
        if (logStart.isEmpty()) {
            QVERIFY2(m_logged.isEmpty(), qPrintable(m_logged.join('\n')));
        } else {
            QCOMPARE(m_logged.size(), 1);
            QVERIFY2(m_logged.first().startsWith(logStart), qPrintable(m_logged.first()));
        }
    }

    void removesTheAudioFromTheStandIn()
    {
        // GIVEN a note whose recording is in the cloud and on this device
        test::BackendFixture backend;
        QVERIFY(backend.start());
        QString userId;
        // Fills in userId, which is needed below for the user's folder in storage.
        auto client = test::signedInClient(backend, QStringLiteral("remove@example.com"), userId);
        QVERIFY(!userId.isEmpty());
        QTemporaryDir dir;
        LocalCacheDb cache(dir.path());
        OfflineWriter writer(client.get(), &cache);
        // Works on raw pointers to the client, the cache and the writer, so it is declared after
        // them and destroyed before them.
        NotesRepository repository(client.get(), &cache, &writer);
        // Only the static function of PlayerFixture is used. Creating a whole fixture would
        // replace the log sink that init has set.
        const std::unique_ptr<LocalAudioStore> ownStore = PlayerFixture::makeStore(dir.path());
        LocalAudioStore &store = *ownStore;

        const QString noteId = test::newId();
        // The same path goes to the upload and into the row, so the removal has to find the object
        // through the row.
        const QString path = userId + QLatin1Char('/') + noteId + QStringLiteral(".m4a");
        awaitTask(client->storage().from("audio-recordings").upload(path, QByteArray(1024, 'a')));
        awaitTask(client->from("notes")
                      .insert(QJsonObject{{"id", noteId}, {"title", "Memo"}, {"audio_storage_path", path},
                                          {"audio_duration_seconds", 12.0}, {"transcription_status", "done"}})
                      .execute());
        // Gives the device its own copy; without it the check on the local store at the end would
        // pass for nothing.
        awaitTask(store.save(QByteArray(1024, 'a'), noteId, 12.0));

        QList<Note> replaced;
        int revisions = 0;
        auto services = std::make_shared<StandInTargets>(*client, repository, store, replaced, revisions);
        // Serves only as the prompt here. Its defaults are online and confirming, so the removal
        // goes ahead.
        RemovalRecord record;

        // WHEN its audio is removed
        QVERIFY(awaitTask(removeNoteAudio(record.prompt(), services, noteId)));

        // THEN the object, the local copy and the three columns are gone
        const PostgrestResponse row =
            awaitTask(client->from("notes")
                          .select("audio_storage_path,audio_duration_seconds,transcription_status")
                          .eq("id", noteId)
                          .single()
                          .execute());
        // The row itself must survive with its three audio columns null; the column name is the
        // message, so a failure says which one was left.
        for (const char *column : {"audio_storage_path", "audio_duration_seconds", "transcription_status"})
            QVERIFY2(row.row()->value(column).isNull(), column);
        // Downloading is how the test asks whether the object still exists: the request has to
        // throw once it is gone.
        bool downloadFailed = false;
        try {
            awaitTask(client->storage().from("audio-recordings").download(path));
        } catch (const std::exception &) {
            downloadFailed = true;
        }
        QVERIFY(downloadFailed);
        QVERIFY(!awaitTask(store.get(noteId)));
        // The note handed to the list is the updated one, shown by its missing path. Passing on
        // the note as found earlier would bring the old recording back on screen.
        QCOMPARE(replaced.size(), 1);
        QVERIFY(!replaced.first().audioStoragePath());
        QCOMPARE(revisions, 1);
    }

private:
    // Filled by the sink from init and separate from the list in RemovalRecord.
    QStringList m_logged;
};

// A core application is enough, as prompts and player are replaced by objects that only record.
QTEST_GUILESS_MAIN(TestNoteAudioRemoval)
#include "tst_note_audio_removal.moc"
