#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/notes_api.h"
#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "domain/notes/summary_edits/term_propagation_service.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTest>

using namespace corvella;

namespace {

// ApiClientOptions takes the device id as a function returning a task, so even this constant has
// to come from a coroutine.
QCoro::Task<QString> fixedDeviceId()
{
    co_return QStringLiteral("device-overview-versions");
}

} // namespace

// Saved overviews and term renames against the stand-in backend: listing and restoring versions, which only
// the note's owner may do, and fixing a term across one note.
class TestOverviewVersions : public QObject
{
    Q_OBJECT

private:
    // Declared before the clients, so the backend is destroyed after them.
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<BackendClient> m_stranger;
    QString m_userId;
    QString m_strangerId;
    // Works as the first user through a plain pointer to m_client, so it must not be used once
    // that client has been reset.
    std::unique_ptr<OverviewVersionsRepository> m_versions;

    // Inserts the note as the given client's user and returns the id found in the inserted row,
    // which select().single() asks the backend to send back.
    QString storeNote(BackendClient &client, const QJsonObject &columns)
    {
        return awaitTask(client.from("notes").insert(columns).select().single().execute()).row()->value("id").toString();
    }

    // Always reads as the first user, so it suits only notes that this user may see. Rows of the
    // stranger are read through m_stranger.
    QJsonObject serverRow(const QString &id)
    {
        return *awaitTask(m_client->from("notes").select().eq("id", id).single().execute()).row();
    }

    // Writes the row directly, without OverviewVersionsRepository, so that a test can try an
    // insert the backend should refuse. The refusal comes out as an exception.
    QString insertVersion(BackendClient &client, const QJsonObject &row)
    {
        return awaitTask(client.from("note_overview_versions").insert(row).select().single().execute())
            .row()
            ->value("id")
            .toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The clients sign in against the running backend, so it has to be started first.
        QVERIFY(m_backend.start());
        // signedInClient() also fills in the user id passed as its last argument, and the check
        // below relies on that.
        m_client = test::signedInClient(m_backend, QStringLiteral("versions@example.com"), m_userId);
        m_stranger = test::signedInClient(m_backend, QStringLiteral("stranger@example.com"), m_strangerId);
        QVERIFY(!m_userId.isEmpty() && !m_strangerId.isEmpty());
        m_versions = std::make_unique<OverviewVersionsRepository>(m_client.get());
    }

    void cleanupTestCase()
    {
        m_client.reset();
        m_stranger.reset();
    }

    void restoringBringsAVersionBackAndKeepsTheReplacedOne()
    {
        // GIVEN a note whose first overview was kept before a hand edit, a minute ago
        const QJsonObject first{{"summary", "First summary"},
                                {"outline", QJsonArray{QJsonObject{{"heading", "Budget"}}}},
                                {"extractions", QJsonObject{{"decisions", QJsonArray{"Ship"}}}},
                                {"summary_length", "medium"},
                                {"summary_language", "en"}};
        QJsonObject noteColumns = first;
        noteColumns.insert("title", "Weekly");
        const QString noteId = storeNote(*m_client, noteColumns);
        // Read before the edit, so the snapshot taken from it holds the first overview.
        const Note note = Note::fromJson(serverRow(noteId));
        QVERIFY(!awaitTask(m_versions->hasAny(noteId)));
        awaitTask(m_versions->insertSnapshot(note));
        const QString versionId = awaitTask(m_versions->list(noteId)).at(0).id;
        // Puts a minute between the two versions. Without it their creation times could coincide,
        // and neither the newest-first order nor the comparison at the end would be certain.
        QVERIFY(m_backend.advanceClock(60));
        // The edit changes the summary and its length and sets extractions to null, so restoring
        // has to bring back a whole JSON object as well as plain text.
        awaitTask(m_client->from("notes")
                      .update(QJsonObject{{"summary", "Edited summary"}, {"extractions", QJsonValue()}, {"summary_length", "short"}})
                      .eq("id", noteId)
                      .execute());

        // WHEN the first version is restored
        awaitTask(m_versions->restore(versionId));

        // THEN its overview is back on the note
        const QJsonObject row = serverRow(noteId);
        // Compares the five overview columns only. The title is not among them, as it was added to
        // noteColumns after the copy.
        for (const QString &column : first.keys())
            QCOMPARE(row.value(column), first.value(column));
        // AND the replaced overview is listed first, as "restored", beside the "ai" version and nothing else
        const QList<OverviewVersion> versions = awaitTask(m_versions->list(noteId));
        // One version is the snapshot and the other was made by restore() itself, which keeps the
        // overview it replaces.
        QCOMPARE(versions.size(), 2);
        QCOMPARE(versions.at(0).origin, QStringLiteral("restored"));
        QCOMPARE(versions.at(0).summary, std::optional<QString>("Edited summary"));
        QCOMPARE(versions.at(0).summaryLength, std::optional<QString>("short"));
        // A "restored" version counts as written by the user and an "ai" one does not, whatever
        // text it holds.
        QVERIFY(versions.at(0).isUserWritten());
        QCOMPARE(versions.at(1).id, versionId);
        QCOMPARE(versions.at(1).origin, QStringLiteral("ai"));
        QVERIFY(!versions.at(1).isUserWritten());
        QVERIFY(versions.at(0).createdAt > versions.at(1).createdAt);
        QVERIFY(awaitTask(m_versions->hasAny(noteId)));
    }

    void anotherUsersVersionsAreOutOfReach()
    {
        // GIVEN a stranger's note with one version
        const QString theirNote = storeNote(*m_stranger, QJsonObject{{"title", "Theirs"}, {"summary", "Private"}});
        const QString theirVersion = insertVersion(*m_stranger, QJsonObject{{"note_id", theirNote}, {"summary", "Old"}});

        // THEN this user neither sees it, nor restores it, nor hangs a version on that note
        QVERIFY(awaitTask(m_versions->list(theirNote)).isEmpty());
        // For a version that belongs to someone else, restore() must throw and not end quietly
        // without effect.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(m_versions->restore(theirVersion)));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 insertVersion(*m_client, QJsonObject{{"note_id", theirNote}, {"summary", "Planted"}}));
        const QJsonObject theirRow =
            *awaitTask(m_stranger->from("notes").select().eq("id", theirNote).single().execute()).row();
        QCOMPARE(theirRow.value("summary").toString(), QStringLiteral("Private"));
        // Counted through the stranger's own repository, because m_versions returns an empty list
        // for this note whether or not the planted row got in.
        QCOMPARE(awaitTask(OverviewVersionsRepository(m_stranger.get()).list(theirNote)).size(), 1);
    }

    // A null or missing origin is read as "ai". A creation time that is missing or cannot be
    // parsed becomes the current time, so the row still loads.
    void versionRows_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("createdNow");

        QTest::newRow("null origin") << QJsonObject{{"id", "v1"}, {"origin", QJsonValue()}, {"created_at", "2026-03-01T10:00:00Z"}}
                                     << "ai" << false;
        QTest::newRow("missing origin") << QJsonObject{{"id", "v1"}, {"created_at", "2026-03-01T10:00:00Z"}} << "ai" << false;
        QTest::newRow("edited") << QJsonObject{{"id", "v1"}, {"origin", "edited"}, {"created_at", "2026-03-01T10:00:00Z"}}
                                << "edited" << false;
        QTest::newRow("unparsable created_at") << QJsonObject{{"id", "v1"}, {"created_at", "yesterday"}} << "ai" << true;
        QTest::newRow("missing created_at") << QJsonObject{{"id", "v1"}} << "ai" << true;
    }

    void versionRows()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, origin);
        QFETCH(bool, createdNow);

        const OverviewVersion version = OverviewVersion::fromJson(row);
        QCOMPARE(version.origin, origin);
        // The fallback time cannot be known exactly, so it only has to lie within a minute of now,
        // on either side.
        const qint64 age = version.createdAt.toDateTime().secsTo(QDateTime::currentDateTimeUtc());
        if (createdNow)
            QVERIFY(qAbs(age) < 60);
        else
            QCOMPARE(version.createdAt.toDateTime(), QDateTime::fromString("2026-03-01T10:00:00Z", Qt::ISODate));
    }

    // The origin of the kept overview depends on whether the note carries a hand-edit mark, not on
    // the text of its summary.
    void regeneratingKeepsTheReplacedOverviewAndSkipsARepeat_data()
    {
        QTest::addColumn<bool>("handEdited");
        QTest::addColumn<QString>("origin");
        QTest::newRow("after the AI's summary") << false << "ai";
        QTest::newRow("after a hand edit") << true << "edited";
    }

    void regeneratingKeepsTheReplacedOverviewAndSkipsARepeat()
    {
        QFETCH(bool, handEdited);
        QFETCH(QString, origin);

        // GIVEN a note with a summary
        QJsonObject columns{{"title", "Weekly"},
                            {"refined_text", "We agreed to launch in July. Jon checks the budget. Design moves."},
                            {"summary", "Old summary"}};
        // This timestamp alone marks the summary as edited by hand. The new overview has to clear
        // it, or the next one replaced would be kept as "edited" too.
        if (handEdited)
            columns.insert("summary_edited_at", "2026-01-01T00:00:00Z");
        const QString noteId = storeNote(*m_client, columns);
        ApiClientOptions options;
        options.deviceId = fixedDeviceId;
        ApiClient client(*m_client, options);
        NotesApi api(client);

        // WHEN it is summarised again keeping its language
        QVERIFY(!awaitTask(api.regenerateOverview(noteId, QStringLiteral("ORIGINAL"))));

        // THEN the new summary is written, the hand-edit mark cleared and the old overview kept once
        const QJsonObject row = serverRow(noteId);
        QCOMPARE(row.value("summary").toString(), QStringLiteral("We agreed to launch in July. Jon checks the budget."));
        QCOMPARE(row.value("summary_language").toString(), QStringLiteral("ORIGINAL"));
        QVERIFY(row.value("summary_edited_at").isNull());
        QList<OverviewVersion> versions = awaitTask(m_versions->list(noteId));
        // The kept version is written by the backend during the call: the test takes no snapshot
        // of its own here.
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions.at(0).origin, origin);
        QCOMPARE(versions.at(0).summary, std::optional<QString>("Old summary"));

        // WHEN asked again at once THEN the backend answers from its cache and writes nothing
        QVERIFY(awaitTask(api.regenerateOverview(noteId, std::nullopt)));
        // regenerateOverview() returns true when the answer came from the cache and false when the
        // summary was made anew. A cached answer replaces nothing, so no second version may
        // appear.
        QCOMPARE(awaitTask(m_versions->list(noteId)).size(), 1);

        // WHEN asked for another language THEN it runs again
        QVERIFY(!awaitTask(api.regenerateOverview(noteId, QStringLiteral("THAI"))));
        QCOMPARE(serverRow(noteId).value("summary_language").toString(), QStringLiteral("THAI"));
        // The run for the other language replaced the summary made by the first one, which is now
        // kept beside "Old summary".
        QCOMPARE(awaitTask(m_versions->list(noteId)).size(), 2);

        // AND a stranger cannot summarise this note
        ApiClient strangerClient(*m_stranger, options);
        NotesApi strangerApi(strangerClient);
        // Asks without a language, which the owner just had answered from the cache, so a cached
        // summary must not get a stranger past the ownership check either.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(strangerApi.regenerateOverview(noteId, std::nullopt)));
    }

    // Puts the name in every kind of place a note can hold it here: plain text columns, nested
    // JSON, speaker fields and a to-do in another table. Some of these must change and some must
    // not.
    void propagationRenamesWholeWordsAcrossTheNote()
    {
        // GIVEN a note that mentions Jon everywhere, beside Jonathan and a lower-case jon, and a to-do from it
        const QString noteId = storeNote(
            *m_client,
            QJsonObject{{"title", "Weekly"},
                        {"original_text", "Jon, Jonathan and jon met."},
                        {"refined_text", "Jon said hi."},
                        {"summary", "Jon leads."},
                        {"extractions", QJsonObject{{"actionItems", QJsonArray{QJsonObject{{"id", "Jon"}, {"text", "Jon sends"}, {"owner", "Jon"}}}},
                                                    {"decisions", QJsonArray{"Ask Jon", "Ask Jonathan"}}}},
                        {"segments", QJsonArray{QJsonObject{{"start_ms", 0}, {"text", "Jon here"}, {"speaker_label", "Jon"}, {"speaker_name", "Jon"}}}},
                        {"speakers", QJsonArray{QJsonObject{{"name", "Jon"}, {"role", "host"}}}}});
        // To-dos live in their own table and are tied to the note only by note_id, so the rename
        // has to reach beyond the note's row.
        awaitTask(m_client->from("tasks").insert(QJsonObject{{"note_id", noteId}, {"text", "Email Jon"}}).execute());
        ApiClientOptions options;
        options.deviceId = fixedDeviceId;
        ApiClient client(*m_client, options);
        NotesApi api(client);
        // propagate() takes the old term, the note id and the new term, in that order. The strings
        // look alike, so swapped arguments would still compile.
        TermPropagationService propagation(&api);

        // WHEN "Jon" is fixed to "John" across it
        awaitTask(propagation.propagate("Jon", noteId, "John"));

        // THEN every whole, same-case "Jon" became "John", and nothing else changed
        const QJsonObject row = serverRow(noteId);
        // "Jonathan" stays because only whole words match, and "jon" because case matters.
        QCOMPARE(row.value("original_text").toString(), QStringLiteral("John, Jonathan and jon met."));
        QCOMPARE(row.value("refined_text").toString(), QStringLiteral("John said hi."));
        QCOMPARE(row.value("summary").toString(), QStringLiteral("John leads."));
        const QJsonObject extractions = row.value("extractions").toObject();
        // The item's id is also "Jon" but must not change: it identifies the item and is not text
        // to read.
        QCOMPARE(extractions.value("actionItems").toArray().at(0).toObject(),
                 (QJsonObject{{"id", "Jon"}, {"text", "John sends"}, {"owner", "John"}}));
        QCOMPARE(extractions.value("decisions").toArray(), (QJsonArray{"Ask John", "Ask Jonathan"}));
        const QJsonObject segment = row.value("segments").toArray().at(0).toObject();
        QCOMPARE(segment.value("text").toString(), QStringLiteral("John here"));
        QCOMPARE(segment.value("speaker_name").toString(), QStringLiteral("John"));
        // The label keeps the old value although speaker_name beside it changes, so the two can
        // differ after a rename.
        QCOMPARE(segment.value("speaker_label").toString(), QStringLiteral("Jon"));
        QCOMPARE(row.value("speakers").toArray().at(0).toObject().value("name").toString(), QStringLiteral("John"));
        const QJsonArray tasks = awaitTask(m_client->from("tasks").select().eq("note_id", noteId).execute()).rows();
        QCOMPARE(tasks.at(0).toObject().value("text").toString(), QStringLiteral("Email John"));

        // AND a stranger's rename of this note is refused and changes nothing
        ApiClient strangerClient(*m_stranger, options);
        NotesApi strangerApi(strangerClient);
        TermPropagationService strangerPropagation(&strangerApi);
        // Searches for "John", which the note contains by now, so the call fails because of who
        // asks and not for want of a match.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(strangerPropagation.propagate("John", noteId, "Joe")));
        QCOMPARE(serverRow(noteId).value("summary").toString(), QStringLiteral("John leads."));
    }
};

// No GUI is needed, but the clients' network replies do need the event loop of the
// QCoreApplication that this macro sets up.
QTEST_GUILESS_MAIN(TestOverviewVersions)
#include "tst_overview_versions.moc"
