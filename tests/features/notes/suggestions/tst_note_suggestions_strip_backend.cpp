/*
 * Runs the suggestions strip model against a local backend process and checks the rows it leaves
 * in the event table. Setup builds one provider scope whose overrides supply the client, cache,
 * keychain and analytics recorder, then signs in and loads the app config; both tests share that
 * scope and user. Tests store a note through the signed-in client, let a strip load and write its
 * events, then read those rows back over a separate service-key request.
 */
#include "../detail/note_detail_world.h"
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "features/notes/suggestions/note_suggestions_strip_model.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::testing;

// The suggestions strip over the stand-in backend: it shows the server's suggestions, records each display once
// per run however often the note is opened, and records a tap; the event table takes rows only for the caller's
// own notes.
class TestNoteSuggestionsStripBackend : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the scope with its client and cache goes first,
    // then the folder, and the backend last.
    test::BackendFixture m_backend;
    QTemporaryDir m_dir;
    std::unique_ptr<ProviderScope> m_scope;
    // Owned by the scope; null until the analytics override has run its factory.
    RecordedAnalytics *m_analytics = nullptr;
    QString m_userId;

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }

    QString insert(BackendClient &as, const QString &table, const QJsonObject &row)
    {
        return awaitTask(as.from(table).insert(row).select().single().execute()).row()->value("id").toString();
    }

    QJsonArray events(const QString &noteId, const QString &event)
    {
        // The filter is on note and event but not on user, so a row that another user managed to
        // write for this note would be counted too. Ordering by position makes index 0 the first
        // tile's row.
        return m_backend
            .request("GET", QStringLiteral("/rest/v1/note_suggestion_events?select=*&note_id=eq.%1&event=eq.%2&order=position.asc").arg(noteId, event),
                     {}, m_backend.serviceKey())
            .array();
    }

    // Counts since setup, as the recorder is not emptied between strips or tests.
    int tracked(const QString &name) const
    {
        int count = 0;
        for (const auto &event : std::as_const(m_analytics->events))
            count += event.first == name ? 1 : 0;
        return count;
    }

    Note noteWithId(const QString &id)
    {
        NoteFields fields;
        fields.id = id;
        fields.userId = m_userId;
        fields.title = QStringLiteral("Planning");
        fields.originalText = QStringLiteral("We planned the week.");
        return Note(std::move(fields));
    }

    // A strip as the note page places it, once its suggestions have come and its rows are written.
    std::unique_ptr<NoteSuggestionsStripModel> shownStrip(const QString &noteId)
    {
        auto strip = std::make_unique<NoteSuggestionsStripModel>(*m_scope);
        strip->setNote(noteWithId(noteId));
        // No QML engine creates this model, so the completion call is made by hand, after the note
        // is set.
        strip->componentComplete();
        // The macro leaves its enclosing function with a bare return on failure, which a function
        // returning a pointer cannot compile; the lambda gives it a void one.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(strip->status(), QStringLiteral("tiles"), 10000); }();
        // Without this wait, a caller could query the table before the rows are written.
        awaitTask(strip->recorded());
        return strip;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The variables are process-wide and are set before any provider is read, so that paths
        // derived from them fall inside the temporary folder.
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, m_dir.filePath(QString::fromLatin1(name)).toLocal8Bit());
        QVERIFY(m_backend.start());
        QVERIFY(m_backend.setAppConfig(QJsonObject{{"enable_note_suggestions", true}}));
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(supabaseClientProvider, [this](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            return std::make_unique<BackendClient>(std::move(options));
        });
        const QString folder = m_dir.path();
        m_scope->overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
        m_scope->overrideWith(keychainStoreProvider, [](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            return std::make_unique<InMemoryKeychainStore>();
        });
        m_scope->overrideWith(analyticsClientProvider, [this](ProviderScope &) -> std::unique_ptr<AnalyticsClient> {
            auto made = std::make_unique<RecordedAnalytics>();
            m_analytics = made.get();
            return made;
        });
        // Forces the factory to run now; otherwise m_analytics could still be null when a test
        // counts events.
        m_scope->read(analyticsClientProvider);
        awaitTask(client().initialize());
        m_userId = test::signInWithEmailCode(client(), m_backend, QStringLiteral("strip@example.com"));
        QVERIFY(!m_userId.isEmpty());
        // The flag was set on the backend above; this refresh brings it into the app's current
        // config, which the next line confirms.
        awaitTask(m_scope->read(appConfigServiceProvider).refresh());
        QVERIFY(m_scope->read(appConfigServiceProvider).current().enableNoteSuggestions);
    }

    void aDisplayIsRecordedOncePerRunAndATapOnce()
    {
        const QString noteId = insert(client(), "notes", QJsonObject{{"title", "Planning"}});

        // GIVEN the note's strip showing the stand-in's suggestions
        auto first = shownStrip(noteId);
        const QVariantList tiles = first->tiles();
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles.at(0).toMap().value("label").toString(), QStringLiteral("What are the key points?"));
        QCOMPARE(tiles.at(1).toMap().value("icon").toString(), QStringLiteral("magic-wand"));
        QJsonArray shown = events(noteId, "shown");
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).toObject().value("user_id").toString(), m_userId);
        QCOMPARE(shown.at(0).toObject().value("key").toString(), QStringLiteral("ask-key-points"));
        QCOMPARE(shown.at(2).toObject().value("surface").toString(), QStringLiteral("simple"));
        QCOMPARE(shown.at(2).toObject().value("fallback").toBool(), true);
        QCOMPARE(tracked("note_suggestions_shown"), 1);

        // WHEN the note is opened again in the same run THEN no second set of "shown" rows is written
        first.reset();
        // A new model over the same scope: the memory of what was displayed has to outlive the
        // first strip. A second recording would make 6 rows instead of 3.
        auto again = shownStrip(noteId);
        QCOMPARE(events(noteId, "shown").size(), 3);
        QCOMPARE(tracked("note_suggestions_shown"), 1);

        // WHEN the question is tapped THEN one "clicked" row names it
        awaitTask(again->openAndWait(0));
        awaitTask(again->recorded());
        const QJsonArray clicked = events(noteId, "clicked");
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).toObject().value("key").toString(), QStringLiteral("ask-key-points"));
        QCOMPARE(clicked.at(0).toObject().value("position").toInt(), 0);
        // A missing key would read as undefined and fail here, so the column must be present and
        // null.
        QVERIFY(clicked.at(0).toObject().value("fallback").isNull());
        QCOMPARE(tracked("note_suggestion_clicked"), 1);
    }

    void eventsNameOnlyTheCallerAndTheCallersNotes()
    {
        const QString mine = insert(client(), "notes", QJsonObject{{"title", "Mine"}});
        QString otherUser;
        const std::unique_ptr<BackendClient> other = test::signedInClient(m_backend, QStringLiteral("strip-other@example.com"), otherUser);
        const QJsonObject row{{"key", "k"}, {"kind", "ask"}, {"event", "shown"}, {"surface", "simple"}, {"position", 0}};

        QJsonObject onMyNote = row;
        onMyNote.insert("note_id", mine);
        // The other user is signed in here, and the row names a note that is not theirs.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(other->from("note_suggestion_events").insert(onMyNote).execute()));
        QJsonObject asMe = onMyNote;
        // Claiming the note owner's id must not help, since the session still belongs to the other
        // user.
        asMe.insert("user_id", m_userId);
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(other->from("note_suggestion_events").insert(asMe).execute()));
        QCOMPARE(events(mine, "shown").size(), 0);
        // The caller writes its own rows, and never takes one back.
        awaitTask(client().from("note_suggestion_events").insert(onMyNote).execute());
        QCOMPARE(events(mine, "shown").size(), 1);
        // The delete has to raise an error; one that quietly matched no rows would fail this
        // check.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(client().from("note_suggestion_events").remove().eq("note_id", mine).execute()));
    }
};

QTEST_MAIN(TestNoteSuggestionsStripBackend)
#include "tst_note_suggestions_strip_backend.moc"
