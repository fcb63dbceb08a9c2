#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/who_spoke/app_voice_naming_writes.h"
#include "domain/who_spoke/speaker_rename_outbox.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

QCoro::Task<QString> standInDeviceId()
{
    co_return QStringLiteral("device-people-editor");
}

// The app's notes, API, outbox and analytics over one signed-in client and a cache folder that outlives them,
// as an app that quits and starts again keeps its cache.
struct NamingScope
{
    LocalCacheDb *cache = nullptr;
    FakeAnalyticsClient *analytics = nullptr;
    ProviderScope scope;

    NamingScope(BackendClient *client, const QString &folder)
    {
        scope.overrideWith(localCacheDbProvider, [this, folder](ProviderScope &) {
            auto made = std::make_unique<LocalCacheDb>(folder);
            cache = made.get();
            return made;
        });
        scope.overrideWith(offlineWriterProvider, [this, client](ProviderScope &s) {
            return std::make_unique<OfflineWriter>(client, &s.read(localCacheDbProvider));
        });
        scope.overrideWith(notesRepositoryProvider, [client](ProviderScope &s) {
            return std::make_unique<NotesRepository>(client, &s.read(localCacheDbProvider), &s.read(offlineWriterProvider));
        });
        scope.overrideWith(notesProvider, [](ProviderScope &s) {
            return std::make_unique<NotesNotifier>(s.read(notesRepositoryProvider));
        });
        scope.overrideWith(apiClientProvider, [client](ProviderScope &) {
            ApiClientOptions options;
            options.deviceId = standInDeviceId;
            return std::make_unique<ApiClient>(*client, options);
        });
        scope.overrideWith(analyticsClientProvider, [this](ProviderScope &) -> std::unique_ptr<AnalyticsClient> {
            auto made = std::make_unique<FakeAnalyticsClient>();
            analytics = made.get();
            return made;
        });
        scope.read(analyticsClientProvider);
    }
};

QJsonObject twoVoices()
{
    return QJsonObject{{"status", "done"},
                       {"total_ms", 90000},
                       {"voices", QJsonArray{QJsonObject{{"label", "Voice 1"}, {"ms", 70000}, {"share", 0.8}},
                                             QJsonObject{{"label", "Voice 2"}, {"ms", 20000}, {"share", 0.2}}}},
                       {"timeline", QJsonArray{QJsonArray{0, 70000, 0}, QJsonArray{70000, 90000, 1}}}};
}

} // namespace

// Save in the people editor against the stand-in backend: the speakers, the card with its merges and the rename
// across the note's texts, online and while the backend is out of reach.
class TestPeopleNamesStandIn : public QObject
{
    Q_OBJECT

    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;

    QString storedNote()
    {
        const QJsonObject values{{"title", "Budget"},
                                 {"refined_text", "Jon opened. Jon closed."},
                                 {"speakers", QJsonArray{QJsonObject{{"name", "Jon"}, {"label", "Voice 1"}}}},
                                 {"segments", QJsonArray{QJsonObject{{"start_ms", 0}, {"speaker_label", "Voice 1"},
                                                                     {"speaker_name", "Jon"}, {"text", "Welcome."}}}},
                                 {"who_spoke", twoVoices()}};
        const PostgrestResponse stored = awaitTask(m_client->from("notes").insert(values).select().single().execute());
        return stored.row()->value("id").toString();
    }

    QJsonObject serverRow(const QString &id)
    {
        return *awaitTask(m_client->from("notes").select().eq("id", id).single().execute()).row();
    }

    // Jon renamed, and both voices his.
    static NamingResult bothVoicesRenamed(const QString &to)
    {
        const QList<EditorPerson> people{EditorPerson{"p0", to, "", "Jon"}};
        const VoiceAssignment assignment{{"Voice 1", "p0"}, {"Voice 2", "p0"}};
        return editorResult(people, assignment, QStringList{"Voice 1", "Voice 2"});
    }

    static std::optional<Note> listed(NamingScope &naming, const QString &noteId)
    {
        for (const Note &note : naming.scope.read(notesProvider).notes()) {
            if (note.id() == noteId)
                return note;
        }
        return std::nullopt;
    }

    std::optional<QString> save(NamingScope &naming, const QString &noteId, const NamingResult &result)
    {
        const std::optional<Note> note = listed(naming, noteId);
        if (!note)
            return QStringLiteral("the note is not in the list");
        return awaitTask(naming.scope.read(peopleNamesSaverProvider).save(*note, whoSpokeOf(*note), result, 2));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("people-editor@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void init() { QVERIFY(m_backend.clearFaults()); }

    void savesSpeakersMergesAndTheRename()
    {
        // GIVEN a note whose one person Jon is heard as two voices
        const QString id = storedNote();
        QTemporaryDir folder;
        NamingScope naming(m_client.get(), folder.path());
        awaitTask(naming.scope.read(notesProvider).start(m_userId));

        // WHEN the editor saves both voices as John
        QCOMPARE(save(naming, id, bothVoicesRenamed("John")), std::nullopt);

        // THEN the backend holds both voices under John, the second merged into the first, and the texts renamed
        const QJsonObject row = serverRow(id);
        QCOMPARE(row.value("speakers").toArray(),
                 (QJsonArray{QJsonObject{{"label", "Voice 1"}, {"name", "John"}}, QJsonObject{{"label", "Voice 2"}, {"name", "John"}}}));
        const QJsonArray voices = row.value("who_spoke").toObject().value("voices").toArray();
        QVERIFY(voices.at(0)["merged_into"].isNull());
        QCOMPARE(voices.at(1)["merged_into"].toString(), QStringLiteral("Voice 1"));
        QCOMPARE(row.value("who_spoke").toObject().value("timeline").toArray().size(), 2);
        QCOMPARE(row.value("refined_text").toString(), QStringLiteral("John opened. John closed."));
        QCOMPARE(row.value("segments").toArray().at(0)["speaker_name"].toString(), QStringLiteral("John"));
        // AND the list shows what the backend holds after the rename
        QCOMPARE(listed(naming, id)->refinedText(), QStringLiteral("John opened. John closed."));
        QCOMPARE(naming.analytics->events().last().name, QStringLiteral("who_spoke_named"));
    }

    void offlineTheSaveCompletesAndTheRenameLandsOnceAfterARestart()
    {
        // GIVEN a note in the list, and a backend that then drops every write and the rename
        const QString id = storedNote();
        QTemporaryDir folder;
        {
            NamingScope naming(m_client.get(), folder.path());
            NotesNotifier &notes = naming.scope.read(notesProvider);
            awaitTask(notes.start(m_userId));
            QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"drop", "before"}, {"count", -1}}));
            QVERIFY(m_backend.injectFault(QJsonObject{{"function", "apply-speaker-rename"}, {"drop", "before"}, {"count", -1}}));

            // WHEN the editor saves Jon as "Jon Smith" for both voices
            // THEN the save completes on this device and the list shows the new speakers
            QCOMPARE(save(naming, id, bothVoicesRenamed("Jon Smith")), std::nullopt);
            QCOMPARE(listed(naming, id)->speakers().first().name, QStringLiteral("Jon Smith"));
        }
        QVERIFY(m_backend.clearFaults());
        QCOMPARE(serverRow(id).value("speakers").toArray().first()["name"].toString(), QStringLiteral("Jon"));

        // WHEN the app starts again with the backend back and replays what waited
        LocalCacheDb cache(folder.path());
        OutboxDrainer drainer(m_client.get(), &cache,
                              OutboxReplayers{registerNotesOutboxReplayers, registerSpeakerRenameOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        // AND a later start finds nothing left to send
        QVERIFY(awaitTask(drainer.drain()));

        // THEN the speakers, the merge and the rename are at the backend, the rename applied once
        const QJsonObject row = serverRow(id);
        QCOMPARE(row.value("speakers").toArray().at(1)["name"].toString(), QStringLiteral("Jon Smith"));
        QCOMPARE(row.value("speakers").toArray().at(0)["name"].toString(), QStringLiteral("Jon Smith"));
        QCOMPARE(row.value("who_spoke").toObject().value("voices").toArray().at(1)["merged_into"].toString(),
                 QStringLiteral("Voice 1"));
        QCOMPARE(row.value("refined_text").toString(), QStringLiteral("Jon Smith opened. Jon Smith closed."));
    }
};

QTEST_GUILESS_MAIN(TestPeopleNamesStandIn)
#include "tst_people_names_stand_in.moc"
