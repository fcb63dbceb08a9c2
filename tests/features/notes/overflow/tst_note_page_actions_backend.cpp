/*
 * Runs a note page's edits, rewrites and version history against a local backend fixture, and
 * compares what the backend stores with what the app's list shows. One signed-in client, cache,
 * offline writer and provider scope are built once and shared by all tests, so each test inserts
 * its own note and reloads the list before using it. Edits go from a NoteEditSession through the
 * column writer to the backend; rewrites go through NotePageRewriter, and versions through a QML
 * model that finds its providers by way of the engine. Failures are produced by injecting faults
 * into the backend, each used up by one request.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "domain/notes/data/notes_repository.h"
#include "features/notes/edit/markdown_toolbar.h"
#include "features/notes/edit/note_edit_session.h"
#include "features/notes/edit/qml/note_column_writer.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "features/notes/overflow/overflow_seams.h"
#include "features/notes/overflow/qml/note_page_rewriter.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/versions/note_versions.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

// The versions a history model lists, each as its row's map, newest first.
QVariantList listedVersionsOf(const QObject *model)
{
    // The model exposes its rows through a "versions" property holding a list model. If that
    // property holds something else, the result is empty, and a size check in the test then fails.
    QVariantList rows;
    const auto *list = qobject_cast<const QAbstractListModel *>(model->property("versions").value<QObject *>());
    if (!list)
        return rows;
    // Roles are looked up by name because their numbers belong to the model and aren't known here.
    const int role = list->roleNames().key("version");
    for (int row = 0; row < list->rowCount(); ++row)
        rows.append(list->data(list->index(row), role));
    return rows;
}

// Gives the API client a fixed device id without touching any device storage.
QCoro::Task<QString> pageActionsDeviceId()
{
    co_return QStringLiteral("device-page-actions-test");
}

// The writing-style picker answering one style, as the user would pick it.
class AnsweringPicker : public RewriteStylePicker
{
public:
    // Answers at once without showing anything, so the item and the current style are ignored. The
    // language is passed back unchanged; "formal" is what the rewrite test later finds in
    // style_id.
    QCoro::Task<std::optional<RewriteChoice>> pick(QPointer<QQuickItem>, QString language, std::optional<QString>) override
    {
        co_return RewriteChoice{QStringLiteral("formal"), language};
    }
};

// Every call completes at once and does nothing, so the code under test can log freely without
// anything being sent.
class SilentAnalytics : public AnalyticsClient
{
public:
    QCoro::Task<void> logEvent(QString, QVariantMap) override { co_return; }
    QCoro::Task<void> logScreenView(QString) override { co_return; }
    QCoro::Task<void> setUserProperty(QString, std::optional<QString>) override { co_return; }
    QCoro::Task<void> setUserId(std::optional<QString>) override { co_return; }
};

// The body written through the app's column writer, which also puts the saved row into the list.
class ColumnEditWriter final : public NoteEditWriter
{
public:
    explicit ColumnEditWriter(NoteColumnWriter *writer)
        : m_writer(writer)
    {
    }
    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override
    {
        // The session's columns are passed on untouched, so which column gets written is decided
        // by the session alone, and that is what the edit test checks.
        auto writing = m_writer->updateColumns(id, columns);
        co_return co_await std::move(writing);
    }
    void replaceLocal(const Note &) override { }

private:
    // The writer is owned by the provider scope, not by this object. Sessions are local to a test
    // and end before cleanupTestCase resets the scope.
    QPointer<NoteColumnWriter> m_writer;
};

} // namespace

// A note page's edit, rewrite and version history against the stand-in backend, through the same writer,
// rewriter and versions model the page's views use.
class TestNotePageActionsBackend : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<ProviderScope> m_scope;
    // Set when the notesProvider factory runs and owned by m_scope.
    NotesNotifier *m_notes = nullptr;
    std::unique_ptr<QQmlEngine> m_engine;

    // Looks in the notifier's list, which is what the app would show, and returns a copy. Tests
    // dereference the result directly, so loadList must have succeeded for that id first.
    std::optional<Note> listed(const QString &id) const
    {
        for (const Note &note : m_notes->notes()) {
            if (note.id() == id)
                return note;
        }
        return std::nullopt;
    }

    // Asks the backend directly, past the cache and the list, so a test can tell a change that was
    // really saved from one that is merely shown. A missing row gives an empty object.
    QJsonObject storedRow(const QString &id)
    {
        const QJsonArray rows = awaitTask(m_client->from("notes").select().eq("id", id).execute()).rows();
        return rows.isEmpty() ? QJsonObject() : rows.at(0).toObject();
    }

    // Inserts straight through the client and returns the id the backend assigned. The list knows
    // nothing of the new note until loadList runs.
    QString storeNote(const QString &original, const QString &refined)
    {
        return awaitTask(m_client->from("notes")
                             .insert(QJsonObject{{"title", "Garden"}, {"original_text", original}, {"refined_text", refined},
                                                 {"transcription_mode", "simple"}, {"language", "en"}})
                             .select()
                             .single()
                             .execute())
            .data.toObject()
            .value("id")
            .toString();
    }

    bool loadList(const QString &id)
    {
        // The notifier is started without a user and then with this one, so that it loads again
        // and finds a note that was inserted behind its back. The wait covers a list that fills
        // only after start has returned.
        awaitTask(m_notes->start(std::nullopt));
        awaitTask(m_notes->start(m_userId));
        return QTest::qWaitFor([&] { return listed(id).has_value(); }, 5000);
    }

    std::shared_ptr<NoteEditWriter> editServices()
    {
        return std::make_shared<ColumnEditWriter>(&m_scope->read(noteColumnWriterProvider));
    }

    // Edit, Bold on the first word, Heading 2, as a person does it in the editor.
    static QString boldFirstWordAsHeading(const QString &text)
    {
        // The text needs a space, since the first one marks the end of the first word. For "We
        // planted beans." it is at 2, so the wrap covers 0 to 2 and gives "**We** planted beans."
        const int firstSpace = int(text.indexOf(QLatin1Char(' ')));
        const MarkdownEdit bold = markdownWrap(text, 0, firstSpace, QStringLiteral("**"), QStringLiteral("**"));
        // Uses the selection returned by the wrap, because the inserted asterisks have moved the
        // offsets. The line prefix then gives "## **We** planted beans."
        return markdownLinePrefix(bold.text, bold.selectionStart, bold.selectionEnd, QStringLiteral("## ")).text;
    }

    // Creates the model from inline QML, as a view would. It needs m_engine to be attached to the
    // scope already, because the model gets its providers from there. On failure the QML errors
    // are printed and null is returned, so callers check the result.
    std::unique_ptr<QObject> makeVersionsModel()
    {
        QQmlComponent component(m_engine.get());
        component.setData("import Corvella.NoteVersions\nNoteVersionsModel { }", QUrl(QStringLiteral("qrc:/tst_page_actions/Versions.qml")));
        std::unique_ptr<QObject> model(component.create());
        if (!model)
            qWarning() << component.errors();
        return model;
    }

private slots:
    void initTestCase()
    {
        AppToast::overrideStatusForTesting(QStringLiteral("online"));
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("ivy@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_cache = std::make_unique<LocalCacheDb>(m_dir.path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());

        m_scope = std::make_unique<ProviderScope>();
        // The factories capture plain pointers to objects owned by the members above, so those
        // objects have to live longer than the scope.
        BackendClient *client = m_client.get();
        LocalCacheDb *cache = m_cache.get();
        OfflineWriter *writer = m_writer.get();
        m_scope->overrideWith(apiClientProvider, [client](ProviderScope &) {
            ApiClientOptions options;
            options.deviceId = pageActionsDeviceId;
            return std::make_unique<ApiClient>(*client, options);
        });
        m_scope->overrideWith(notesRepositoryProvider, [client, cache, writer](ProviderScope &) {
            return std::make_unique<NotesRepository>(client, cache, writer);
        });
        // Reads the repository from the same scope, so the notifier works on the overridden one
        // with this test's client, cache and writer.
        m_scope->overrideWith(notesProvider, [this](ProviderScope &scope) {
            auto notes = std::make_unique<NotesNotifier>(scope.read(notesRepositoryProvider));
            m_notes = notes.get();
            return notes;
        });
        m_scope->overrideWith(noteVersionsRepositoryProvider, [client](ProviderScope &) {
            return std::make_unique<NoteVersionsRepository>(client);
        });
        m_scope->overrideWith(rewriteStylePickerProvider, [](ProviderScope &) -> std::unique_ptr<RewriteStylePicker> {
            return std::make_unique<AnsweringPicker>();
        });
        m_scope->overrideWith(analyticsClientProvider, [](ProviderScope &) -> std::unique_ptr<AnalyticsClient> {
            return std::make_unique<SilentAnalytics>();
        });
        // Runs the notifier's factory, which sets m_notes; loadList and listed depend on it.
        m_scope->read(notesProvider);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Links the engine to the scope, so that QML types created later in this engine use the
        // overrides above.
        m_scope->attachTo(m_engine.get());
    }

    void cleanupTestCase()
    {
        // The order runs from user to used: the engine refers to the scope, the scope's providers
        // hold plain pointers to the writer, cache and client, and the writer in turn holds the
        // cache and the client. Resetting a later one first would leave dangling pointers behind.
        m_engine.reset();
        m_scope.reset();
        m_writer.reset();
        m_cache.reset();
        m_client.reset();
    }

    void anEditIsSavedToTheColumnItCameFrom()
    {
        // GIVEN a simple note with refined text, open in the editor
        const QString id = storeNote(QStringLiteral("we planted beans"), QStringLiteral("We planted beans."));
        QVERIFY(loadList(id));
        NoteEditSession session(editServices(), nullptr);
        session.start(*listed(id));
        // The baseline is the text the session opened with, here the refined text, because the
        // result compared below begins with a capital "We" and ends with a full stop.
        const QString text = boldFirstWordAsHeading(session.baseline());
        QCOMPARE(text, QStringLiteral("## **We** planted beans."));

        // WHEN it is saved
        session.textChanged(text);
        awaitTask(session.save(*listed(id), text));

        // THEN only the refined text changed, on the backend and in the list
        const QJsonObject row = storedRow(id);
        QCOMPARE(row.value("refined_text").toString(), text);
        // The original text must stay as it was: an edit goes back to the column it was read from,
        // not to both.
        QCOMPARE(row.value("original_text").toString(), QStringLiteral("we planted beans"));
        QVERIFY(!session.editing());
        QCOMPARE(listed(id)->refinedText(), text);
    }

    void anEditSavedOfflineIsQueuedAndReplays()
    {
        const QString id = storeNote(QStringLiteral("heard words"), QStringLiteral("Heard words."));
        QVERIFY(loadList(id));
        // Loses one update to the notes table before it changes the row, as a broken connection
        // would. With a count of 1 the fault is then used up, so the replay further down gets
        // through.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", 1}}));
        NoteEditSession session(editServices(), nullptr);
        session.start(*listed(id));
        session.textChanged(QStringLiteral("Edited offline."));
        awaitTask(session.save(*listed(id), QStringLiteral("Edited offline.")));

        // Kept on this device and shown, while the backend still has the old text.
        QVERIFY(!session.editing());
        QCOMPARE(listed(id)->refinedText(), QStringLiteral("Edited offline."));
        QCOMPARE(storedRow(id).value("refined_text").toString(), QStringLiteral("Heard words."));
        // Completes the offline picture: the list has the new text, the backend still has the old
        // one, and the difference waits in the outbox under this user's id.
        QVERIFY(!awaitTask(m_cache->outbox().pendingOps(m_userId)).isEmpty());

        // The drainer gets just the replayers for notes, which is enough because a note update is
        // what was queued. Draining sends the waiting change, and the backend catches up.
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerNotesOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        QCOMPARE(storedRow(id).value("refined_text").toString(), QStringLiteral("Edited offline."));
    }

    void aRefusedSaveKeepsTheEditor()
    {
        const QString id = storeNote(QStringLiteral("heard"), QStringLiteral("Heard."));
        QVERIFY(loadList(id));
        // Here the server answers and says no, unlike the lost request in the offline test. The
        // session must not treat this as saved: it reports the failure once, stays open and keeps
        // the text marked as changed, so nothing the user typed is lost.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"status", 403},
                                                  {"body", QJsonObject{{"message", "permission denied"}, {"code", "42501"}}},
                                                  {"count", 1}}));
        NoteEditSession session(editServices(), nullptr);
        QSignalSpy failed(&session, &NoteEditSession::saveFailed);
        session.start(*listed(id));
        session.textChanged(QStringLiteral("Changed."));
        awaitTask(session.save(*listed(id), QStringLiteral("Changed.")));
        QCOMPARE(failed.size(), 1);
        QVERIFY(session.editing());
        QVERIFY(session.dirty());
        QCOMPARE(storedRow(id).value("refined_text").toString(), QStringLiteral("Heard."));
    }

    void aRewriteKeepsTheOldTextAsAVersionAndRestoreBringsItBack()
    {
        // GIVEN a simple note with a refined text
        const QString id = storeNote(QStringLiteral("we met at noon. we talked about the garden"), QStringLiteral("Old refined text."));
        QVERIFY(loadList(id));
        std::unique_ptr<QObject> versions = makeVersionsModel();
        QVERIFY(versions);
        versions->setProperty("note", QVariant::fromValue(*listed(id)));
        // Waits for loading to end first, since a count of 0 would otherwise also be true of a
        // list that hasn't arrived yet.
        QTRY_VERIFY(!versions->property("loading").toBool());
        QCOMPARE(versions->property("count").toInt(), 0);

        // WHEN it is rewritten in the style the picker answers
        NotePageRewriter rewriter(*m_scope);
        QQuickItem context;
        QStringList revealed;
        // The signal can fire without new text, and the revealed text is empty when nothing is
        // being revealed. Skipping empty and repeated values leaves one entry for each step the
        // user would see.
        connect(&rewriter, &NoteRewriter::changed, this, [&] {
            const QString shown = rewriter.revealedText(id);
            if (!shown.isEmpty() && (revealed.isEmpty() || revealed.last() != shown))
                revealed.append(shown);
        });
        awaitTask(rewriter.rewriteAndWait(&context, *listed(id)));

        // THEN the new text is saved and was revealed word by word, and the old one is the one version
        const QString rewritten = storedRow(id).value("refined_text").toString();
        QCOMPARE(rewritten, QStringLiteral("We met at noon. We talked about the garden."));
        QCOMPARE(storedRow(id).value("style_id").toString(), QStringLiteral("formal"));
        // The rewritten text has nine words, so revealing it word by word gives at least nine
        // different steps, from "We" up to the whole text.
        QVERIFY(revealed.size() >= 9);
        QCOMPARE(revealed.first(), QStringLiteral("We"));
        QCOMPARE(revealed.last(), rewritten);
        // Once the reveal is over its text is cleared, and the page goes back to showing the saved
        // note.
        QVERIFY(rewriter.revealedText(id).isEmpty());
        // The model isn't told about the rewrite here; it has to pick up the new version by
        // itself, which may take a few turns of the event loop.
        QTRY_COMPARE(versions->property("count").toInt(), 1);
        QCOMPARE(versions->property("title").toString(), QStringLiteral("Version history (1)"));
        QTRY_COMPARE(listed(id)->refinedText(), rewritten);

        // WHEN the old version is restored
        versions->setProperty("note", QVariant::fromValue(*listed(id)));
        const QVariantList listedBefore = listedVersionsOf(versions.get());
        QCOMPARE(listedBefore.size(), 1);
        const QString versionId = listedBefore.first().toMap().value("id").toString();
        // The model was created from QML and is held as a plain QObject, so the signal and the
        // method are reached by name.
        QSignalSpy restored(versions.get(), SIGNAL(restored(QString)));
        QMetaObject::invokeMethod(versions.get(), "restore", Q_ARG(QString, versionId), Q_ARG(QQuickItem *, &context));
        // The spy waits for a signal that arrives from now on, so this relies on the restore
        // finishing after invokeMethod has returned.
        QVERIFY(restored.wait(5000));

        // THEN the old text is back, and the replaced one is the newest version
        QCOMPARE(storedRow(id).value("refined_text").toString(), QStringLiteral("Old refined text."));
        // Restoring adds a version and removes none: the old refined text stays in the history,
        // and the rewritten text joins it as the first entry.
        QTRY_COMPARE(versions->property("count").toInt(), 2);
        const QVariantList listedVersions = listedVersionsOf(versions.get());
        QCOMPARE(listedVersions.first().toMap().value("text").toString(), rewritten);
        QCOMPARE(listed(id)->refinedText(), QStringLiteral("Old refined text."));
    }

    void anotherUsersVersionsAreNeitherListedNorWritable()
    {
        // GIVEN a note of this user with one version
        const QString id = storeNote(QStringLiteral("mine"), QStringLiteral("Mine."));
        NoteVersionsRepository mine(m_client.get());
        // Added by the owner through the repository itself, so the test has a version without
        // needing a rewrite.
        awaitTask(mine.insert(QJsonObject{{"note_id", id}, {"refined_text", "Earlier mine."}, {"language", "en"}}));
        QCOMPARE(awaitTask(mine.list(id)).size(), 1);

        // WHEN another user asks for them or adds one
        QString otherId;
        // A second client with its own session on the same backend, so both users reach for the
        // same note id at the same time.
        std::unique_ptr<BackendClient> other = test::signedInClient(m_backend, QStringLiteral("oak@example.com"), otherId);
        QVERIFY(!otherId.isEmpty());
        NoteVersionsRepository theirs(other.get());

        // THEN nothing is listed and the insert is refused
        QVERIFY(awaitTask(theirs.list(id)).isEmpty());
        bool refused = false;
        try {
            // awaitTask passes on the exception thrown by the failed insert. Reaching the next
            // line without one leaves refused false, and the test fails.
            awaitTask(theirs.insert(QJsonObject{{"note_id", id}, {"refined_text", "Planted."}, {"language", "en"}}));
        } catch (const std::exception &) {
            refused = true;
        }
        QVERIFY(refused);
        // Asks again as the owner: the count is still 1, so the refused insert left no row behind.
        QCOMPARE(awaitTask(mine.list(id)).size(), 1);
    }
};

// The tests create Quick items, so a GUI application is needed here.
QTEST_MAIN(TestNotePageActionsBackend)
#include "tst_note_page_actions_backend.moc"
