// The constellation's data at the stand-in: the backend's candidates for the signed-in user, titled from the
// notes already loaded and, for the others, from one read of their rows; refused without a user.
#include "domain/note_maps/constellation_data.h"

#include "await_task.h"
#include "backend_fixture.h"
#include "core/session/session_providers.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"
#include "signed_in_scope.h"

#include <QJsonArray>
#include <QTest>

using namespace corvella;

class TestConstellationData : public QObject
{
    Q_OBJECT

    test::BackendFixture m_backend;

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void titlesComeFromTheListThenFromTheRows()
    {
        ProviderScope scope;
        QString userId;
        BackendClient *client = test::provideSignedInClient(scope, m_backend, QStringLiteral("links@example.com"), userId);
        QVERIFY(!userId.isEmpty());
        QTRY_VERIFY(scope.read(currentUserProvider).signedIn());
        QStringList ids;
        for (const char *title : {"Jasmine tea order", "  Tea shop jasmine stock  ", "Quarterly budget"}) {
            const PostgrestResponse made = awaitTask(client->from("notes")
                                                         .insert(QJsonObject{{"user_id", userId}, {"title", QString::fromLatin1(title)}})
                                                         .select()
                                                         .single()
                                                         .execute());
            ids << made.row()->value("id").toString();
        }
        // GIVEN the list holds the first note under a title of its own
        NoteFields loaded;
        loaded.id = ids.first();
        loaded.title = QStringLiteral(" Held in the list ");
        const Note held(loaded);
        ConstellationDataSource source(*client, scope.read(currentUserProvider), [held] { return QList<Note>{held}; });
        // WHEN the constellation loads
        const ConstellationData data = awaitTask(source.load());
        // THEN every note of the reply is there, the list's first, titles trimmed
        QCOMPARE(data.payload.notes.size(), 3);
        QCOMPARE(data.notes.size(), 3);
        QCOMPARE(data.notes.first().title, QStringLiteral("Held in the list"));
        QStringList fetched;
        for (qsizetype i = 1; i < data.notes.size(); ++i)
            fetched << data.notes.at(i).title;
        fetched.sort();
        QCOMPARE(fetched, (QStringList{"Quarterly budget", "Tea shop jasmine stock"}));
        QVERIFY(data.notes.at(1).createdAt.isValid());
        QCOMPARE(data.payload.stats.sampled, 3);
    }

    void nobodySignedInIsRefused()
    {
        ProviderScope scope;
        const BackendClientOptions options = test::standInClientOptions(m_backend);
        scope.overrideWith(supabaseClientProvider, [options](ProviderScope &) { return std::make_unique<BackendClient>(options); });
        ConstellationDataSource source(scope.read(supabaseClientProvider), scope.read(currentUserProvider), {});
        QVERIFY_THROWS_EXCEPTION(ConstellationSignedOut, awaitTask(source.load()));
    }
};

QTEST_GUILESS_MAIN(TestConstellationData)
#include "tst_constellation_data.moc"
